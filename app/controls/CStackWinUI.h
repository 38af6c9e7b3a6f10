#pragma once
// An accordion: CStackWinItemUI children, each a header and a body.
// Stack type 0: one item open at a time (a click opens its item and closes the others, a click
// on the open one closes all). Type 1: items open and close on their own; with automatic
// expand-all every item is shown open while they all fit. Type 2: clicks change only the
// header's indicator (refused for stacks with more than 2 items).
#include "app/controls/CStackWinHeaderUI.h"
#include "toolkit/CContainerUI.h"

class CStackWinItemUI;

class CStackWinUI : public CVerticalLayoutUI {
  Q_OBJECT
 public:
  explicit CStackWinUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("StackWinUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  bool Add(CControlUI* child) override;
  bool AddAt(CControlUI* child, int index) override;

  CStackWinItemUI* GetStackItem(int index) const;

  int GetHeaderHeight() const { return headerHeight_; }
  void SetHeaderHeight(int height);
  int GetStackType() const { return stackType_; }
  // False (and nothing changes) for a type outside 0..2, or type 2 with more than 2 items.
  bool SetStackType(int type);
  bool IsAutoExpandAll() const { return autoExpandAll_; }
  void SetAutoExpandAll(bool on);
  bool IsAllExpanded() const { return allExpanded_; }
  void SetHeaderPicture(CStackWinHeaderUI::Picture which, const QString& desc);
  void SetIndicatorPictures(const QString& expanded, const QString& collapsed);

  // Expands the item at index and collapses every other one (the "select" attribute).
  void Select(int index);
  // A header was clicked: its item's index and the header's new expanded flag.
  void OnHeaderClick(int index, bool expanded);
  // Type 1 with automatic expand-all: every item open when they all fit, else each as its own
  // flag says.
  void UpdateExpandAll();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;

 private:
  void ApplyDefaults(CStackWinItemUI* item);
  void ApplyDefaultsToAll();
  void GeometryChanged();

  QString headerPictures_[CStackWinHeaderUI::kPictureCount];
  QString expandedImage_{QStringLiteral("ctl_stack_expanded.png")};
  QString collapsedImage_{QStringLiteral("ctl_stack_collapsed.png")};
  int headerHeight_ = 20;
  int stackType_ = 0;
  bool autoExpandAll_ = true;
  bool allExpanded_ = false;
  QRect lastGeometry_;
};
