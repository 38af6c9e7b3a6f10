#pragma once
// The programs people open exports with, run from the tests: LibreOffice headless (each run
// with a profile of its own, so parallel tests do not clash) and poppler's PDF tools.
#include <QString>
#include <QStringList>
#include <vector>

namespace office {

// Whether the program is on the path.
bool Has(const QString& program);
// Runs a program; its standard output, or a null array when it failed or took over 120 s.
QByteArray Run(const QString& program, const QStringList& args);
// LibreOffice converts the file to CSV (UTF-8, comma, quoted texts); the rows of its cells.
// A CSV input is read as UTF-8 with commas.
std::vector<QStringList> SheetCells(const QString& file, QString* why = nullptr);
// Parses CSV text (RFC 4180 quoting).
std::vector<QStringList> ParseCsv(const QString& text);
// pdfinfo's page count, -1 when it cannot read the file.
int PdfPages(const QString& file);
// pdftotext of one page (1-based).
QString PdfPageText(const QString& file, int page);

}  // namespace office
