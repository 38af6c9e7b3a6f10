/*
 * Runs outside programs and turns their output into values the tests can compare. Run is the base
 * of the converters: it gives a null array on failure, and each caller maps that to its own
 * result, an empty list, -1 or an empty string. SheetCells has soffice write a CSV into a
 * temporary folder and passes the text to ParseCsv, which can also be called alone. No state is
 * kept between calls.
 */
#include "OfficeTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace office {

bool Has(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

QByteArray Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // waitForFinished also returns false when the program could not be started, so a missing
  // program, a timeout, a crash and a non-zero exit code all end in the null result.
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  QByteArray out = p.readAllStandardOutput();
  // A program may succeed without printing a word. The empty but non-null array keeps that apart
  // from failure, which callers test with isNull().
  if (out.isNull()) out = QByteArray("");
  return out;
}

// Walks the text once, one character at a time. For example, the text a,"b""c" followed by CR LF
// gives one row with the cells a and b"c. Commas and line ends inside quotes are kept as text, and
// a quote left open runs to the end of the text.
std::vector<QStringList> ParseCsv(const QString& text) {
  std::vector<QStringList> rows;
  QStringList row;
  QString field;
  // "any" says that the current row has begun. It is cleared at each line end, so a final line end
  // adds no empty row, while a last line without one is still kept.
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    any = true;
    if (quoted) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
          field += c;
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      row << field;
      field.clear();
    } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
      row << field;
      field.clear();
      rows.push_back(row);
      row.clear();
      any = false;
    } else {
      field += c;
    }
  }
  if (any) {
    row << field;
    rows.push_back(row);
  }
  return rows;
}

std::vector<QStringList> SheetCells(const QString& file, QString* why) {
  // Both temporary folders are removed when the function returns, so the converted file has to be
  // read before that.
  QTemporaryDir profile(QDir::temp().filePath(QStringLiteral("zel-lo-XXXXXX")));
  QTemporaryDir out;
  QStringList args{QStringLiteral("-env:UserInstallation=%1")
                       .arg(QUrl::fromLocalFile(profile.path()).toString()),
                   QStringLiteral("--headless"), QStringLiteral("--norestore")};
  if (QFileInfo(file).suffix() == QLatin1String("csv"))
    args << QStringLiteral("--infilter=CSV:44,34,76,1");
  // Comma, double quote, UTF-8, from line 1; every text cell quoted.
  args << QStringLiteral("--convert-to")
       << QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true")
       << QStringLiteral("--outdir") << out.path() << file;
  if (Run(QStringLiteral("soffice"), args).isNull()) {
    if (why) *why = QStringLiteral("soffice failed");
    return {};
  }
  // completeBaseName drops just the last suffix: a.b.xlsx is looked for as a.b.csv.
  const QString converted =
      QDir(out.path()).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".csv"));
  QFile f(converted);
  // A zero exit code alone does not prove that a file was written, so this case has its own reason
  // text.
  if (!f.open(QIODevice::ReadOnly)) {
    if (why) *why = QStringLiteral("no converted file");
    return {};
  }
  QByteArray bytes = f.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  return ParseCsv(QString::fromUtf8(bytes));
}

int PdfPages(const QString& file) {
  const QByteArray info = Run(QStringLiteral("pdfinfo"), {file});
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info));
  // A failed run leaves an empty text, which has no match and so gives -1.
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The same number as first and last page limits the output to one page, and the final "-" sends it
// to standard output, where Run collects it.
QString PdfPageText(const QString& file, int page) {
  return QString::fromUtf8(
      Run(QStringLiteral("pdftotext"),
          {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
           QStringLiteral("-layout"), file, QStringLiteral("-")}));
}

}  // namespace office
