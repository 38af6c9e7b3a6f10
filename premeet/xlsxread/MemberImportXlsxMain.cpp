// zel-memberxlsx: prints the first sheet of an XLSX workbook as CSV (UTF-8, every field quoted,
// "\r\n" rows) on standard output; a workbook it cannot read gives exit code 1 and the reason
// on standard error. The member window runs it to import member sheets (see
// MemberImportReader.cpp for why this is a program of its own).
#include <csv.h>
#include <quazip.h>
#include <quazipfile.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The limit holds for each unpacked entry separately, not for the workbook file or for the sum of
// its entries.
constexpr qint64 kMaxBytes = 64 * 1024 * 1024;  // as the importer's limit
constexpr int kMaxRows = 20000;
// A 0-based index: column 1000 is still kept, and cells beyond it are dropped without failing the
// import.
constexpr int kMaxColumn = 1000;  // far beyond any member column

// --- XLSX --------------------------------------------------------------------------------

bool ReadEntry(QuaZip& zip, const QString& name, QByteArray& out, QString* error,
               bool required = true) {
  // A missing optional entry returns false with no message, so the caller can simply go on without
  // it.
  if (!zip.setCurrentFile(name, QuaZip::csInsensitive)) {
    if (required && error) *error = QStringLiteral("the workbook has no %1").arg(name);
    return false;
  }
  QuaZipFileInfo64 info;
  // The size stated in the archive is tested first, so an entry that admits to being too large is
  // refused before anything is unpacked.
  if (zip.getCurrentFileInfo(&info) && info.uncompressedSize > quint64(kMaxBytes)) {
    if (error) *error = QStringLiteral("%1 is too large").arg(name);
    return false;
  }
  QuaZipFile file(&zip);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("%1 cannot be read").arg(name);
    return false;
  }
  // One byte more than the limit is asked for: an entry longer than its stated size then comes
  // back with kMaxBytes + 1 bytes and fails the size test below, instead of passing as a silently
  // cut file.
  out = file.read(kMaxBytes + 1);
  const bool ok = file.getZipError() == UNZ_OK && out.size() <= kMaxBytes;
  file.close();
  if (!ok && error) *error = QStringLiteral("%1 cannot be read").arg(name);
  return ok;
}

// The text of a <si> or <is> element: every <t> inside it, runs included.
QString ReadStringItem(QXmlStreamReader& xml) {
  QString text;
  // The reader must stand on the opening tag. Its name is copied because the view from name() does
  // not outlive readNext(), and it tells where to stop for <si> and <is> alike.
  const QString end = xml.name().toString();
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("t"))
      text += xml.readElementText();
    else if (xml.isStartElement() && (xml.name() == QLatin1String("rPh")))
      xml.skipCurrentElement();  // phonetic hints
    else if (xml.isEndElement() && xml.name() == end)
      break;
  }
  return text;
}

// Cells refer to these strings by position, so an item without text is still added; skipping it
// would shift every later index.
QStringList ReadSharedStrings(const QByteArray& bytes) {
  QStringList strings;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("si")) strings << ReadStringItem(xml);
  }
  return strings;
}

// "BC12" → column 54 (0-based); -1 for a reference without letters.
int ColumnOf(QStringView ref) {
  // The letters are digits 1 to 26 with no zero: B is 2 and C is 3, so "BC" gives 2 * 26 + 3 = 55,
  // less 1 for the 0-based index. A fourth letter ends the loop with -1, which also keeps the sum
  // far from overflowing.
  int col = 0, letters = 0;
  for (QChar ch : ref) {
    if (!ch.isLetter()) break;
    col = col * 26 + (ch.toUpper().unicode() - 'A' + 1);
    if (++letters > 3) return -1;
  }
  return letters == 0 ? -1 : col - 1;
}

// A number cell as a person reads it: integers without ".0".
QString NumberText(const QString& v) {
  bool ok = false;
  const double d = v.toDouble(&ok);
  // Below 1e15 a double holds every integer exactly, so the cast loses nothing: "12.0" becomes
  // "12" and "1.5E3" becomes "1500". Fractions, larger numbers and text that is no number stay as
  // written.
  if (ok && std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15)
    return QString::number(qint64(d));
  return v;
}

// The sheet file of the first sheet: workbook order, through the workbook's relationships.
QString FirstSheetPath(QuaZip& zip, QString* error) {
  QByteArray workbook, rels;
  if (!ReadEntry(zip, QStringLiteral("xl/workbook.xml"), workbook, error)) return {};
  QString relId;
  QXmlStreamReader wb(workbook);
  while (!wb.atEnd() && relId.isEmpty()) {
    wb.readNext();
    // name() leaves out the namespace prefix, so this finds "r:id" under any prefix, while
    // "sheetId" does not match. The first id found ends the outer loop.
    if (wb.isStartElement() && wb.name() == QLatin1String("sheet"))
      for (const QXmlStreamAttribute& a : wb.attributes())
        if (a.name() == QLatin1String("id")) relId = a.value().toString();
  }
  if (relId.isEmpty()) {
    if (error) *error = QStringLiteral("the workbook has no sheet");
    return {};
  }
  if (!ReadEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), rels, error)) return {};
  QXmlStreamReader rx(rels);
  while (!rx.atEnd()) {
    rx.readNext();
    if (rx.isStartElement() && rx.name() == QLatin1String("Relationship") &&
        rx.attributes().value(QLatin1String("Id")) == relId) {
      QString target = rx.attributes().value(QLatin1String("Target")).toString();
      // Entry names in the archive have no leading slash, so "/xl/worksheets/sheet1.xml" loses its
      // own; a relative "worksheets/sheet1.xml" counts from the xl folder.
      if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
      return QStringLiteral("xl/") + target;
    }
  }
  if (error) *error = QStringLiteral("the workbook's first sheet is missing");
  return {};
}

