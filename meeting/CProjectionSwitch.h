#pragma once
// The projection's switch in a control window: a button that shows or hides the projection and
// a combo of the monitors it may go to. With one monitor the projection is a window beside this
// one, and a third button (the show button's name + "Full") puts it on full screen and back; the
// operator is told first that it will cover this screen and how to leave it.
#include <functional>

#include <QString>

class CButtonUI;
class CComboUI;
class CSkinWindow;
class IProjection;

class CProjectionSwitch {
 public:
  using Provider = std::function<IProjection*()>;

  // Controls by name in the window; either may be missing.
  void Attach(CSkinWindow* window, const QString& buttonName, const QString& comboName,
              Provider projection);
  // Fills the monitor list again and names the button after the projection's state.
  void Refresh();
  // True when the notification was for one of the switch's controls.
  bool OnClick(const QString& sender);
  bool OnItemSelect(const QString& sender);

 private:
  QString Text(const char* key, const char* fallback) const;

  CSkinWindow* window_ = nullptr;
  CButtonUI* button_ = nullptr;
  CButtonUI* fullButton_ = nullptr;
  CComboUI* combo_ = nullptr;
  Provider projection_;
  bool filling_ = false;
};
