#include "report/CTableExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

#include "app/XlsxLibrary.h"
#include "data/CsvGuard.h"
#include "toolkit/BidiText.h"
#include "toolkit/PdfTextLayer.h"

namespace {

// The error pointer is optional everywhere, so failures are reported through here instead of
// writing to it directly.
void Fail(QString* error, const char* why) {
  if (error) *error = QString::fromLatin1(why);
}

// A column past the end of a short row reads as an empty string, which lets callers loop over the
// full column count.
QString Cell(const QStringList& row, int column) {
  return column < row.size() ? row[column] : QString();
}

// A data row may be longer than the header; the widest row of all sets the count, so its extra
// cells are not lost.
int ColumnCount(const ExportTable& t) {
  qsizetype n = t.header.size();
  for (const QStringList& r : t.rows) n = std::max(n, r.size());
  return int(n);
}

// East Asian wide and full-width characters take two columns in a spreadsheet.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Measures the widest line, not the whole text: "ab", a line break and two Chinese characters give
// 2 and 4, so the result is 4.
double TextChars(const QString& text) {
  double widest = 0, line = 0;
  for (char32_t c : text.toUcs4()) {
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0;
    } else if (c != U'\r') {
      line += IsWide(c) ? 2 : 1;
    }
  }
  // The last line has no line break after it, so it is compared here.
  return std::max(widest, line);
}

// Whole numbers the spreadsheet may take as numbers without changing their text.
// Up to 15 digits (a double keeps them exactly), no leading zero, no "-0".
bool IsWholeNumber(const QString& text) {
  const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  const qsizetype digits = text.size() - start;
  if (digits < 1 || digits > 15) return false;
  // "0" passes, while "007" and "-0" stay text because a number would be displayed differently.
  if (text[start] == QLatin1Char('0')) return digits == 1 && start == 0;
  for (qsizetype i = start; i < text.size(); ++i)
    if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return false;
  return true;
}

// A sheet name the format accepts: at most 31 characters, none of []:*?/\, no quote at the ends.
QByteArray SheetName(const QString& caption) {
  QString name;
  // Each forbidden character becomes an underscore, so "Votes 1/2" turns into "Votes 1_2".
  for (QChar c : caption) name += QStringLiteral("[]:*?/\\").contains(c) ? QChar(u'_') : c;
  name = name.trimmed();
  while (name.startsWith(QLatin1Char('\''))) name.remove(0, 1);
  // Cutting by code points rather than QChars keeps a surrogate pair from being split in half. The
  // closing quotes are stripped only afterwards, because the cut itself can leave a quote at the
  // end.
  QList<uint> units = name.toUcs4();
  if (units.size() > 31) units.resize(31);
  name = QString::fromUcs4(reinterpret_cast<const char32_t*>(units.constData()), units.size());
  while (name.endsWith(QLatin1Char('\''))) name.chop(1);
  // May be empty, for instance for a blank caption; WriteXlsx then passes null and the library
  // picks its default sheet name.
  return name.toUtf8();
}

}  // namespace

QString CTableExport::Suffix(ExportFormat format) {
  switch (format) {
    case ExportFormat::Xlsx:
      return QStringLiteral(".xlsx");
    case ExportFormat::Csv:
      return QStringLiteral(".csv");
    case ExportFormat::Pdf:
      return QStringLiteral(".pdf");
  }
  return {};
}

bool CTableExport::Write(ExportFormat format, const QString& path, const ExportTable& table,
                         QString* error) {
  switch (format) {
    case ExportFormat::Xlsx:
      return WriteXlsx(path, table, error);
    case ExportFormat::Csv:
      return WriteCsv(path, table, error);
    case ExportFormat::Pdf:
      return WritePdf(path, table, error);
  }
  return false;
}

