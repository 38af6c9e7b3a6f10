/*
 * Lays the minutes out on A4 pages as lists of drawing operations and paints those on a screen or
 * into a PDF. The constructor prepares fonts and line heights and then runs Layout, which takes
 * the blocks in order and moves y_ down the last page, opening a new one when something doesn't
 * fit; the footers come last because they need the page count. Positions are kept left to right in
 * points, and PaintPage mirrors them for right-to-left text. Writing a file goes through PaintPage
 * too, so line and page breaks don't depend on the device.
 */
#include "report/CMinutesPdf.h"

#include "toolkit/PdfTextLayer.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextLayout>
#include <algorithm>
#include <numeric>

namespace {

// Sizes in points (the layout works at 72 dpi).
constexpr double kPageWidth = 595.28, kPageHeight = 841.89;
// The bottom margin leaves room for the footer: content ends at 841.89 - 58 = 783.89, the footer's
// rule lies at 799.89 and its text stands on 811.89.
constexpr double kLeft = 50, kRight = 50, kTop = 50, kBottom = 58;
constexpr double kContentWidth = kPageWidth - kLeft - kRight;
constexpr double kFootBaseline = kPageHeight - 30;
constexpr double kCellPad = 3;
constexpr double kFieldGap = 12;

const QColor kInk(0x1B, 0x22, 0x30);
const QColor kMuted(0x5A, 0x64, 0x75);
const QColor kRule(0xB8, 0xC0, 0xCC);
const QColor kHeaderFill(0xED, 0xF0, 0xF5);
const QColor kAccent(0x2F, 0x6F, 0xED);

// Fonts are measured on a 72 dpi device, so a point is a unit of the layout on every device.
QPaintDevice* Measure() {
  // Made once and shared by all measuring. 72 dots per inch are 2834.6 per metre, rounded to 2835.
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = qRound(72 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return &device;
}

QFont MakeFont(double points, bool bold, bool shaped) {
  QFont f;
  // The program's fonts. Chinese in WenQuanYi Micro Hei where it is installed: Noto Sans CJK
  // gives common ideographs (大, 高, 人) the glyph of their Kangxi radical, and the PDF's text
  // then says the radical (U+2F24 for 大), so a search for "大会" would find nothing.
  f.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("WenQuanYi Micro Hei"),
                 QStringLiteral("Noto Sans CJK SC")});
  f.setPointSizeF(points);
  f.setBold(bold);
  // Unhinted: the same advances on the screen and in the PDF.
  f.setHintingPreference(QFont::PreferNoHinting);
  // Skipping complex shaping saves time on scripts that do without it; NeedsShaping decides which
  // texts get the other font.
  if (!shaped) f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

}  // namespace

// One character from these ranges is enough to have the whole text shaped. The test looks at
// UTF-16 units, so characters beyond U+FFFF, whose surrogates lie at 0xD800 to 0xDFFF, don't
// count.
bool CMinutesPdf::NeedsShaping(const QString& text) {
  for (QChar c : text) {
    const ushort u = c.unicode();
    // Arabic, Syriac, Thaana, N'Ko; the Indic and South-East Asian scripts; Arabic
    // presentation forms.
    if ((u >= 0x0600 && u <= 0x08FF) || (u >= 0x0900 && u <= 0x0DFF) ||
        (u >= 0x0E00 && u <= 0x0FFF) || (u >= 0x1000 && u <= 0x109F) ||
        (u >= 0x1780 && u <= 0x17FF) || (u >= 0xFB50 && u <= 0xFDFF) ||
        (u >= 0xFE70 && u <= 0xFEFF))
      return true;
  }
  return false;
}

QSizeF CMinutesPdf::PageSize() { return {kPageWidth, kPageHeight}; }

