#pragma once
// The header of an accordion item: a button that draws its indicator (expanded or collapsed) at
// its left edge + 4 px. A click (press or double click), or Space or Enter while it has the
// focus, inverts its expanded flag and tells the stack the item's index and the new flag.
#include "toolkit/CButtonUI.h"

class CStackWinItemUI;

class CStackWinHeaderUI : public CButtonUI {
  Q_OBJECT
 public:
  enum Picture { kNormal = 0, kHot, kPushed, kFocused, kDisabled, kPictureCount };

  explicit CStackWinHeaderUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("StackWinHeaderUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;

  bool IsExpanded() const { return expanded_; }
  void SetExpanded(bool on);
  QString GetExpandedImage() const { return expandedImage_; }
  QString GetCollapsedImage() const { return collapsedImage_; }
  // The header's own pictures; the stack's defaults no longer replace them.
  void SetExpandedImage(const QString& desc);
  void SetCollapsedImage(const QString& desc);
  QString GetPicture(Picture which) const;
  void SetPicture(Picture which, const QString& desc);
  // The stack's defaults, for the pictures this header does not set itself.
  void ApplyDefaults(const QString pictures[kPictureCount], const QString& expanded,
                     const QString& collapsed);
  CStackWinItemUI* GetItem() const;

  // What a click does (also for code and keys).
  void Toggle();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool expanded_ = true;
  QString expandedImage_, collapsedImage_;
  // Which pictures the header was given itself (the rest follow the stack's defaults).
  bool ownPicture_[kPictureCount] = {};
  bool ownExpanded_ = false, ownCollapsed_ = false;
};
