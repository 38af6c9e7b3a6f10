/*
 * Writes the members in use to a spreadsheet file, with their photos as separate image files in a
 * folder beside it. Write first has BuildRows turn the parameter block into rows of text, which
 * also saves the photos, because each row holds the path of its photo. The same rows then go to
 * WriteCsv or WriteXlsx, depending on the suffix of the path. A photo that fails does not stop the
 * export, but it makes the final result false.
 */
#include "premeet/MemberExport.h"

#include <csv.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include "data/CsvGuard.h"
#include "app/XlsxLibrary.h"
#include "data/CPhotoTable.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/MemberImportColumns.h"

// Only the last suffix is dropped: "list.2.xlsx" gives "list.2_photos". A CSV and an XLSX file
// with the same base name share one folder.
QString MemberExport::PhotoFolderName(const QString& sheetPath) {
  return QFileInfo(sheetPath).completeBaseName() + QStringLiteral("_photos");
}

// Returns the header row followed by one row for each number in use, in rising order. Photo files
// are written on the way, so the call changes the disk even if no sheet follows.
std::vector<QStringList> MemberExport::BuildRows(const _tagPar& par, CPhotoTable& photos,
                                                 const QString& sheetPath, const QString& language,
                                                 QString* error) {
  std::vector<QStringList> rows;
  QStringList header;
  for (const MemberColumnInfo& c : MemberImportColumns::All())
    header << MemberImportColumns::Header(c.column, language);
  rows.push_back(header);

  const QDir sheetDir = QFileInfo(sheetPath).absoluteDir();
  const QString photoFolder = PhotoFolderName(sheetPath);
  bool folderMade = false;
  QByteArray bytes;
  for (int n = CPreMtMemberTable::kFirstNumber; n <= CPreMtMemberTable::kLastNumber; ++n) {
    if (!CPreMtMemberTable::InUse(par, n)) continue;
    const _tagUnitMemberProp& m = par.members[n];
    QStringList row;
    for (const MemberColumnInfo& c : MemberImportColumns::All()) {
      switch (c.column) {
        case MemberColumn::Number:
          row << QString::number(n);
          break;
        case MemberColumn::Sex:
          row << MemberImportColumns::SexText(m.sex, language);
          break;
        case MemberColumn::Photo:
          // Keeps the column's place; the path is filled in below once the file has been written.
          row << QString();
          break;
        default:
          row << MemberImportColumns::Text(m, c.column);
          break;
      }
    }
    // The stored picture, when there is one, goes into a file named by its format.
    const std::string picture = CPreMtMemberTable::PictureName(n).toStdString();
    // A member whose photo field is empty exports no picture, even if the table still stores one
    // under that number.
    const int64_t size = MemberText(m.photo).isEmpty() ? -1 : photos.Size(picture);
    if (size > 0) {
      bytes.resize(qsizetype(size));
      if (photos.Read(picture, bytes.data(), std::size_t(size))) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // The format is detected from the stored bytes, which are written unchanged. Unrecognised
        // data still gets a file, with the suffix "bin".
        QByteArray format = QImageReader::imageFormat(&buffer);
        if (format.isEmpty()) format = "bin";
        if (format == "jpeg") format = "jpg";
        // The folder is created only when the first photo needs it, so an export without photos
        // leaves none behind. After a failure the next photo tries again.
        if (!folderMade) folderMade = sheetDir.mkpath(photoFolder);
        const QString relative = photoFolder + QLatin1Char('/') +
                                 QStringLiteral("%1.%2").arg(n).arg(QString::fromLatin1(format));
        QFile out(sheetDir.filePath(relative));
        if (folderMade && out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) {
          // Indexing by the enum value requires MemberImportColumns::All() to list the columns in
          // enum order. For member 5 and "list.csv" the cell becomes "list_photos/5.jpg", relative
          // to the sheet, so both can be moved together.
          row[int(MemberColumn::Photo)] = relative;
        } else if (error && error->isEmpty()) {
          *error = QStringLiteral("the photo of member %1 could not be written").arg(n);
        }
      }
    }
    rows.push_back(row);
  }
  return rows;
}