CMinutesPdf::CMinutesPdf(const MinutesDocument& doc, Qt::LayoutDirection direction)
    : direction_(direction), title_(doc.title) {
  // Indexed by the style constants, so the order of the entries must match theirs.
  const struct {
    double points;
    bool bold;
  } styles[kStyles] = {{19, true},  {14, true},   {11.5, true}, {10, true},  {9.5, false},
                       {9.5, true}, {9.5, false}, {8.5, false}, {8.5, true}, {9, false}};
  for (int s = 0; s < kStyles; ++s) {
    for (int shaped = 0; shaped < 2; ++shaped) {
      fonts_[s][shaped] = MakeFont(styles[s].points, styles[s].bold, shaped != 0);
      metrics_[s][shaped].emplace(fonts_[s][shaped], Measure());
    }
    // The line height comes from the unshaped font and holds for both variants, so every line of a
    // style is equally high. A font height of 10 gives lines of 11.2, and the extra 1.2 is split,
    // 0.6 of it above the ascent.
    const QFontMetricsF m(fonts_[s][0], Measure());
    lineHeight_[s] = m.height() * 1.12;
    ascent_[s] = m.ascent() + (lineHeight_[s] - m.height()) / 2;
  }
  Layout(doc);
}

double CMinutesPdf::LineHeight(int style) const { return lineHeight_[style]; }
double CMinutesPdf::Ascent(int style) const { return ascent_[style]; }

// --- Layout ---------------------------------------------------------------------------------

void CMinutesPdf::NewPage() {
  pages_.emplace_back();
  y_ = kTop;
}

// Makes room for something that must stay in one piece. With y_ at 770 a height of 13 still fits
// (783 against 783.89) and 14 opens a page. At the top of a page nothing is opened, so content
// taller than a page doesn't leave an empty one behind.
void CMinutesPdf::Need(double height) {
  if (y_ + height > kPageHeight - kBottom && y_ > kTop) NewPage();
}

// Widths differ by style and by shaping, so each pair has its own cache, which lasts as long as
// the object.
double CMinutesPdf::Advance(const QString& text, int style, bool shaped) const {
  // Tables repeat their texts (names, delegations, choices) from vote to vote.
  QHash<QString, double>& cache = advances_[style][shaped ? 1 : 0];
  const auto it = cache.constFind(text);
  if (it != cache.constEnd()) return *it;
  const double advance = metrics_[style][shaped ? 1 : 0]->horizontalAdvance(text);
  cache.insert(text, advance);
  return advance;
}

// Splits a text into lines that fit width, each with its measured width, which centring and
// mirroring need later. An empty paragraph gives one empty line of width 0, so blank lines keep
// their height.
std::vector<CMinutesPdf::Line> CMinutesPdf::Wrap(const QString& text, int style,
                                                 double width) const {
  std::vector<Line> out;
  const bool shaped = NeedsShaping(text);
  bool breaks = false;
  for (QChar c : text) breaks |= c == QLatin1Char('\n') || c == QLatin1Char('\r');
  // Tried in this order, a carriage return with its line feed counts as one break: such a pair
  // between a and b gives two paragraphs, not three.
  static const QRegularExpression kBreaks(QStringLiteral("\r\n|\r|\n"));
  const QStringList paragraphs = breaks ? text.split(kBreaks) : QStringList{text};
  for (const QString& paragraph : paragraphs) {
    // Most texts fit on one line: measured, not laid out.
    const double advance = Advance(paragraph, style, shaped);
    if (advance <= width) {
      out.push_back({paragraph, advance});
      continue;
    }
    QTextLayout layout(paragraph, FontOf(style, shaped), Measure());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction_);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // Setting the width is what fills the line; its start and length are valid only afterwards.
      line.setLineWidth(width);
      QString part = paragraph.mid(line.textStart(), line.textLength());
      while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
      // Measured again without the trailing spaces, and capped so that a centred line can't start
      // left of its area.
      out.push_back({part, std::min(width, Advance(part, style, shaped))});
    }
    layout.endLayout();
  }
  return out;
}

// Returns the height of the text and leaves y_ alone: the caller adds it, or doesn't when several
// texts stand side by side. Room on the page must have been made before.
double CMinutesPdf::AddText(const QString& text, int style, double x, double width, QColor colour,
                            bool centred) {
  return Emit(Wrap(text, style, width), style, NeedsShaping(text), x, width, colour, centred);
}

