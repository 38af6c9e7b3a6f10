/*
 * Draws a push button through Qt's style or, once a picture applies, by layering pictures, text
 * and a focus ring itself, and reports presses and state changes as named notifications.
 * paintEvent asks the virtual StateImage which picture applies, so the checkable subclass changes
 * its look by overriding that alone. The hover flag feeds both picture and text colour. The
 * subclass also joins a button group held by its window, which may not exist yet when the
 * attribute is read, so joining is tried again later.
 */
#include "toolkit/CButtonUI.h"

#include <QEvent>
#include <QHelpEvent>
#include <QStylePainter>
#include <QToolTip>

#include "toolkit/ControlAccessible.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"

#include <QButtonGroup>
#include <QPainter>
#include <QStyleOptionButton>

CButtonUI::CButtonUI(QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  // Press-and-hold buttons (camera movement) start on "buttondown" and stop on "click".
  connect(this, &QPushButton::pressed, this, [this] { SendNotify(QStringLiteral("buttondown")); });
  connect(this, &QPushButton::clicked, this, [this] { SendNotify(QStringLiteral("click")); });
}

void* CButtonUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Button")) return this;
  return CControlUI::GetInterface(name);
}

bool CButtonUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("normalimage"))
    SetNormalImage(value);
  else if (n == QLatin1String("hotimage"))
    SetHotImage(value);
  else if (n == QLatin1String("pushedimage"))
    SetPushedImage(value);
  else if (n == QLatin1String("disabledimage"))
    SetDisabledImage(value);
  else if (n == QLatin1String("focusedimage"))
    SetFocusedImage(value);
  else if (n == QLatin1String("align")) {
    textAlign_ = skinattr::ToAlignment(value);
    update();
  } else if (n == QLatin1String("icon")) {
    SetForeImage(value);
  } else
    return CControlUI::SetAttribute(name, value);
  return true;
}

QString CButtonUI::ExtraStyleRules() const { return {}; }

// The first state that both holds and has a picture wins, so the order of the tests is the
// priority. A pressed button without a pushed picture shows its hot one while hovered, and the
// last resort is the normal picture, which may be empty.
QString CButtonUI::StateImage() const {
  if (!isEnabled() && !disabledImage_.isEmpty()) return disabledImage_;
  if (isDown() && !pushedImage_.isEmpty()) return pushedImage_;
  if (hot_ && !hotImage_.isEmpty()) return hotImage_;
  if (hasFocus() && !focusedImage_.isEmpty()) return focusedImage_;
  return normalImage_;
}

int CButtonUI::TextRoom() const {
  QStyleOptionButton opt;
  initStyleOption(&opt);
  return style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this).width();
}

bool CButtonUI::IsTextElided() const {
  return !text().isEmpty() && fontMetrics().horizontalAdvance(text()) > TextRoom();
}

bool CButtonUI::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && IsTextElided()) {
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
    return true;
  }
  // The base class goes first, so its own handling of the change is finished before the width is
  // fitted.
  const bool done = QPushButton::event(e);
  if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange ||
      e->type() == QEvent::Polish)
    FitWidthToText();
  return done;
}