double CTableExport::ColumnChars(const ExportTable& table, int column) {
  double chars = TextChars(Cell(table.header, column));
  // The result stays between 6 and 100: a longest text of 10 gives 12, one of 2 gives 6, and one
  // of 120 gives 100.
  for (const QStringList& r : table.rows) chars = std::max(chars, TextChars(Cell(r, column)));
  // A little air around the text, and no column wider than a screen.
  return std::clamp(chars + 2, 6.0, 100.0);
}

// --- Spreadsheet ----------------------------------------------------------------------------

bool CTableExport::WriteXlsx(const QString& path, const ExportTable& table, QString* error) {
  // The workbook is written beside the target and renamed over it at the end, so a failure
  // leaves the old file (or none) rather than half a workbook.
  const QFileInfo target(path);
  // The temporary file sits in the target's own directory so that the final rename stays within
  // one file system. Until auto-removal is switched off, every early return deletes it through
  // this object's destructor.
  QTemporaryFile part(
      target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.xlsx").arg(target.fileName())));
  if (!part.open()) {
    Fail(error, "the file cannot be written");
    return false;
  }
  // Opening was needed only to create the unique name; the library opens the file again by that
  // name.
  part.close();
  const QByteArray partName = QFile::encodeName(part.fileName());
  const XlsxLibrary* x = XlsxLibrary::Get();
  if (x == nullptr) {
    Fail(error, "libxlsxwriter cannot be loaded");
    return false;
  }
  lxw_workbook* book = x->workbookNew(partName.constData());
  if (book == nullptr) {
    Fail(error, "the file cannot be written");
    return false;
  }
  const QByteArray sheetName = SheetName(table.caption);
  lxw_worksheet* sheet =
      x->addWorksheet(book, sheetName.isEmpty() ? nullptr : sheetName.constData());
  // The properties take a non-const char pointer into this array, so it has to be a named variable
  // that lives through the setProperties call.
  QByteArray title = table.caption.toUtf8();
  lxw_doc_properties properties{};
  properties.title = title.data();
  x->setProperties(book, &properties);
  lxw_format* head = x->addFormat(book);
  x->setBold(head);
  x->setAlign(head, LXW_ALIGN_CENTER);
  x->setAlign(head, LXW_ALIGN_VERTICAL_CENTER);
  lxw_format* body = x->addFormat(book);
  x->setAlign(body, LXW_ALIGN_CENTER);
  x->setAlign(body, LXW_ALIGN_VERTICAL_CENTER);

  const int columns = ColumnCount(table);
  // From here on a failure only clears ok, which skips the remaining steps but still reaches
  // close.
  bool ok = sheet != nullptr;
  auto put = [&](lxw_row_t r, int c, const QString& text, lxw_format* format, bool numbers) {
    // An empty text is written as a blank cell so that it still carries the format.
    if (text.isEmpty()) return x->writeBlank(sheet, r, lxw_col_t(c), format) == LXW_NO_ERROR;
    // Only data rows allow numbers; a header such as "2024" stays text.
    if (numbers && IsWholeNumber(text))
      return x->writeNumber(sheet, r, lxw_col_t(c), text.toDouble(), format) == LXW_NO_ERROR;
    const QByteArray utf8 = text.toUtf8();
    return x->writeString(sheet, r, lxw_col_t(c), utf8.constData(), format) == LXW_NO_ERROR;
  };
  for (int c = 0; ok && c < table.header.size(); ++c) ok = put(0, c, table.header[c], head, false);
  for (std::size_t r = 0; ok && r < table.rows.size(); ++r)
    for (int c = 0; ok && c < table.rows[r].size(); ++c)
      ok = put(lxw_row_t(r + 1), c, table.rows[r][c], body, true);
  for (int c = 0; ok && c < columns; ++c)
    ok = x->setColumn(sheet, lxw_col_t(c), lxw_col_t(c), ColumnChars(table, c), nullptr) ==
         LXW_NO_ERROR;
  if (ok && !table.header.isEmpty()) x->freezePanes(sheet, 1, 0);
  // Called after a failure too, because close is what releases the workbook as well as what writes
  // it to the temporary file.
  const lxw_error closed = x->close(book);
  if (!ok || closed != LXW_NO_ERROR) {
    Fail(error, "the workbook cannot be written");
    return false;
  }
  // rename replaces an existing target in one step on POSIX systems, whereas QFile::rename refuses
  // when the target exists.
  if (std::rename(partName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) !=
      0) {
    Fail(error, "the file cannot be written");
    return false;
  }
  part.setAutoRemove(false);  // it is the target now
  return true;
}

// --- CSV ------------------------------------------------------------------------------------

QByteArray CTableExport::CsvText(const ExportTable& table) {
  const int columns = ColumnCount(table);
  QByteArray out;
  auto line = [&](const QStringList& row) {
    for (int c = 0; c < columns; ++c) {
      if (c > 0) out += ',';
      QString field = Cell(row, c);
      // A cell a spreadsheet would run as a formula (a member named "=cmd|...") is kept text.
      if (csvguard::NeedsMark(reinterpret_cast<const char16_t*>(field.constData()),
                              std::size_t(field.size())))
        field.prepend(QChar(csvguard::kMark));
      if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
          field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
      }
      out += field.toUtf8();
    }
    out += "\r\n";
  };
  line(table.header);
  for (const QStringList& r : table.rows) line(r);
  return out;
}

