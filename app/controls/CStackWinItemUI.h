#pragma once
// One accordion item: a CStackWinHeaderUI and a CStackWinBodyUI. Collapsing hides the body and
// shrinks the item to the stack's header height, keeping the fixed height it had the first time;
// expanding gives that height back.
#include "toolkit/CContainerUI.h"

class CStackWinUI;
class CStackWinHeaderUI;
class CStackWinBodyUI;

class CStackWinItemUI : public CVerticalLayoutUI {
  Q_OBJECT
 public:
  explicit CStackWinItemUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("StackWinItemUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;

  CStackWinUI* GetStack() const;
  CStackWinHeaderUI* GetHeader() const;
  CStackWinBodyUI* GetBody() const;

  // The item's own expanded flag; SetExpanded changes it and what is shown.
  bool IsExpanded() const { return expanded_; }
  void SetExpanded(bool on);
  // Shows the item expanded or collapsed without touching its own flag (the stack's
  // expand-all uses it).
  void ShowExpanded(bool on);
  bool IsShownExpanded() const { return shownExpanded_; }
  // The fixed height saved at the first collapse, -1 while none was saved.
  int GetSavedHeight() const { return savedHeight_; }
  // The fixed height the item has when expanded.
  int GetExpandedHeight() const;

 private:
  bool expanded_ = true;
  bool shownExpanded_ = true;
  int savedHeight_ = -1;
};
