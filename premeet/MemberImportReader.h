#pragma once
// Reads a member sheet into rows of texts: CSV (UTF-8 with or without a byte order mark, comma
// or semicolon, quoted fields with commas and line breaks) through libcsv, and the first sheet
// of an XLSX workbook (QuaZip and QXmlStreamReader, in the helper program zel-memberxlsx).
// The first row is the header.
#include <QString>
#include <QStringList>
#include <vector>

using SheetRows = std::vector<QStringList>;

class MemberImportReader {
 public:
  // Sheets larger than this are refused rather than read into memory (a zip entry may claim
  // any size).
  static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
  static constexpr int kMaxRows = 20000;

  // By the file's ending (".xlsx" is a workbook, anything else CSV). False with a short English
  // reason in *error when the file cannot be read.
  static bool Read(const QString& path, SheetRows& rows, QString* error);
  // A CSV file's cells, with the formula guard of our export taken off (data/CsvGuard.h).
  static bool ReadCsv(const QByteArray& bytes, SheetRows& rows, QString* error);
  // The cells exactly as the CSV text has them (the workbook helper's output).
  static bool ReadCsvCells(const QByteArray& bytes, SheetRows& rows, QString* error);
  static bool ReadCsvFile(const QString& path, SheetRows& rows, QString* error);
  static bool ReadXlsxFile(const QString& path, SheetRows& rows, QString* error);
};