double CMinutesPdf::Emit(const std::vector<Line>& lines, int style, bool shaped, double x,
                         double width, QColor colour, bool centred) {
  double y = y_;
  Page& page = pages_.back();
  for (const Line& l : lines) {
    Op op;
    const double left = centred ? x + (width - l.width) / 2 : x;
    // For text the top of the box is the baseline, not the upper edge, because PaintPage draws
    // text at that point.
    op.box = QRectF(left, y + Ascent(style), l.width, LineHeight(style));
    op.text = l.text;
    op.style = style;
    op.shaped = shaped;
    op.colour = colour;
    page.push_back(std::move(op));
    y += LineHeight(style);
  }
  return y - y_;
}

void CMinutesPdf::AddLine(double x1, double y1, double x2, double y2, QColor colour) {
  Op op;
  op.kind = Op::Kind::Line;
  op.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
  op.colour = colour;
  pages_.back().push_back(std::move(op));
}

// Fills are painted in the order of the list, so a fill has to be added before the text that
// stands on it.
void CMinutesPdf::AddFill(const QRectF& r, QColor colour) {
  Op op;
  op.kind = Op::Kind::Fill;
  op.box = r;
  op.colour = colour;
  pages_.back().push_back(std::move(op));
}

void CMinutesPdf::AddHeading(const QString& text, int style, double before, bool rule) {
  const double height = double(Wrap(text, style, kContentWidth).size()) * LineHeight(style);
  // A heading goes with at least two lines of what follows it.
  Need(before + height + 2 * LineHeight(kBody) + 8);
  // At the top of a page the space before the heading is dropped.
  if (y_ > kTop) y_ += before;
  y_ += AddText(text, style, kLeft, kContentWidth, style == kHeading ? kAccent : kInk);
  if (rule) {
    AddLine(kLeft, y_ + 1, kLeft + kContentWidth, y_ + 1, kRule);
    y_ += 4;
  }
  y_ += 3;
}

void CMinutesPdf::AddFields(const MinutesBlock& b) {
  double labelWidth = 0;
  const QFontMetricsF bold(FontOf(kBold, false), Measure());
  for (const auto& f : b.fields) labelWidth = std::max(labelWidth, bold.horizontalAdvance(f.first));
  // The widest label sets the column, up to 40 percent of the width (198.11); longer labels wrap.
  labelWidth = std::min(labelWidth + kFieldGap, kContentWidth * 0.4);
  for (const auto& [label, value] : b.fields) {
    const std::vector<Line> lines = Wrap(value, kBody, kContentWidth - labelWidth);
    const double height = std::max<double>(1, double(lines.size())) * LineHeight(kBody);
    // Up to three lines of the value are kept together with the label; a longer value may break
    // later.
    Need(std::min(height, 3 * LineHeight(kBody)));
    const double top = y_;
    AddText(label, kBold, kLeft, labelWidth - kFieldGap, kInk);
    y_ = top;
    // A long value goes on over the page, line by line.
    const bool shaped = NeedsShaping(value);
    for (const Line& l : lines) {
      Need(LineHeight(kBody));
      Op op;
      op.box = QRectF(kLeft + labelWidth, y_ + Ascent(kBody), l.width, LineHeight(kBody));
      op.text = l.text;
      op.style = kBody;
      op.shaped = shaped;
      op.colour = kInk;
      pages_.back().push_back(std::move(op));
      y_ += LineHeight(kBody);
    }
    if (lines.empty()) y_ += LineHeight(kBody);
    y_ += 1.5;
  }
  y_ += 4;
}

double CMinutesPdf::AddTableHeader(const MinutesBlock& b, const std::vector<double>& x,
                                   const std::vector<double>& w) {
  double height = 0;
  std::vector<std::vector<Line>> cells;
  for (std::size_t c = 0; c < w.size(); ++c) {
    cells.push_back(Wrap(b.header.value(qsizetype(c)), kHead, w[c] - 2 * kCellPad));
    height = std::max(height, double(cells.back().size()) * LineHeight(kHead));
  }
  height += 2 * kCellPad;
  const double top = y_;
  AddFill(QRectF(kLeft, top, kContentWidth, height), kHeaderFill);
  for (std::size_t c = 0; c < w.size(); ++c) {
    // AddText starts at y_, so each cell sets it back to the header's top.
    y_ = top + kCellPad;
    AddText(b.header.value(qsizetype(c)), kHead, x[c] + kCellPad, w[c] - 2 * kCellPad, kInk);
  }
  y_ = top + height;
  AddLine(kLeft, top, kLeft + kContentWidth, top, kRule);
  AddLine(kLeft, y_, kLeft + kContentWidth, y_, kRule);
  return height;
}