bool CTableExport::WriteCsv(const QString& path, const ExportTable& table, QString* error) {
  const QByteArray text = QByteArray("\xEF\xBB\xBF") + CsvText(table);
  QSaveFile file(path);
  // The conditions run in order, and the target is replaced only by commit. If open or write
  // fails, commit is never reached and the destructor discards what was written.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    Fail(error, "the file cannot be written");
    return false;
  }
  return true;
}

// --- PDF ------------------------------------------------------------------------------------

namespace {

// Sizes in points (the painter works at 72 dpi).
constexpr double kMargin = 36;
constexpr double kCellPad = 3;
constexpr double kMinColumn = 28;
// Seven columns or more turn the page to landscape.
constexpr int kLandscapeBeyond = 6;

// Everything the drawing pass needs, measured once. rowHeights has one entry per table row, and
// pageStarts always begins with 0, so a table without rows still gets one page with its heading
// and header.
struct PdfLayout {
  QRectF page;  // the printable area
  QFont titleFont, metaFont, cellFont, headFont;
  std::vector<double> widths;  // per column
  double headingHeight = 0;
  double headerHeight = 0;
  std::vector<double> rowHeights;
  std::vector<int> pageStarts;  // first row of every page
};

// Measured and drawn with the same flags, so a wrapped cell fits the height laid out for it.
constexpr int kCellFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

// Lets the text wrap within the padded width under a practically unlimited height. An empty cell
// still gets one line's height, and the width never falls below 1, however narrow the column.
double CellHeight(const QFontMetricsF& m, const QString& text, double width) {
  const QRectF r =
      m.boundingRect(QRectF(0, 0, std::max(1.0, width - 2 * kCellPad), 1e6), kCellFlags, text);
  return std::max(r.height(), m.height()) + 2 * kCellPad;
}

// Font metrics of the PDF device (its resolution, not the screen's).
PdfLayout Layout(const ExportTable& table, const QRectF& page, QPaintDevice* device) {
  PdfLayout l;
  l.page = page;
  const int columns = std::max(1, ColumnCount(table));
  l.titleFont = QFont(QStringLiteral("Noto Sans"));
  l.titleFont.setPointSizeF(14);
  l.titleFont.setBold(true);
  l.metaFont = QFont(QStringLiteral("Noto Sans"));
  l.metaFont.setPointSizeF(9);
  l.cellFont = QFont(QStringLiteral("Noto Sans"));
  l.cellFont.setPointSizeF(columns > 12 ? 6.5 : columns > 8 ? 7.5 : 9);
  // Unshaped text keeps "fi" and "ff" as letters: a ligature glyph has no text behind it in the
  // PDF, so a search for "Sofia" would miss it.
  for (QFont* f : {&l.titleFont, &l.metaFont, &l.cellFont})
    f->setStyleStrategy(QFont::PreferNoShaping);
  l.headFont = l.cellFont;
  l.headFont.setBold(true);
  l.headingHeight =
      QFontMetricsF(l.titleFont, device).height() + QFontMetricsF(l.metaFont, device).height() + 10;

  // Columns as wide as their widest line, widened to the page. When they do not fit, each gives up
  // the same share of what it has beyond its longest word, so words stay whole where they can.
  const QFontMetricsF cell(l.cellFont, device), head(l.headFont, device);
  std::vector<double> natural(std::size_t(columns), kMinColumn),
      least(std::size_t(columns), kMinColumn);
  const double cap = page.width() * 0.4;
  auto measure = [&](const QFontMetricsF& m, const QString& text, std::size_t c) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      natural[c] = std::max(natural[c], m.horizontalAdvance(line) + 2 * kCellPad + 1);
      for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        least[c] = std::max(least[c], m.horizontalAdvance(word) + 2 * kCellPad + 1);
    }
  };
  for (int c = 0; c < columns; ++c) {
    const auto i = std::size_t(c);
    measure(head, Cell(table.header, c), i);
    for (const QStringList& r : table.rows) measure(cell, Cell(r, c), i);
    natural[i] = std::min(natural[i], cap);
    least[i] = std::min({least[i], natural[i], page.width() * 0.25});
  }
  double sumNatural = 0, sumLeast = 0;
  for (int c = 0; c < columns; ++c) {
    sumNatural += natural[std::size_t(c)];
    sumLeast += least[std::size_t(c)];
  }
  for (int c = 0; c < columns; ++c) {
    const auto i = std::size_t(c);
    // A narrow table spreads over the page's width.
    double w = natural[i] * page.width() / sumNatural;
    if (sumNatural > page.width()) {
      if (sumLeast >= page.width())
        w = least[i] * page.width() / sumLeast;
      else
        w = least[i] +
            (natural[i] - least[i]) * (page.width() - sumLeast) / (sumNatural - sumLeast);
    }
    l.widths.push_back(w);
  }

  auto rowHeight = [&](const QStringList& row, const QFontMetricsF& m) {
    double h = m.height() + 2 * kCellPad;
    for (int c = 0; c < columns; ++c)
      h = std::max(h, CellHeight(m, Cell(row, c), l.widths[std::size_t(c)]));
    return h;
  };
  l.headerHeight = rowHeight(table.header, head);
  const double footer = QFontMetricsF(l.metaFont, device).height() + 6;
  const double room = page.height() - l.headingHeight - l.headerHeight - footer;
  l.pageStarts.push_back(0);
  double used = 0;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const double h = std::min(rowHeight(table.rows[r], cell), room);  // a giant row is cut
    l.rowHeights.push_back(h);
    if (used + h > room && used > 0) {
      l.pageStarts.push_back(int(r));
      used = 0;
    }
    used += h;
  }
  return l;
}

