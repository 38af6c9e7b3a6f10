/*
 * Draws an expand indicator on top of a button and turns presses and keys into toggles. Toggle
 * flips the flag here first, then reports the new value to the stack found through the parent
 * item. Pictures come from the header itself or from the stack's defaults; the own flags record
 * which, so that ApplyDefaults can run again without overwriting the header's own.
 */
#include "app/controls/CStackWinHeaderUI.h"

#include "app/controls/CStackWinItemUI.h"
#include "app/controls/CStackWinUI.h"
#include "app/controls/SkinPicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CStackWinHeaderUI::CStackWinHeaderUI(QWidget* parent) : CButtonUI(parent) {}

void* CStackWinHeaderUI::GetInterface(const QString& name) {
  if (name.compare(QLatin1String("StackWinHeader"), Qt::CaseInsensitive) == 0) return this;
  return CButtonUI::GetInterface(name);
}

bool CStackWinHeaderUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  // The order must match the Picture enum, because the index found here is cast to it.
  static const char* const pictureNames[kPictureCount] = {"normalimage", "hotimage", "pushedimage",
                                                          "focusedimage", "disabledimage"};
  for (int i = 0; i < kPictureCount; ++i)
    if (n == QLatin1String(pictureNames[i])) {
      SetPicture(Picture(i), value);
      return true;
    }
  // The expanded attribute changes only this header's flag and indicator; unlike Toggle, it does
  // not inform the stack.
  if (n == QLatin1String("stackexpondimage"))
    SetExpandedImage(value);
  else if (n == QLatin1String("stacknormalimage"))
    SetCollapsedImage(value);
  else if (n == QLatin1String("exponded"))
    SetExpanded(skinattr::ToBool(value));
  else
    return CButtonUI::SetAttribute(name, value);
  return true;
}

void CStackWinHeaderUI::SetExpanded(bool on) {
  if (expanded_ == on) return;
  expanded_ = on;
  update();
}

QString CStackWinHeaderUI::GetPicture(Picture which) const {
  switch (which) {
    case kNormal:
      return normalImage_;
    case kHot:
      return hotImage_;
    case kPushed:
      return pushedImage_;
    case kFocused:
      return focusedImage_;
    case kDisabled:
      return disabledImage_;
    default:
      return {};
  }
}

void CStackWinHeaderUI::SetExpandedImage(const QString& desc) {
  // An empty description counts as the header's own too, so the default will not fill it in.
  ownExpanded_ = true;
  expandedImage_ = desc;
  update();
}

void CStackWinHeaderUI::SetCollapsedImage(const QString& desc) {
  ownCollapsed_ = true;
  collapsedImage_ = desc;
  update();
}

void CStackWinHeaderUI::SetPicture(Picture which, const QString& desc) {
  // The range test keeps a value such as kPictureCount from writing past the array; the switch
  // then ignores it.
  if (which >= 0 && which < kPictureCount) ownPicture_[which] = true;
  switch (which) {
    case kNormal:
      SetNormalImage(desc);
      break;
    case kHot:
      SetHotImage(desc);
      break;
    case kPushed:
      SetPushedImage(desc);
      break;
    case kFocused:
      SetFocusedImage(desc);
      break;
    case kDisabled:
      SetDisabledImage(desc);
      break;
    default:
      break;
  }
}

void CStackWinHeaderUI::ApplyDefaults(const QString pictures[kPictureCount],
                                      const QString& expanded, const QString& collapsed) {
  for (int i = 0; i < kPictureCount; ++i)
    if (!ownPicture_[i]) {
      SetPicture(Picture(i), pictures[i]);
      // SetPicture has just marked the picture as the header's own. The mark is taken back so that
      // the next defaults can replace it.
      ownPicture_[i] = false;
    }
  // Assigned directly because SetExpandedImage would mark the picture as the header's own.
  if (!ownExpanded_) expandedImage_ = expanded;
  if (!ownCollapsed_) collapsedImage_ = collapsed;
  update();
}

CStackWinItemUI* CStackWinHeaderUI::GetItem() const {
  return dynamic_cast<CStackWinItemUI*>(GetParent());
}

void CStackWinHeaderUI::Toggle() {
  SetExpanded(!expanded_);
  CStackWinItemUI* item = GetItem();
  CStackWinUI* stack = item ? item->GetStack() : nullptr;
  // By now expanded_ holds the new value. Without an item or a stack, only the header's own flag
  // and indicator change.
  if (stack) stack->OnHeaderClick(stack->GetItemIndex(item), expanded_);
}

void CStackWinHeaderUI::paintEvent(QPaintEvent* e) {
  // The button is painted first, otherwise it would cover the indicator.
  CButtonUI::paintEvent(e);
  const QString desc = expanded_ ? expandedImage_ : collapsedImage_;
  const QSize size = skinpicture::Size(desc);
  if (size.isEmpty()) return;
  QPainter p(this);
  // Centred vertically: a picture 16 high in a header of 40 starts at y 12.
  DrawImage(p, QRect(4, (height() - size.height()) / 2, size.width(), size.height()), desc);
}

void CStackWinHeaderUI::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()))
    Toggle();
  CButtonUI::mousePressEvent(e);
}

void CStackWinHeaderUI::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()))
    Toggle();
  CButtonUI::mouseDoubleClickEvent(e);
}

void CStackWinHeaderUI::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  // Auto-repeat is excluded because a held key would keep flipping the state. A disabled header
  // still consumes the key without toggling.
  if ((k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) && !e->isAutoRepeat()) {
    if (isEnabled()) Toggle();
    e->accept();
    return;
  }
  CButtonUI::keyPressEvent(e);
}