void CMinutesPdf::AddTable(const MinutesBlock& b) {
  const std::size_t columns = std::max<std::size_t>(1, std::size_t(b.header.size()));
  std::vector<double> weights = b.weights;
  weights.resize(columns, 1.0);
  const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
  std::vector<double> x(columns), w(columns);
  double at = kLeft;
  for (std::size_t c = 0; c < columns; ++c) {
    x[c] = at;
    w[c] = kContentWidth * weights[c] / sum;
    at += w[c];
  }
  // Each row is wrapped once: its height decides the page, its lines are drawn. A row is never
  // split, and the header comes with the first row.
  std::vector<std::vector<Line>> cells(columns);
  // Overwrites cells, so it holds one row at a time and must run right before that row is drawn.
  // The first row is wrapped ahead of the header, which keeps its own lines, and the loop
  // therefore starts wrapping at the second.
  auto wrapRow = [&](const QStringList& row) {
    std::size_t lines = 1;
    for (std::size_t c = 0; c < columns; ++c) {
      cells[c] = Wrap(row.value(qsizetype(c)), kCell, w[c] - 2 * kCellPad);
      lines = std::max(lines, cells[c].size());
    }
    return double(lines) * LineHeight(kCell) + 2 * kCellPad;
  };
  const double headerGuess = LineHeight(kHead) + 2 * kCellPad;
  double height = b.rows.empty() ? 0 : wrapRow(b.rows.front());
  Need(headerGuess + height);
  double segmentTop = y_;
  AddTableHeader(b, x, w);
  // Draws the column rules, one more than there are columns, from segmentTop down to y_. It has to
  // run before NewPage, since both y_ and the page it draws on change there.
  auto closeSegment = [&] {
    for (std::size_t c = 0; c <= columns; ++c) {
      const double vx = c < columns ? x[c] : kLeft + kContentWidth;
      AddLine(vx, segmentTop, vx, y_, kRule);
    }
  };
  for (std::size_t r = 0; r < b.rows.size(); ++r) {
    if (r > 0) height = wrapRow(b.rows[r]);
    if (y_ + height > kPageHeight - kBottom) {
      closeSegment();
      NewPage();
      segmentTop = y_;
      AddTableHeader(b, x, w);
    }
    const double top = y_;
    // A row of one-line cells is drawn as one run of glyphs: the PDF gets one text object for
    // the row instead of one per cell, which is most of the time of writing a long table.
    bool plain = height <= LineHeight(kCell) + 2 * kCellPad + 0.01;
    // The joined row is drawn with the unshaped font, so one cell that needs shaping sends the
    // whole row to cell-by-cell drawing.
    for (std::size_t c = 0; c < columns && plain; ++c)
      plain = !NeedsShaping(b.rows[r].value(qsizetype(c)));
    if (plain) {
      Op op;
      op.kind = Op::Kind::Row;
      op.box = QRectF(kLeft, top + kCellPad + Ascent(kCell), kContentWidth, LineHeight(kCell));
      op.style = kCell;
      op.colour = kInk;
      // An empty cell has no glyphs and is left out; the others keep their left edge and width for
      // mirroring.
      for (std::size_t c = 0; c < columns; ++c)
        if (!cells[c].empty() && !cells[c].front().text.isEmpty())
          op.cells.push_back({x[c] + kCellPad, cells[c].front().width, cells[c].front().text});
      pages_.back().push_back(std::move(op));
    } else {
      for (std::size_t c = 0; c < columns; ++c) {
        y_ = top + kCellPad;
        const QString& text = b.rows[r].value(qsizetype(c));
        Emit(cells[c], kCell, NeedsShaping(text), x[c] + kCellPad, w[c] - 2 * kCellPad, kInk);
      }
    }
    y_ = top + height;
    AddLine(kLeft, y_, kLeft + kContentWidth, y_, kRule);
  }
  closeSegment();
  y_ += 8;
}