// Arabic is unreadable unshaped: its cells keep Qt's shaping (and its ligatures).
QFont Shaped(QFont font) {
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

void DrawRow(QPainter& p, const PdfLayout& l, const QStringList& row, double y, double height,
             const QFont& font, bool header) {
  // Right to left (the painter takes the interface's direction) the first column is the
  // rightmost; the texts align to the right by themselves, numbers keep their order.
  const bool rtl = p.layoutDirection() == Qt::RightToLeft;
  double x = rtl ? l.page.right() : l.page.left();
  p.setFont(font);
  for (std::size_t c = 0; c < l.widths.size(); ++c) {
    if (rtl) x -= l.widths[c];
    const QRectF cell(x, y, l.widths[c], height);
    if (header) p.fillRect(cell, QColor(0xED, 0xF0, 0xF5));
    p.setPen(QPen(QColor(0xB8, 0xC0, 0xCC), 0.5));
    p.drawRect(cell);
    p.setPen(QColor(0x1B, 0x22, 0x30));
    p.save();
    p.setClipRect(cell);
    const QString text = Cell(row, int(c));
    p.setFont(bidi::NeedsShaping(text) ? Shaped(font) : font);
    p.drawText(cell.adjusted(kCellPad, kCellPad, -kCellPad, -kCellPad), kCellFlags,
               rtl ? bidi::KeepNumbersLeftToRight(text) : text);
    p.restore();
    if (!rtl) x += l.widths[c];
  }
}

}  // namespace

