/*
 * Lays the minutes' blocks out in a QTextDocument and saves that as an .odt file that takes the
 * target's place only once it is complete. Build passes the blocks in order to one Writer, whose
 * cursor goes back to the end of the text after every table. Each inserted table also adds an
 * entry to the tables list, so the entries stand in the order of the document's tables. Write then
 * has Qt write a temporary file, closes it, has COdtPackage finish it with that list, and renames
 * it.
 */
#include "report/CMinutesOdt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <cstdio>
#include <numeric>

#include "report/COdtPackage.h"

namespace {

using Kind = MinutesBlock::Kind;

const QColor kInk(0x1B, 0x22, 0x30);
const QColor kMuted(0x5A, 0x64, 0x75);
const QColor kAccent(0x2F, 0x6F, 0xED);
const QColor kHeaderFill(0xED, 0xF0, 0xF5);
const QColor kRule(0xB8, 0xC0, 0xCC);

QTextCharFormat Chars(double points, bool bold, QColor colour = kInk) {
  QTextCharFormat f;
  f.setFontFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK SC")});
  f.setFontPointSize(points);
  f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  f.setForeground(colour);
  return f;
}

QTextBlockFormat Paragraph(double before, double after, Qt::Alignment align = {}) {
  QTextBlockFormat f;
  f.setTopMargin(before);
  f.setBottomMargin(after);
  if (align) f.setAlignment(align);
  return f;
}

class Writer {
 public:
  Writer(QTextDocument& doc, std::vector<COdtPackage::Table>& tables)
      : doc_(doc), cursor_(&doc), tables_(tables) {}

  void Block(const MinutesBlock& b) {
    switch (b.kind) {
      case Kind::Title:
        Text(b.text, Paragraph(0, 6, Qt::AlignHCenter), Chars(19, true));
        break;
      case Kind::Heading:
        Text(b.text, Paragraph(14, 4), Chars(14, true, kAccent));
        break;
      case Kind::Subheading:
        Text(b.text, Paragraph(10, 3), Chars(11.5, true));
        break;
      case Kind::Minor:
        Text(b.text, Paragraph(7, 2), Chars(10, true));
        break;
      case Kind::Text:
        Text(b.text, Paragraph(2, 4), Chars(9.5, b.emphasis));
        break;
      case Kind::Note:
        Text(b.text, Paragraph(2, 4), Chars(9.5, false, kMuted));
        break;
      case Kind::Fields:
        Fields(b);
        break;
      case Kind::Table:
        Table(b);
        break;
      case Kind::Signatures:
        Signatures(b);
        break;
    }
  }

 private:
  void Text(const QString& text, const QTextBlockFormat& block, const QTextCharFormat& chars) {
    // An empty QTextDocument already holds one block. The first text takes it over; inserting
    // another would leave an empty paragraph above it.
    if (first_) {
      cursor_.setBlockFormat(block);
      cursor_.setCharFormat(chars);
      first_ = false;
    } else {
      cursor_.insertBlock(block, chars);
    }
    cursor_.insertText(text, chars);
  }

  // A table at the cursor; the cursor goes on after it.
  QTextTable* NewTable(int rows, int columns, const std::vector<double>& weights, bool border,
                       bool header) {
    first_ = false;
    QTextTableFormat f;
    f.setBorder(border ? 0.5 : 0);
    f.setBorderStyle(border ? QTextFrameFormat::BorderStyle_Solid
                            : QTextFrameFormat::BorderStyle_None);
    f.setBorderBrush(kRule);
    f.setCellPadding(3);
    f.setCellSpacing(0);
    f.setBorderCollapse(true);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    f.setTopMargin(2);
    f.setBottomMargin(6);
    std::vector<double> w = weights;
    // Missing weights count as 1 and surplus ones are dropped. Weights 1.0 and 2.8 sum to 3.8,
    // which gives columns of about 26.3 and 73.7 percent; an empty list gives equal columns.
    w.resize(std::size_t(columns), 1.0);
    const double sum = std::accumulate(w.begin(), w.end(), 0.0);
    QList<QTextLength> widths;
    for (double x : w) widths << QTextLength(QTextLength::PercentageLength, 100 * x / sum);
    f.setColumnWidthConstraints(widths);
    if (header) f.setHeaderRowCount(1);
    QTextTable* t = cursor_.insertTable(rows, columns, f);
    std::vector<double> relative;
    for (double x : w) relative.push_back(x / sum);
    // The package gets the same shares as fractions of 1, not as percentages, and whether the
    // first row is a header.
    tables_.push_back({header, relative});
    return t;
  }

  // Writes into a cell that is still empty. The paragraph margins are zero, so the distance to the
  // border comes from the table's padding; a fill is added to the cell's existing format.
  void Cell(QTextTable* t, int row, int column, const QString& text, const QTextCharFormat& chars,
            const QColor* fill = nullptr) {
    QTextTableCell cell = t->cellAt(row, column);
    if (fill) {
      QTextTableCellFormat f = cell.format().toTableCellFormat();
      f.setBackground(*fill);
      cell.setFormat(f);
    }
    QTextCursor c = cell.firstCursorPosition();
    c.setBlockFormat(Paragraph(0, 0));
    c.insertText(text, chars);
  }

