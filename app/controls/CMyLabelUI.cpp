/*
 * Splits a label's text into a limited number of lines and paints each in its own strip, as plain
 * text or as a small HTML document. The split is cached with the text it came from, so painting
 * and GetLineRect use the same lines until the text differs.
 */
#include "app/controls/CMyLabelUI.h"

#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>

CMyLabelUI::CMyLabelUI(QWidget* parent) : CLabelUI(parent) {}

void* CMyLabelUI::GetInterface(const QString& name) {
  if (name == QLatin1String("MyLabel")) return this;
  return CLabelUI::GetInterface(name);
}

QStringList CMyLabelUI::SplitLines(const QString& text) {
  auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size() && lines.size() < kMaxLines; ++i) {
    const QChar c = text[i];
    if (!isBreak(c)) {
      if (line.size() < kLineBuffer) line += c;
      continue;
    }
    // Breaks are consumed in pairs of any kind: "a\n\nb" gives a and b, while "a\n\n\nb" gives a,
    // an empty line and b.
    if (i + 1 < text.size() && isBreak(text[i + 1])) ++i;
    lines << line;
    line.clear();
  }
  // Takes the text after the last break; a text ending in a break gets no extra empty line.
  if (lines.size() < kMaxLines && !line.isEmpty()) lines << line;
  return lines;
}

void CMyLabelUI::SetText(const QString& text) {
  CLabelUI::SetText(text);  // the whole text stays the label's text
  Lines();
  update();
}

const QStringList& CMyLabelUI::Lines() const {
  if (splitFrom_ != text()) {
    splitFrom_ = text();
    lines_ = SplitLines(splitFrom_);
  }
  return lines_;
}

QRect CMyLabelUI::GetLineRect(int k) const {
  const int n = int(Lines().size());
  if (k < 0 || k >= n) return {};
  const QRect area = contentsRect();
  // Three lines in a height of 100 give bands of 25; with a font height of 15 the strip is 19, so
  // the strips start at 3, 28 and 53 and the last band stays free.
  const int band = area.height() / (n + 1);
  const int strip = QFontMetrics(font()).height() + 4;
  return QRect(area.left(), area.top() + (band - strip) / 2 + k * band, area.width(), strip);
}

void CMyLabelUI::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOption opt;
  opt.initFrom(this);
  // The base paintEvent is not called, so the style's background has to be drawn here, below the
  // images and the text.
  style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
  PaintBkImage(p);
  p.setFont(font());
  const QColor colour =
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole());
  const int hAlign = int(alignment()) & Qt::AlignHorizontal_Mask;
  const QStringList& lines = Lines();
  for (int k = 0; k < int(lines.size()); ++k) {
    const QRect r = GetLineRect(k);
    if (IsShowHtml()) {
      QTextDocument doc;
      doc.setDefaultFont(font());
      doc.setDocumentMargin(0);
      doc.setDefaultStyleSheet(QStringLiteral("body{color:%1}").arg(colour.name()));
      doc.setHtml(lines[k]);
      doc.setTextWidth(r.width());
      p.save();
      p.translate(r.left(), r.top() + (r.height() - doc.size().height()) / 2);
      doc.drawContents(&p, QRectF(0, 0, r.width(), r.height()));
      p.restore();
      continue;
    }
    p.setPen(colour);
    p.drawText(r, hAlign | Qt::AlignVCenter | Qt::TextSingleLine, lines[k]);
  }
  PaintForeImage(p);
}