bool CTableExport::WritePdf(const QString& path, const ExportTable& table, QString* error,
                            int* pages) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    Fail(error, "the file cannot be written");
    return false;
  }
  const bool landscape = ColumnCount(table) > kLandscapeBeyond;
  {
    QPdfWriter pdf(&file);
    pdf.setTitle(table.caption);
    pdf.setCreator(QStringLiteral("ZEL"));
    pdf.setResolution(72);
    pdf.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point));
    QPainter p;
    if (!p.begin(&pdf)) {
      file.cancelWriting();
      Fail(error, "the document cannot be written");
      return false;
    }
    // The page reads in the interface's direction (a painter on a file has none of its own).
    p.setLayoutDirection(QGuiApplication::layoutDirection());
    const QRectF area(QPointF(0, 0), pdf.pageLayout().paintRect(QPageLayout::Point).size());
    const PdfLayout l = Layout(table, area, &pdf);
    const int count = int(l.pageStarts.size());
    QString meta = table.meeting;
    if (!table.date.isEmpty())
      meta += (meta.isEmpty() ? QString() : QStringLiteral("    ")) + table.date;
    for (int page = 0; page < count; ++page) {
      if (page > 0) pdf.newPage();
      double y = area.top();
      p.setPen(QColor(0x1B, 0x22, 0x30));
      p.setFont(bidi::NeedsShaping(table.caption) ? Shaped(l.titleFont) : l.titleFont);
      const double titleH = QFontMetricsF(l.titleFont, &pdf).height();
      p.drawText(QRectF(area.left(), y, area.width(), titleH), Qt::AlignLeft | Qt::AlignVCenter,
                 table.caption);
      y += titleH + 2;
      p.setFont(bidi::NeedsShaping(meta) ? Shaped(l.metaFont) : l.metaFont);
      p.setPen(QColor(0x6B, 0x76, 0x89));
      const double metaH = QFontMetricsF(l.metaFont, &pdf).height();
      p.drawText(QRectF(area.left(), y, area.width(), metaH), Qt::AlignLeft | Qt::AlignVCenter,
                 meta);
      y = area.top() + l.headingHeight;
      DrawRow(p, l, table.header, y, l.headerHeight, l.headFont, true);
      y += l.headerHeight;
      const int end =
          page + 1 < count ? l.pageStarts[std::size_t(page) + 1] : int(table.rows.size());
      for (int r = l.pageStarts[std::size_t(page)]; r < end; ++r) {
        DrawRow(p, l, table.rows[std::size_t(r)], y, l.rowHeights[std::size_t(r)], l.cellFont,
                false);
        y += l.rowHeights[std::size_t(r)];
      }
      p.setFont(l.metaFont);
      p.setPen(QColor(0x6B, 0x76, 0x89));
      p.drawText(QRectF(area.left(), area.bottom() - metaH, area.width(), metaH),
                 Qt::AlignRight | Qt::AlignVCenter,
                 QStringLiteral("%1 / %2").arg(page + 1).arg(count));
    }
    if (!p.end()) {
      file.cancelWriting();
      Fail(error, "the document cannot be written");
      return false;
    }
    if (pages) *pages = count;
  }
  // The text layer names ideographs, not radicals of the same shape: a search finds the names.
  if (!file.commit() || !pdftext::RepairFile(path)) {
    Fail(error, "the file cannot be written");
    return false;
  }
  return true;
}
