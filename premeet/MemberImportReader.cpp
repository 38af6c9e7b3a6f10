#include "premeet/MemberImportReader.h"

#include <csv.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <string>

#include "data/CsvGuard.h"
#include "data/RegularFile.h"

#include "premeet/MemberImportColumns.h"

namespace {

// --- CSV ---------------------------------------------------------------------------------

struct CsvCollector {
  // Fields stay raw bytes until a delimiter is chosen.
  std::vector<std::vector<QByteArray>> rows;
  std::vector<QByteArray> current;
  bool tooMany = false;
};

void OnCsvField(void* s, size_t len, void* data) {
  auto* c = static_cast<CsvCollector*>(data);
  c->current.emplace_back(static_cast<const char*>(s), qsizetype(len));
}

// Called by libcsv at the end of each row. The limit counts the header too, so at most 19999 data
// rows fit; further rows are dropped to bound memory, and ReadCsv refuses the sheet through
// tooMany.
void OnCsvRow(int, void* data) {
  auto* c = static_cast<CsvCollector*>(data);
  if (int(c->rows.size()) >= MemberImportReader::kMaxRows) {
    c->tooMany = true;
    c->current.clear();
    return;
  }
  c->rows.push_back(std::move(c->current));
  // A moved-from vector has no specified content, so it is cleared before the next row's fields
  // arrive.
  c->current.clear();
}

bool ParseCsv(const QByteArray& bytes, unsigned char delimiter, CsvCollector& out, QString* error) {
  csv_parser p{};
  // Strict mode makes misplaced quotes an error, and CSV_STRICT_FINI does the same for a quoted
  // field still open at the end of the input.
  if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    if (error) *error = QStringLiteral("the CSV reader could not start");
    return false;
  }
  csv_set_delim(&p, delimiter);
  const size_t done =
      csv_parse(&p, bytes.constData(), size_t(bytes.size()), OnCsvField, OnCsvRow, &out);
  // csv_parse returns how many bytes it consumed; fewer than given means it stopped at an error.
  bool ok = done == size_t(bytes.size());
  // Also delivers a last row that has no line break after it, so it must run before the rows are
  // used.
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
  for (const QByteArray& h : header)
    known += MemberImportColumns::FromHeader(QString::fromUtf8(h)) >= 0;
  return known;
}

// True as well for a row with no cells, or one made only of delimiters and blanks.
bool RowIsEmpty(const QStringList& row) {
  for (const QString& cell : row)
    if (!cell.trimmed().isEmpty()) return false;
  return true;
}

}  // namespace

bool MemberImportReader::ReadCsv(const QByteArray& input, SheetRows& rows, QString* error) {
  if (!ReadCsvCells(input, rows, error)) return false;
  // The apostrophe our export puts before a cell that looks like a formula comes off again.
  for (QStringList& row : rows)
    for (QString& cell : row)
      if (csvguard::HasMark(reinterpret_cast<const char16_t*>(cell.constData()),
                            std::size_t(cell.size())))
        cell.remove(0, 1);
  return true;
}

bool MemberImportReader::ReadCsvCells(const QByteArray& input, SheetRows& rows, QString* error) {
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
  for (unsigned char delimiter :
       {static_cast<unsigned char>(','), static_cast<unsigned char>(';')}) {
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

namespace {
// The chosen file's bytes: a regular file of at most kMaxBytes.
bool ReadChosenFile(const QString& path, std::string& bytes, QString* error) {
  const RegularFileRead r =
      ReadRegularFile(QFile::encodeName(path).toStdString(), MemberImportReader::kMaxBytes, bytes);
  if (r == RegularFileRead::Ok) return true;
  if (error) *error = QString::fromLatin1(RegularFileReadText(r));
  return false;
}
}  // namespace

bool MemberImportReader::ReadCsvFile(const QString& path, SheetRows& rows, QString* error) {
  std::string bytes;
  if (!ReadChosenFile(path, bytes, error)) return false;
  return ReadCsv(QByteArray(bytes.data(), qsizetype(bytes.size())), rows, error);
}

bool MemberImportReader::ReadXlsxFile(const QString& path, SheetRows& rows, QString* error) {
  rows.clear();
  // The helper reads a private copy of what was read here, never the chosen name itself: a
  // pipe or device put there after the check cannot reach it.
  std::string bytes;
  if (!ReadChosenFile(path, bytes, error)) return false;
  QTemporaryFile copy(QDir::temp().filePath(QStringLiteral("zel-sheet-XXXXXX.xlsx")));
  if (!copy.open() || copy.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
      !copy.flush()) {
    if (error) *error = QStringLiteral("the workbook cannot be copied for reading");
    return false;
  }
  std::string().swap(bytes);
  // QuaZip carries its own copy of minizip under minizip's names, and libxlsxwriter (which this
  // program links for writing workbooks) calls minizip by those names: in one process one of
  // them would run the other's variant. The workbook is read by a helper program of ours,
  // which hands the first sheet back as CSV.
  QString tool = qEnvironmentVariable("ZEL_MEMBER_XLSX_TOOL");
  if (tool.isEmpty()) {
    // Beside the program in a build tree; under <prefix>/libexec/zel when installed.
    const QDir exeDir(QCoreApplication::applicationDirPath());
    tool = exeDir.filePath(QStringLiteral("zel-memberxlsx"));
    const QString installed = exeDir.filePath(QStringLiteral("../libexec/zel/zel-memberxlsx"));
    if (!QFileInfo(tool).isExecutable() && QFileInfo(installed).isExecutable())
      tool = QDir::cleanPath(installed);
  }
  if (!QFileInfo(tool).isExecutable()) {
    if (error) *error = QStringLiteral("the workbook reader %1 is missing").arg(tool);
    return false;
  }
  QProcess reader;
  reader.start(tool, {copy.fileName()});
  if (!reader.waitForStarted(10000)) {
    if (error) *error = QStringLiteral("the workbook reader did not start");
    return false;
  }
  QByteArray csv;
  // Read while it writes, so a large sheet never blocks the helper on a full pipe.
  while (reader.state() != QProcess::NotRunning) {
    if (!reader.waitForReadyRead(30000) && reader.state() != QProcess::NotRunning) {
      reader.kill();
      reader.waitForFinished(5000);
      if (error) *error = QStringLiteral("the workbook reader did not answer");
      return false;
    }
    csv += reader.readAllStandardOutput();
    if (csv.size() > kMaxBytes) {
      reader.kill();
      reader.waitForFinished(5000);
      if (error) *error = QStringLiteral("the sheet is too large");
      return false;
    }
  }
  reader.waitForFinished(5000);
  csv += reader.readAllStandardOutput();
  if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
    const QString reason = QString::fromUtf8(reader.readAllStandardError()).trimmed();
    if (error) *error = reason.isEmpty() ? QStringLiteral("the workbook cannot be read") : reason;
    return false;
  }
  return ReadCsvCells(csv, rows, error);  // the workbook's cells as they are
}

bool MemberImportReader::Read(const QString& path, SheetRows& rows, QString* error) {
  // Only the last ending counts, in any case: list.XLSX is a workbook, list.xlsx.csv is CSV.
  if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
    return ReadXlsxFile(path, rows, error);
  return ReadCsvFile(path, rows, error);
}
