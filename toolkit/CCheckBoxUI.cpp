/*
 * Shows a check box drawn by Qt's style, or a skin picture with the label beside it when one is
 * set, and sends a notification when the state flips. Attributes set the state and the pictures,
 * and paintEvent picks the picture from the state. In the styled drawing a label too wide for its
 * room is shortened on a copy, so the stored text stays whole for the tooltip.
 */
#include "toolkit/CCheckBoxUI.h"

#include <QPainter>
#include <QEvent>
#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

CCheckBoxUI::CCheckBoxUI(QWidget* parent) : QCheckBox(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // toggled also fires for setChecked, so a change made by code or by a skin attribute gets here
  // too, while setting the same state again does not.
  connect(this, &QCheckBox::toggled, this,
          [this](bool) { SendNotify(QStringLiteral("selectchanged")); });
}

void* CCheckBoxUI::GetInterface(const QString& name) {
  if (name == QLatin1String("CheckBox") || name == QLatin1String("Option")) return this;
  return CControlUI::GetInterface(name);
}

bool CCheckBoxUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("selected") || n == QLatin1String("check"))
    setChecked(skinattr::ToBool(value));
  else if (n == QLatin1String("normalimage")) {
    normalImage_ = value;
    update();
  } else if (n == QLatin1String("selectedimage")) {
    selectedImage_ = value;
    update();
  } else
    return CControlUI::SetAttribute(name, value);
  return true;
}

QString CCheckBoxUI::ExtraStyleRules() const { return {}; }

int CCheckBoxUI::TextRoom() const {
  QStyleOptionButton opt;
  initStyleOption(&opt);
  return style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this).width();
}

bool CCheckBoxUI::IsTextElided() const {
  return !text().isEmpty() && fontMetrics().horizontalAdvance(text()) > TextRoom();
}

bool CCheckBoxUI::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && IsTextElided()) {
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
    return true;
  }
  const bool done = QCheckBox::event(e);
  if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange ||
      e->type() == QEvent::Polish)
    FitWidthToText();
  return done;
}

void CCheckBoxUI::paintEvent(QPaintEvent* e) {
  // A checked box without a selected picture keeps the normal one; with neither, the style draws
  // it.
  const QString img = isChecked() && !selectedImage_.isEmpty() ? selectedImage_ : normalImage_;
  if (img.isEmpty()) {
    if (!IsTextElided()) {
      QCheckBox::paintEvent(e);
      return;
    }
    QStylePainter sp(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text = fontMetrics().elidedText(text(), Qt::ElideRight, TextRoom());
    sp.drawControl(QStyle::CE_CheckBox, opt);
    return;
  }
  QPainter p(this);
  // The picture is a square of at most 18 px: a 30 px high box puts it at y = 6 and starts the
  // text at x = 24.
  const int s = std::min(height(), 18);
  DrawImage(p, QRect(0, (height() - s) / 2, s, s), img);
  p.setPen(textColor_.isValid() ? textColor_ : palette().color(QPalette::WindowText));
  p.drawText(rect().adjusted(s + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}
