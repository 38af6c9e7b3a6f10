#include "premeet/MemberImportReader.h"

#include <csv.h>
#include <quazip.h>
#include <quazipfile.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>

#include "premeet/MemberImportColumns.h"

namespace {

// --- CSV ---------------------------------------------------------------------------------

struct CsvCollector {
  std::vector<std::vector<QByteArray>> rows;
  std::vector<QByteArray> current;
  bool tooMany = false;
};

void OnCsvField(void* s, size_t len, void* data) {
  auto* c = static_cast<CsvCollector*>(data);
  c->current.emplace_back(static_cast<const char*>(s), qsizetype(len));
}

void OnCsvRow(int, void* data) {
  auto* c = static_cast<CsvCollector*>(data);
  if (int(c->rows.size()) >= MemberImportReader::kMaxRows) {
    c->tooMany = true;
    c->current.clear();
    return;
  }
  c->rows.push_back(std::move(c->current));
  c->current.clear();
}

bool ParseCsv(const QByteArray& bytes, unsigned char delimiter, CsvCollector& out, QString* error) {
  csv_parser p{};
  if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    if (error) *error = QStringLiteral("the CSV reader could not start");
    return false;
  }
  csv_set_delim(&p, delimiter);
  const size_t done = csv_parse(&p, bytes.constData(), size_t(bytes.size()), OnCsvField, OnCsvRow, &out);
  bool ok = done == size_t(bytes.size());
  if (ok) ok = csv_fini(&p, OnCsvField, OnCsvRow, &out) == 0;
  if (!ok && error) {
    // Count the line where parsing stopped so the operator finds the broken quote.
    const int line = int(bytes.left(qsizetype(done)).count('\n')) + 1;
    *error = QStringLiteral("the CSV file is malformed near line %1 (%2)")
                 .arg(line)
                 .arg(QString::fromLatin1(csv_strerror(csv_error(&p))));
  }
  csv_free(&p);
  return ok;
}

int KnownHeaders(const std::vector<QByteArray>& header) {
  int known = 0;
  for (const QByteArray& h : header) known += MemberImportColumns::FromHeader(QString::fromUtf8(h)) >= 0;
  return known;
}

bool RowIsEmpty(const QStringList& row) {
  for (const QString& cell : row)
    if (!cell.trimmed().isEmpty()) return false;
  return true;
}

// --- XLSX --------------------------------------------------------------------------------

bool ReadEntry(QuaZip& zip, const QString& name, QByteArray& out, QString* error, bool required = true) {
  if (!zip.setCurrentFile(name, QuaZip::csInsensitive)) {
    if (required && error) *error = QStringLiteral("the workbook has no %1").arg(name);
    return false;
  }
  QuaZipFileInfo64 info;
  if (zip.getCurrentFileInfo(&info) && info.uncompressedSize > quint64(MemberImportReader::kMaxBytes)) {
    if (error) *error = QStringLiteral("%1 is too large").arg(name);
    return false;
  }
  QuaZipFile file(&zip);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("%1 cannot be read").arg(name);
    return false;
  }
  out = file.read(MemberImportReader::kMaxBytes + 1);
  const bool ok = file.getZipError() == UNZ_OK && out.size() <= MemberImportReader::kMaxBytes;
  file.close();
  if (!ok && error) *error = QStringLiteral("%1 cannot be read").arg(name);
  return ok;
}

// The text of a <si> or <is> element: every <t> inside it, runs included.
QString ReadStringItem(QXmlStreamReader& xml) {
  QString text;
  const QString end = xml.name().toString();
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("t")) text += xml.readElementText();
    else if (xml.isStartElement() && (xml.name() == QLatin1String("rPh"))) xml.skipCurrentElement();  // phonetic hints
    else if (xml.isEndElement() && xml.name() == end) break;
  }
  return text;
}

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
  if (ok && std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15) return QString::number(qint64(d));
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
      if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
      return QStringLiteral("xl/") + target;
    }
  }
  if (error) *error = QStringLiteral("the workbook's first sheet is missing");
  return {};
}

}  // namespace

bool MemberImportReader::ReadCsv(const QByteArray& input, SheetRows& rows, QString* error) {
  rows.clear();
  QByteArray bytes = input;
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  {
    QStringDecoder check(QStringDecoder::Utf8);
    (void)QString(check(bytes));
    if (check.hasError()) {
      if (error) *error = QStringLiteral("the CSV file is not UTF-8 text");
      return false;
    }
  }
  // Comma or semicolon: the one whose header row names more of our columns (then the one that
  // splits the header into more fields).
  CsvCollector best;
  int bestKnown = -1;
  size_t bestFields = 0;
  QString firstError;
  for (unsigned char delimiter : {(unsigned char)',', (unsigned char)';'}) {
    CsvCollector c;
    QString err;
    if (!ParseCsv(bytes, delimiter, c, &err)) {
      if (firstError.isEmpty()) firstError = err;
      continue;
    }
    const int known = c.rows.empty() ? 0 : KnownHeaders(c.rows.front());
    const size_t fields = c.rows.empty() ? 0 : c.rows.front().size();
    if (known > bestKnown || (known == bestKnown && fields > bestFields)) {
      bestKnown = known;
      bestFields = fields;
      best = std::move(c);
    }
  }
  if (bestKnown < 0) {
    if (error) *error = firstError;
    return false;
  }
  if (best.tooMany) {
    if (error) *error = QStringLiteral("the sheet has more than %1 rows").arg(kMaxRows);
    return false;
  }
  for (const auto& raw : best.rows) {
    QStringList row;
    for (const QByteArray& cell : raw) row << QString::fromUtf8(cell);
    if (!RowIsEmpty(row)) rows.push_back(std::move(row));
  }
  return true;
}

bool MemberImportReader::ReadCsvFile(const QString& path, SheetRows& rows, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("the file cannot be opened");
    return false;
  }
  if (f.size() > kMaxBytes) {
    if (error) *error = QStringLiteral("the file is too large");
    return false;
  }
  return ReadCsv(f.readAll(), rows, error);
}

bool MemberImportReader::ReadXlsxFile(const QString& path, SheetRows& rows, QString* error) {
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
  if (ReadEntry(zip, QStringLiteral("xl/sharedStrings.xml"), bytes, nullptr, false)) shared = ReadSharedStrings(bytes);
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
      if (col < 0) col = int(row.size());
      QString value;
      bool isInline = false;
      while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("v")) value = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("is")) { value = ReadStringItem(xml); isInline = true; }
        else if (xml.isEndElement() && xml.name() == QLatin1String("c")) break;
      }
      QString text;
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
      if (col > 1000) continue;  // far beyond any member column
      while (row.size() <= col) row << QString();
      row[col] = text;
    }
  }
  if (xml.hasError()) {
    if (error) *error = QStringLiteral("the sheet is not well-formed XML (%1)").arg(xml.errorString());
    return false;
  }
  return true;
}

bool MemberImportReader::Read(const QString& path, SheetRows& rows, QString* error) {
  if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
    return ReadXlsxFile(path, rows, error);
  return ReadCsvFile(path, rows, error);
}
