#pragma once
// Writes a table of texts (a header row and data rows) to a file: a spreadsheet (.xlsx), CSV
// (UTF-8 with a byte order mark, so spreadsheet programs read Chinese correctly) or a printable
// PDF. No window is involved: any page that shows a list hands its texts over.
#include <QString>
#include <QStringList>
#include <vector>

enum class ExportFormat { Xlsx, Csv, Pdf };

struct ExportTable {
  QString caption;  // sheet name and PDF heading
  QString meeting;  // PDF heading, under the caption (may be empty)
  QString date;     // PDF heading, beside the meeting (may be empty)
  QStringList header;
  std::vector<QStringList> rows;  // a short row leaves its last cells empty
};

class CTableExport {
 public:
  // ".xlsx", ".csv", ".pdf".
  static QString Suffix(ExportFormat format);
  // False with a short English reason when the file cannot be written; a failed write leaves
  // no half file behind.
  static bool Write(ExportFormat format, const QString& path, const ExportTable& table,
                    QString* error = nullptr);

  // Header row bold and centred, every cell centred, columns as wide as their longest text.
  // Whole numbers become numbers (so they sort), every other text stays text.
  static bool WriteXlsx(const QString& path, const ExportTable& table, QString* error = nullptr);
  // Comma separated, CRLF, fields quoted when they hold a comma, a quote or a line break.
  static bool WriteCsv(const QString& path, const ExportTable& table, QString* error = nullptr);
  // A4 (landscape beyond six columns): the heading and the header row on every page, long cells
  // wrapped, "n / m" at the foot. pages: the page count written.
  static bool WritePdf(const QString& path, const ExportTable& table, QString* error = nullptr,
                       int* pages = nullptr);

  // The width of a spreadsheet column in characters for its texts (wide characters count two).
  static double ColumnChars(const ExportTable& table, int column);
  // The CSV text itself (without the byte order mark).
  static QByteArray CsvText(const ExportTable& table);
};