void CButtonUI::paintEvent(QPaintEvent* e) {
  const QString img = StateImage();
  if (img.isEmpty() && bkImage_.isEmpty() && foreImage_.isEmpty()) {
    if (!IsTextElided()) {
      QPushButton::paintEvent(e);
      return;
    }
    QStylePainter sp(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = fontMetrics().elidedText(text(), Qt::ElideRight, TextRoom());
    sp.drawControl(QStyle::CE_PushButton, opt);
    return;
  }
  // Opened only after the plain paths have returned: they paint through a painter of their own,
  // and Qt allows one active painter per widget.
  QPainter p(this);
  if (img.isEmpty()) {
    // Stylesheet background and frame, then the pictures and the text on top.
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
  }
  PaintBkImage(p);
  if (!img.isEmpty()) DrawImage(p, rect(), img);
  if (!foreImage_.isEmpty()) {
    if (text().isEmpty()) {
      PaintForeImage(p);
    } else {
      // An icon left of the text.
      const int s = std::min(height() - 8, 20);
      DrawImage(p, QRect(10, (height() - s) / 2, s, s), foreImage_);
    }
  }
  if (!text().isEmpty()) {
    QColor c = textColor_.isValid() ? textColor_ : palette().color(QPalette::ButtonText);
    if (!isEnabled() && disabledTextColor_.isValid()) c = disabledTextColor_;
    if (hot_ && hotTextColor_.isValid()) c = hotTextColor_;
    p.setPen(c);
    QRect r = rect().adjusted(6, 0, -6, 0);
    // Uses the same size formula as the icon above and must change with it: at 40 px height the
    // text starts at 6 + 20 + 10 = 36, clear of the icon that ends at 30.
    if (!foreImage_.isEmpty()) r.setLeft(r.left() + std::min(height() - 8, 20) + 10);
    p.drawText(r, textAlign_, fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
  }
  if (hasFocus()) {
    QPen pen(CToolkit::ThemeColor(QStringLiteral("accent"), QColor(0x2F, 0x6F, 0xED)), 2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the outline, so moving the outline in by 1 keeps the ring
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
  }
}

void CButtonUI::enterEvent(QEnterEvent* e) {
  hot_ = true;
  update();
  QPushButton::enterEvent(e);
}

void CButtonUI::leaveEvent(QEvent* e) {
  hot_ = false;
  update();
  QPushButton::leaveEvent(e);
}

COptionUI::COptionUI(QWidget* parent) : CButtonUI(parent) {
  InstallControlAccessibility();
  setCheckable(true);
  // A switch inside a group sends this twice, from the option that loses the check and from the
  // one that gains it, so a receiver has to look at the state.
  connect(this, &QPushButton::toggled, this,
          [this](bool) { SendNotify(QStringLiteral("selectchanged")); });
}

void* COptionUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Option")) return this;
  return CButtonUI::GetInterface(name);
}

bool COptionUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("group"))
    SetGroup(value);
  else if (n == QLatin1String("selected"))
    Selected(skinattr::ToBool(value));
  else if (n == QLatin1String("selectedimage"))
    SetSelectedImage(value);
  else if (n == QLatin1String("selectedhotimage")) {
    selectedHotImage_ = value;
    update();
  } else
    return CButtonUI::SetAttribute(name, value);
  return true;
}

void COptionUI::SetGroup(const QString& group) {
  group_ = group;
  joined_ = false;
  JoinGroup();
}

void COptionUI::JoinGroup() {
  // Without a window nothing is marked as joined, so the calls from DoInit and Selected try again.
  if (joined_ || group_.isEmpty()) return;
  if (CSkinWindow* w = GetWindow()) {
    w->GetOptionGroup(group_)->addButton(this);
    joined_ = true;
  }
}

void COptionUI::DoInit() { JoinGroup(); }

void COptionUI::Selected(bool selected) {
  JoinGroup();
  if (!selected && isChecked()) {
    // An exclusive group never lets its checked button go by itself.
    if (QButtonGroup* g = group()) {
      // Qt ignores setChecked(false) on the checked button of an exclusive group, so exclusivity
      // is lifted for that one call. Afterwards the group has no checked option.
      g->setExclusive(false);
      setChecked(false);
      g->setExclusive(true);
      return;
    }
  }
  setChecked(selected);
}

QString COptionUI::StateImage() const {
  // A checked option prefers its selected pictures even over the disabled and pushed ones.
  if (isChecked()) {
    if (IsHot() && !selectedHotImage_.isEmpty()) return selectedHotImage_;
    if (!selectedImage_.isEmpty()) return selectedImage_;
  }
  return CButtonUI::StateImage();
}