bool RowIsEmpty(const QStringList& row) {
  for (const QString& cell : row)
    if (!cell.trimmed().isEmpty()) return false;
  return true;
}

// On failure `rows` may already hold part of the sheet, so callers must use it only after true.
bool ReadXlsxFile(const QString& path, std::vector<QStringList>& rows, QString* error) {
  rows.clear();
  QuaZip zip(path);
  if (!zip.open(QuaZip::mdUnzip)) {
    if (error) *error = QStringLiteral("the file is not an XLSX workbook");
    return false;
  }
  const QString sheetPath = FirstSheetPath(zip, error);
  if (sheetPath.isEmpty()) return false;
  QStringList shared;
  QByteArray bytes;
  // Workbooks holding only numbers or inline strings may lack this entry, so its absence is no
  // error.
  if (ReadEntry(zip, QStringLiteral("xl/sharedStrings.xml"), bytes, nullptr, false))
    shared = ReadSharedStrings(bytes);
  if (!ReadEntry(zip, sheetPath, bytes, error)) return false;

  QXmlStreamReader xml(bytes);
  QStringList row;
  bool inRow = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
      row.clear();
      inRow = true;
    } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
      inRow = false;
      // Blank rows are dropped and do not count towards the limit, so row numbers in the CSV can
      // differ from those in the sheet.
      if (RowIsEmpty(row)) continue;
      if (int(rows.size()) >= kMaxRows) {
        if (error) *error = QStringLiteral("the sheet has more than %1 rows").arg(kMaxRows);
        return false;
      }
      rows.push_back(row);
    } else if (inRow && xml.isStartElement() && xml.name() == QLatin1String("c")) {
      const QXmlStreamAttributes attrs = xml.attributes();
      const QString type = attrs.value(QLatin1String("t")).toString();
      int col = ColumnOf(attrs.value(QLatin1String("r")));
      // A cell without a usable reference follows the last one stored: after A and C the row has
      // three fields, so it lands in column D.
      if (col < 0) col = int(row.size());
      QString value;
      bool isInline = false;
      // Reads up to the closing </c>, so the outer loop continues behind the cell whatever it
      // contained.
      while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("v"))
          value = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
          value = ReadStringItem(xml);
          isInline = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c"))
          break;
      }
      QString text;
      // The value is an index into the shared strings; one that is no number or out of range gives
      // an empty field.
      if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = value.toInt(&ok);
        text = ok && i >= 0 && i < shared.size() ? shared[i] : QString();
      } else if (type == QLatin1String("inlineStr") || isInline || type == QLatin1String("str")) {
        text = value;
      } else if (type == QLatin1String("b")) {
        text = value;
      } else if (type == QLatin1String("e")) {
        text.clear();  // an error value is no member data
      } else {
        text = NumberText(value);
      }
      if (col > kMaxColumn) continue;
      while (row.size() <= col) row << QString();
      // The row was padded up to this column first, so cells in A and C alone give three fields
      // with an empty one between.
      row[col] = text;
    }
  }
  // atEnd() is also true after a parse error, so only this test tells a complete sheet from a
  // broken one.
  if (xml.hasError()) {
    if (error)
      *error = QStringLiteral("the sheet is not well-formed XML (%1)").arg(xml.errorString());
    return false;
  }
  return true;
}

void WriteCsv(const std::vector<QStringList>& rows) {
  QByteArray out, quoted;
  for (const QStringList& row : rows) {
    for (int i = 0; i < row.size(); ++i) {
      if (i > 0) out += ',';
      const QByteArray field = row[i].toUtf8();
      // The worst case is a field made of quotes: each is doubled and two more enclose the field.
      // The three bytes a"b get room for eight and use six, and only those n bytes are appended.
      quoted.resize(field.size() * 2 + 2);
      const size_t n =
          csv_write(quoted.data(), size_t(quoted.size()), field.constData(), size_t(field.size()));
      out.append(quoted.constData(), qsizetype(n));
    }
    out += "\r\n";
  }
  std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: zel-memberxlsx <workbook.xlsx>\n");
    return 2;
  }
  std::vector<QStringList> rows;
  QString error;
  if (!ReadXlsxFile(args[1], rows, &error)) {
    std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    return 1;
  }
  // Output starts only after the whole sheet was read, so a failed import leaves standard output
  // empty.
  WriteCsv(rows);
  return 0;
}
