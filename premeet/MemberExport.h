#pragma once
// Writes the member list as a sheet that imports back unchanged: CSV (UTF-8 with a byte order
// mark, comma, every field quoted) or XLSX (libxlsxwriter), with the import's headers in the
// program's language. Stored photos are written beside the sheet into "<sheet name>_photos/"
// and named in the photo column relative to the sheet.
#include <QString>
#include <QStringList>
#include <vector>

#include "data/MeetRecords.h"

class CPhotoTable;

class MemberExport {
 public:
  // The header row and one row per member in use, in number order. Stored photos are written
  // into the photo folder beside sheetPath; a photo that cannot be written leaves its cell empty
  // and sets *error.
  static std::vector<QStringList> BuildRows(const _tagPar& par, CPhotoTable& photos,
                                            const QString& sheetPath, const QString& language,
                                            QString* error);
  // By the file's ending: ".xlsx" writes a workbook, anything else CSV.
  static bool Write(const QString& path, const _tagPar& par, CPhotoTable& photos,
                    const QString& language, QString* error);
  static bool WriteCsv(const QString& path, const std::vector<QStringList>& rows, QString* error);
  static bool WriteXlsx(const QString& path, const std::vector<QStringList>& rows, QString* error);
  // The folder the photos of a sheet go to, relative to the sheet's folder.
  static QString PhotoFolderName(const QString& sheetPath);
};