void CMinutesPdf::AddSignatures(const MinutesBlock& b) {
  const std::size_t n = std::max<std::size_t>(1, b.fields.size());
  const double column = kContentWidth / double(n);
  // Reckoned with one line for each text: the 44 covers the 36 to sign in and the 3 below the
  // line, with 5 to spare. Need keeps the whole block on one page.
  const double height = 2 * LineHeight(kBody) + 44 + LineHeight(kFoot);
  Need(height + 24);
  y_ += 24;
  const double top = y_;
  for (std::size_t i = 0; i < b.fields.size(); ++i) {
    const double x = kLeft + column * double(i);
    y_ = top;
    y_ += AddText(b.fields[i].first, kBold, x, column - 24, kInk);
    y_ += AddText(b.fields[i].second, kBody, x, column - 24, kInk);
    y_ += 36;
    AddLine(x, y_, x + column - 24, y_, kInk);
    y_ += 3;
    AddText(b.text, kFoot, x, column - 24, kMuted);
  }
  y_ = top + height;
}

void CMinutesPdf::AddFooters(const QString& running) {
  const QString count = QString::number(pages_.size());
  const QFontMetricsF m(FontOf(kFoot, false), Measure());
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Page& page = pages_[i];
    Op rule;
    rule.kind = Op::Kind::Line;
    rule.box = QRectF(QPointF(kLeft, kFootBaseline - 12),
                      QPointF(kLeft + kContentWidth, kFootBaseline - 12));
    rule.colour = kRule;
    page.push_back(rule);
    Op number;
    number.text = QStringLiteral("%1 / %2").arg(i + 1).arg(count);
    const double width = m.horizontalAdvance(number.text);
    number.box = QRectF(kLeft + kContentWidth - width, kFootBaseline, width, LineHeight(kFoot));
    number.style = kFoot;
    // Keeps "2 / 10" in this order on right-to-left pages, where it would otherwise read from the
    // right.
    number.ltr = true;
    number.colour = kMuted;
    page.push_back(number);
    // Only the first line of the running text is used, so a long one is cut at a line break to
    // stay clear of the page number.
    const std::vector<Line> lines = Wrap(running, kFoot, kContentWidth - width - 24);
    if (lines.empty() || lines.front().text.isEmpty()) continue;
    Op op;
    op.box = QRectF(kLeft, kFootBaseline, lines.front().width, LineHeight(kFoot));
    op.text = lines.front().text;
    op.style = kFoot;
    op.shaped = NeedsShaping(running);
    op.colour = kMuted;
    page.push_back(std::move(op));
  }
}

void CMinutesPdf::Layout(const MinutesDocument& doc) {
  pages_.clear();
  // The functions below append to pages_.back(), so there must be a page before the first block.
  NewPage();
  using Kind = MinutesBlock::Kind;
  for (const MinutesBlock& b : doc.blocks) {
    switch (b.kind) {
      case Kind::Title:
        y_ += AddText(b.text, kTitle, kLeft, kContentWidth, kInk, true) + 6;
        break;
      case Kind::Heading:
        AddHeading(b.text, kHeading, 14, true);
        break;
      case Kind::Subheading:
        AddHeading(b.text, kSubheading, 10, false);
        break;
      case Kind::Minor:
        AddHeading(b.text, kMinor, 7, false);
        break;
      case Kind::Text:
      case Kind::Note: {
        const int style = b.kind == Kind::Note ? kNote : b.emphasis ? kBold : kBody;
        for (const Line& l : Wrap(b.text, style, kContentWidth)) {
          Need(LineHeight(style));
          y_ += AddText(l.text, style, kLeft, kContentWidth, b.kind == Kind::Note ? kMuted : kInk);
        }
        y_ += 5;
        break;
      }
      case Kind::Fields:
        AddFields(b);
        break;
      case Kind::Table:
        AddTable(b);
        break;
      case Kind::Signatures:
        AddSignatures(b);
        break;
    }
  }
  AddFooters(doc.running);
}