  // insertTable leaves the cursor inside the table, so without this step the next block would land
  // in the first cell.
  void After() { cursor_.movePosition(QTextCursor::End); }

  void Fields(const MinutesBlock& b) {
    if (b.fields.empty()) return;
    QTextTable* t = NewTable(int(b.fields.size()), 2, {1.0, 2.8}, false, false);
    const QTextCharFormat label = Chars(9.5, true), value = Chars(9.5, false);
    for (int r = 0; r < int(b.fields.size()); ++r) {
      Cell(t, r, 0, b.fields[std::size_t(r)].first, label);
      Cell(t, r, 1, b.fields[std::size_t(r)].second, value);
    }
    After();
  }

  void Table(const MinutesBlock& b) {
    // The header sets the number of columns, at least one. Shorter rows are filled up with empty
    // cells and cells beyond the header are left out. Body row r goes to table row r + 1, below
    // the header.
    const int columns = int(std::max<qsizetype>(1, b.header.size()));
    QTextTable* t = NewTable(int(b.rows.size()) + 1, columns, b.weights, true, true);
    const QTextCharFormat head = Chars(8.5, true), cell = Chars(8.5, false);
    for (int c = 0; c < columns; ++c) Cell(t, 0, c, b.header.value(c), head, &kHeaderFill);
    for (int r = 0; r < int(b.rows.size()); ++r)
      for (int c = 0; c < columns; ++c) Cell(t, r + 1, c, b.rows[std::size_t(r)].value(c), cell);
    After();
  }

  void Signatures(const MinutesBlock& b) {
    if (b.fields.empty()) return;
    Text(QString(), Paragraph(18, 0), Chars(9.5, false));
    const int n = int(b.fields.size());
    // One column for each field and no weights, so all are equally wide. The two line feeds below
    // leave room to sign above the line, and the same caption from b.text goes under each.
    QTextTable* t = NewTable(4, n, {}, false, false);
    for (int i = 0; i < n; ++i) {
      Cell(t, 0, i, b.fields[std::size_t(i)].first, Chars(9.5, true));
      Cell(t, 1, i, b.fields[std::size_t(i)].second, Chars(9.5, false));
      Cell(t, 2, i, QStringLiteral("\n\n________________________"), Chars(9.5, false));
      Cell(t, 3, i, b.text, Chars(8, false, kMuted));
    }
    After();
  }

  QTextDocument& doc_;
  QTextCursor cursor_;
  std::vector<COdtPackage::Table>& tables_;
  bool first_ = true;
};

}  // namespace

void CMinutesOdt::Build(const MinutesDocument& minutes, Qt::LayoutDirection direction,
                        QTextDocument& doc, std::vector<COdtPackage::Table>& tables) {
  doc.clear();
  tables.clear();
  QTextOption option = doc.defaultTextOption();
  option.setTextDirection(direction);
  doc.setDefaultTextOption(option);
  doc.setMetaInformation(QTextDocument::DocumentTitle, minutes.title);
  Writer writer(doc, tables);
  for (const MinutesBlock& b : minutes.blocks) writer.Block(b);
}

bool CMinutesOdt::Write(const MinutesDocument& minutes, Qt::LayoutDirection direction,
                        const QString& path, QString* error) {
  QTextDocument doc;
  std::vector<COdtPackage::Table> tables;
  Build(minutes, direction, doc, tables);
  // Written beside the target, finished there and renamed over it.
  const QFileInfo target(path);
  // In the target's own folder, so that the rename stays within one file system. For "a.odt" the
  // name is ".a.odt.", six random characters and ".odt".
  QTemporaryFile part(
      target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.odt").arg(target.fileName())));
  if (!part.open()) {
    if (error) *error = QStringLiteral("the file cannot be written");
    return false;
  }
  {
    QTextDocumentWriter writer(&part, "odf");
    if (!writer.write(&doc)) {
      if (error) *error = QStringLiteral("the document cannot be written");
      return false;
    }
  }
  // Flushes what is still buffered, since Finish gets the file by its name and not through this
  // object.
  part.close();
  COdtPackage::Page page;
  page.footer = minutes.running;
  page.direction = direction;
  if (!COdtPackage::Finish(part.fileName(), tables, page, error)) return false;
  if (std::rename(QFile::encodeName(part.fileName()).constData(),
                  QFile::encodeName(path).constData()) != 0) {
    if (error) *error = QStringLiteral("the file cannot be written");
    return false;
  }
  // Only after the rename: on the earlier returns automatic removal is still on, so an unfinished
  // part is deleted with the object.
  part.setAutoRemove(false);
  return true;
}
