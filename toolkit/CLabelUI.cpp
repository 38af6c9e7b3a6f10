/*
 * Shows a text that may be elided, mirrored or framed by skin images, and keeps its width and
 * accessible name in step with it. SetText and style or font changes lead to FitWidthToText, while
 * paintEvent leaves plain cases to QLabel and draws the others itself. IsTextElided is the shared
 * test for painting an ellipsis and for offering the whole text as a tooltip. CTextUI reuses this
 * with word wrap on, which turns eliding off.
 */
#include "toolkit/CLabelUI.h"

#include "toolkit/AccessibleWindow.h"
#include "toolkit/BidiText.h"

#include <QAccessible>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QPainter>
#include <QStyleOption>

CLabelUI::CLabelUI(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void* CLabelUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Label")) return this;
  return CControlUI::GetInterface(name);
}

void CLabelUI::SetText(const QString& t) {
  // Setting the same text again stops here, so a caller may refresh often without repeated
  // announcements or layout work.
  if (t == text()) return;
  setText(t);
  // QLabel announces the new name itself when the name is its text: a second announcement
  // here would be heard twice.
  RefreshAccessibleName();
  FitWidthToText();
}

bool CLabelUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("align"))
    SetTextAlign(skinattr::ToAlignment(value));
  else if (n == QLatin1String("valign")) {
    // Replaces only the vertical bits: a right-aligned, centred label given a value with AlignTop
    // becomes AlignRight | AlignTop. "align" replaces both directions, so a "valign" has to come
    // after it to last.
    const int v = skinattr::ToAlignment(value) & Qt::AlignVertical_Mask;
    SetTextAlign((GetTextAlign() & Qt::AlignHorizontal_Mask) | v);
  } else if (n == QLatin1String("textpadding") || n == QLatin1String("inset"))
    SetTextPadding(skinattr::ToMargins(value));
  else if (n == QLatin1String("showhtml"))
    SetShowHtml(skinattr::ToBool(value));
  else if (n == QLatin1String("endellipsis"))
    SetEndEllipsis(skinattr::ToBool(value));
  else if (n == QLatin1String("wordwrap") || n == QLatin1String("multiline"))
    setWordWrap(skinattr::ToBool(value));
  else
    return CControlUI::SetAttribute(name, value);
  return true;
}

QString CLabelUI::ExtraStyle() const { return {}; }

bool CLabelUI::IsTextElided() const {
  // A text exactly as wide as the contents still fits; one pixel more counts as elided.
  return !wordWrap() && textFormat() != Qt::RichText && pixmap().isNull() &&
         fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

bool CLabelUI::event(QEvent* e) {
  // A tooltip set on the label wins over the elided text.
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && IsTextElided()) {
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
    return true;
  }
  // QLabel handles the event first, so the width is then measured with the new font or style.
  const bool done = QLabel::event(e);
  if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange ||
      e->type() == QEvent::Polish)
    FitWidthToText();
  return done;
}

void CLabelUI::paintEvent(QPaintEvent* e) {
  // Right to left, numbers keep their order: drawn here with the runs held left to right.
  const QString shown = isRightToLeft() && textFormat() != Qt::RichText
                            ? bidi::KeepNumbersLeftToRight(text())
                            : text();
  // A line longer than the label is elided (and shown whole in the tooltip), not cut.
  const bool elide =
      (endEllipsis_ || IsTextElided()) && !wordWrap() && textFormat() != Qt::RichText;
  const bool custom = !bkImage_.isEmpty() || !foreImage_.isEmpty() || shown != text() || elide;
  if (!custom) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter p(this);
  QStyleOption opt;
  opt.initFrom(this);
  // QLabel's own painting is skipped on this path, so the style sheet's background and border are
  // drawn here, below the image and the text.
  style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
  PaintBkImage(p);
  const QRect r = contentsRect();
  QString t = shown;
  // Elided after the direction change, so the width is measured on the string that is drawn.
  if (elide) t = fontMetrics().elidedText(t, Qt::ElideRight, r.width());
  if (!t.isEmpty()) {
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.setFont(font());
    p.drawText(r, int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), t);
  }
  PaintForeImage(p);
}

CTextUI::CTextUI(QWidget* parent) : CLabelUI(parent) {
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void* CTextUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Text")) return this;
  return CLabelUI::GetInterface(name);
}