namespace {
// A cell a spreadsheet would run as a formula gets the apostrophe the import takes off again.
QString GuardedCell(const QString& cell) {
  const auto* units = reinterpret_cast<const char16_t*>(cell.constData());
  return csvguard::NeedsMark(units, std::size_t(cell.size())) ? QChar(csvguard::kMark) + cell
                                                              : cell;
}
}  // namespace

bool MemberExport::WriteCsv(const QString& path, const std::vector<QStringList>& rows,
                            QString* error) {
  QByteArray out("\xEF\xBB\xBF");  // spreadsheet programs take the file as UTF-8 only with it
  QByteArray quoted;
  for (const QStringList& row : rows) {
    for (int i = 0; i < row.size(); ++i) {
      if (i > 0) out += ',';
      const QByteArray field = GuardedCell(row[i]).toUtf8();
      // Room for the worst case, in which every byte is a quote that gets doubled, plus the two
      // enclosing quotes: a field of 3 bytes needs at most 8.
      quoted.resize(field.size() * 2 + 2);
      const size_t n =
          csv_write(quoted.data(), size_t(quoted.size()), field.constData(), size_t(field.size()));
      out.append(quoted.constData(), qsizetype(n));
    }
    out += "\r\n";
  }
  // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as it
  // was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
    if (error) *error = QStringLiteral("the file cannot be written");
    return false;
  }
  return true;
}

bool MemberExport::WriteXlsx(const QString& path, const std::vector<QStringList>& rows,
                             QString* error) {
  const QByteArray file = QFile::encodeName(path);
  // Through its own namespace: QuaZip's minizip would answer libxlsxwriter's zip calls.
  const XlsxLibrary* x = XlsxLibrary::Get();
  if (x == nullptr) {
    if (error) *error = QStringLiteral("libxlsxwriter cannot be loaded");
    return false;
  }
  lxw_workbook* workbook = x->workbookNew(file.constData());
  if (workbook == nullptr) {
    if (error) *error = QStringLiteral("the file cannot be written");
    return false;
  }
  lxw_worksheet* sheet = x->addWorksheet(workbook, nullptr);
  lxw_format* bold = x->addFormat(workbook);
  x->setBold(bold);
  // The first failed cell ends both loops, but the workbook still has to be closed below.
  bool ok = sheet != nullptr;
  for (std::size_t r = 0; ok && r < rows.size(); ++r) {
    for (int c = 0; ok && c < rows[r].size(); ++c) {
      const QString& text = rows[r][c];
      // An empty text writes no cell at all.
      if (text.isEmpty()) continue;
      // Member numbers as numbers, so the sheet sorts them; every other cell as text (leading
      // zeros of telephone numbers and post codes stay).
      if (r > 0 && c == int(MemberColumn::Number))
        ok = x->writeNumber(sheet, lxw_row_t(r), lxw_col_t(c), text.toDouble(), nullptr) ==
             LXW_NO_ERROR;
      else
        ok = x->writeString(sheet, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(),
                            r == 0 ? bold : nullptr) == LXW_NO_ERROR;
    }
  }
  if (ok) x->setColumn(sheet, 0, lxw_col_t(kMemberColumns - 1), 16, nullptr);
  // Closing writes the file and also frees the workbook with its sheet and format, so it runs
  // after an error too, and none of the three may be used afterwards.
  const lxw_error closed = x->close(workbook);
  if (!ok || closed != LXW_NO_ERROR) {
    if (error) *error = QStringLiteral("the workbook cannot be written");
    return false;
  }
  return true;
}

// Any suffix other than xlsx, compared without regard to case, produces CSV.
bool MemberExport::Write(const QString& path, const _tagPar& par, CPhotoTable& photos,
                         const QString& language, QString* error) {
  // Kept apart from error so that a failure of the sheet itself is the one reported.
  QString photoError;
  const std::vector<QStringList> rows = BuildRows(par, photos, path, language, &photoError);
  const bool ok = QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0
                      ? WriteXlsx(path, rows, error)
                      : WriteCsv(path, rows, error);
  // The sheet is complete on disk here although the result is false; the message names the first
  // photo that failed, and its cell is empty.
  if (ok && !photoError.isEmpty()) {
    if (error) *error = photoError;
    return false;
  }
  return ok;
}