// --- Painting -------------------------------------------------------------------------------

const QList<QGlyphRun>& CMinutesPdf::GlyphsOf(const QString& text, int style) const {
  // The reference points into the cache and may be invalidated by the next insertion, so finish
  // with one text before asking for another, as PaintRow does.
  QHash<QString, QList<QGlyphRun>>& cache = glyphs_[style];
  auto it = cache.find(text);
  if (it != cache.end()) return *it;
  QTextLayout layout(text, FontOf(style, false), Measure());
  QTextOption option;
  option.setTextDirection(direction_);
  // The text is already a single wrapped line and must not be broken again.
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setPosition(QPointF(0, 0));
  layout.endLayout();
  // Positions from the line's top: moved to the baseline's.
  QList<QGlyphRun> runs = layout.glyphRuns();
  const double ascent = line.isValid() ? line.ascent() : 0;
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& pt : positions) pt.ry() -= ascent;
    run.setPositions(positions);
  }
  return *cache.insert(text, std::move(runs));
}

void CMinutesPdf::PaintRow(QPainter& p, const Op& op, bool rtl) const {
  // The cells' glyphs gathered into one run per font, each glyph at its place in the row.
  struct Merged {
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  std::vector<Merged> merged;
  for (const Op::Cell& cell : op.cells) {
    // A cell at 53 with width 100 goes to 595.28 - 153 = 442.28 when mirrored.
    const double left = rtl ? kPageWidth - cell.left - cell.width : cell.left;
    for (const QGlyphRun& run : GlyphsOf(cell.text, op.style)) {
      const QRawFont font = run.rawFont();
      auto m = std::find_if(merged.begin(), merged.end(),
                            [&](const Merged& x) { return x.font == font; });
      if (m == merged.end()) m = merged.insert(merged.end(), Merged{font, {}, {}});
      // Glyphs and positions belong together by index, so both grow in the same step. The cell's
      // left edge is added here, which is why the run is drawn at x 0.
      m->glyphs += run.glyphIndexes();
      for (const QPointF& pt : run.positions()) m->positions << QPointF(pt.x() + left, pt.y());
    }
  }
  for (const Merged& m : merged) {
    QGlyphRun run;
    run.setRawFont(m.font);
    run.setGlyphIndexes(m.glyphs);
    run.setPositions(m.positions);
    p.drawGlyphRun(QPointF(0, op.box.top()), run);
  }
}

void CMinutesPdf::PaintPage(QPainter& p, int page) const {
  if (page < 0 || page >= PageCount()) return;
  const bool rtl = direction_ == Qt::RightToLeft;
  p.save();
  p.setLayoutDirection(direction_);
  // Points are units of the layout: on a device of another resolution (the screen) the fonts
  // are sized so that a point still takes one unit.
  const int dpi = p.device() ? p.device()->logicalDpiY() : 72;
  // At 96 dpi a 19 point font becomes 14.25 points, which is 19 pixels there.
  QFont fonts[kStyles][2];
  for (int s = 0; s < kStyles; ++s)
    for (int shaped = 0; shaped < 2; ++shaped) {
      fonts[s][shaped] = fonts_[s][shaped];
      if (dpi != 72 && dpi > 0)
        fonts[s][shaped].setPointSizeF(fonts_[s][shaped].pointSizeF() * 72.0 / dpi);
    }
  // No style has the number -1 and an invalid colour equals no valid one, so the first text sets
  // both font and pen. Later they are set only on a change.
  int font = -1;
  bool fontShaped = false;
  QColor pen;
  std::vector<std::pair<QColor, QPainterPath>> rules;
  for (const Op& op : pages_[std::size_t(page)]) {
    // Mirrored about the page's middle, right to left.
    QRectF box = op.box;
    if (rtl && op.kind != Op::Kind::Line) box.moveLeft(kPageWidth - box.left() - box.width());
    switch (op.kind) {
      case Op::Kind::Fill:
        p.fillRect(box, op.colour);
        break;
      case Op::Kind::Line: {
        QLineF line(op.box.topLeft(), op.box.bottomRight());
        if (rtl)
          line = QLineF(kPageWidth - line.x1(), line.y1(), kPageWidth - line.x2(), line.y2());
        // Gathered into one path per colour: a long table has a rule under every row.
        auto path = std::find_if(rules.begin(), rules.end(),
                                 [&](const auto& r) { return r.first == op.colour; });
        if (path == rules.end()) path = rules.insert(rules.end(), {op.colour, QPainterPath()});
        // A new subpath for each rule, so that separate rules aren't joined.
        path->second.moveTo(line.p1());
        path->second.lineTo(line.p2());
        break;
      }
      case Op::Kind::Row:
        // The cached glyphs are laid out for 72 dpi, so only such a device gets them.
        if (dpi == 72) {
          if (pen != op.colour) {
            p.setPen(op.colour);
            pen = op.colour;
          }
          PaintRow(p, op, rtl);
          break;
        }
        // Another resolution (the preview): cell by cell, with the fonts sized for it.
        if (font != op.style || fontShaped) {
          p.setFont(fonts[op.style][0]);
          font = op.style;
          fontShaped = false;
        }
        if (pen != op.colour) {
          p.setPen(op.colour);
          pen = op.colour;
        }
        for (const Op::Cell& cell : op.cells) {
          const double left = rtl ? kPageWidth - cell.left - cell.width : cell.left;
          p.drawText(QPointF(left, op.box.top()), cell.text);
        }
        break;
      case Op::Kind::Text:
        if (font != op.style || fontShaped != op.shaped) {
          p.setFont(fonts[op.style][op.shaped ? 1 : 0]);
          font = op.style;
          fontShaped = op.shaped;
        }
        if (pen != op.colour) {
          p.setPen(op.colour);
          pen = op.colour;
        }
        if (op.ltr && rtl) p.setLayoutDirection(Qt::LeftToRight);
        p.drawText(QPointF(box.left(), box.top()), op.text);
        if (op.ltr && rtl) p.setLayoutDirection(direction_);
        break;
    }
  }
  // Stroked after everything else, so a header's fill doesn't cover its rules.
  for (const auto& [colour, path] : rules) p.strokePath(path, QPen(colour, 0.5));
  p.restore();
}

bool CMinutesPdf::Write(QIODevice& out, QString* error) const {
  QPdfWriter pdf(&out);
  pdf.setTitle(title_);
  pdf.setCreator(QStringLiteral("ZEL"));
  // With 72 dots per inch one unit is one point, and PaintPage takes the faster path for rows.
  pdf.setResolution(72);
  // No page margins here, since the layout's coordinates start at the corner of the sheet and have
  // the margins in them.
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                QMarginsF(0, 0, 0, 0), QPageLayout::Point));
  QPainter p;
  if (!p.begin(&pdf)) {
    if (error) *error = QStringLiteral("the document cannot be written");
    return false;
  }
  for (int page = 0; page < PageCount(); ++page) {
    // The writer starts with a page of its own; asking for one before the first would put a blank
    // sheet in front.
    if (page > 0) pdf.newPage();
    PaintPage(p, page);
  }
  // Ending the painter completes the PDF, so a failure can still show up here.
  if (!p.end()) {
    if (error) *error = QStringLiteral("the document cannot be written");
    return false;
  }
  return true;
}

bool CMinutesPdf::Write(const QString& path, QString* error) const {
  // Beside the target and renamed over it: a failure leaves the old file (or none).
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = QStringLiteral("the file cannot be written");
    return false;
  }
  if (!Write(file, error)) {
    // Keeps QSaveFile from replacing the target with an incomplete PDF.
    file.cancelWriting();
    return false;
  }
  // Ideographs, not radicals of the same shape, in the text layer (fonts that share glyphs).
  if (!file.commit() || !pdftext::RepairFile(path)) {
    if (error) *error = QStringLiteral("the file cannot be written");
    return false;
  }
  return true;
}
