#pragma once
// The common base of the program's windows: the skin folder "Skin" and the program's controls
// through the builder callback. CWorkWindow adds the frame behaviour every work window repeats.
#include "app/IGetMainFrame.h"
#include "toolkit/CSkinWindow.h"

#include <QPointer>

class CWinImpComm : public CSkinWindow {
  Q_OBJECT
 public:
  CWinImpComm() = default;
  explicit CWinImpComm(const QString& skinFile) { SetSkinFile(skinFile); }
  // The program's own tags (CControlFactory), null for the toolkit's.
  CControlUI* CreateControl(const QString& tag) override;

  // The main window's skin resources, for code that has no window at hand (set by the main
  // window once it is built).
  static void SetMainResource(std::shared_ptr<const CSkinResource> resource);
  static std::shared_ptr<const CSkinResource> MainResource();
  // Language text through the main window's skin; null while there is none.
  static QString MainText(const QString& key);
};

// A work window: created once, hidden rather than closed.
// - the close command, closebtn, btn_return and Escape hide it and bring the main window up;
// - Enter does nothing;
// - after any other system command the maxbtn/restorebtn pair follows the maximised state,
//   unless the window is being destroyed.
class CWorkWindow : public CWinImpComm, public IGetMainFrame {
  Q_OBJECT
 public:
  CWorkWindow() = default;
  explicit CWorkWindow(const QString& skinFile) : CWinImpComm(skinFile) {}
  ZEL_DECLARE_NOTIFY_MAP()

  // The window brought to the front when a work window is put away (the main window).
  static void SetMainWindow(QWidget* mainWindow);
  static QWidget* MainWindow();

  // Hides the window and raises the main window.
  virtual void HideToMain();
  void OnClick(TNotifyUI& msg) override;

 protected:
  void OnSysCommand(SysCommand cmd) override;
  bool ResponseDefaultKeyEvent(int key) override;
};
