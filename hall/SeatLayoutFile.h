#pragma once
// Seat layout files ("*.mtseat"): a hall carried to another installation as a small database
// of three tables: Back (the hall size, one row), UnitProp (the 512 seat records in address
// order) and Bmp (the pictures the layout names, under their names as stored in the seats); a
// hall with interpreter seats adds InterpUnitProp (one record per seat, nInx its address).
//
// The file is a plain, unencrypted SQLite database: it must open on an installation whose
// database password is another one, so it is written without a key. It holds no secrets (a
// layout and its pictures).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <vector>

#include "data/MeetRecords.h"

struct SeatLayoutPicture {
  bool background = false;
  QString name;  // as the layout names it: the full path on the machine that exported it
  QByteArray bytes;
};

struct SeatLayoutData {
  int width = 0;
  int height = 0;
  std::vector<_tagSeatProp> seats;         // kMaxUnitAddress records: seats[k] is address k + 1's
  std::vector<_tagSeatProp> interpreters;  // placed interpreter seats, addresses 513..528
  std::vector<SeatLayoutPicture> pictures;
};

enum class SeatFileResult {
  Ok,
  NotDatabase,   // cannot be opened as a database
  NotSeatFile,   // tables missing, other tables beside them, or columns not as written
  NoHallSize,    // Back empty, or a size no hall can have
  MissingSeats,  // UnitProp without exactly one record of the right size per address
  BadPicture,    // a Bmp row without name or bytes
  CannotWrite,
  NotRegularFile,  // a folder, a device or a pipe
  TooLarge,        // more than kMaxSeatFileBytes
};

// A layout of 512 seats with its pictures stays far below this; more is refused unread.
constexpr std::size_t kMaxSeatFileBytes = std::size_t(256) * 1024 * 1024;

// Pictures that come with a layout are kept under a name space of their own, so a layout can
// never replace one of the program's pictures (a member's photo "MemberImage1", a projection
// picture, the card background): "mtseat:" + the name the file gives. A name that has it
// already (a layout exported after an import) keeps it.
QString SeatFilePictureName(const QString& nameInFile);

// The language key of the message shown for a refused or failed file.
const char* SeatFileMessageKey(SeatFileResult result);
// The name with ".mtseat" appended when it does not end with it.
QString WithSeatFileSuffix(const QString& path);
// "~tmpseat.seat" in the program's private temporary folder: every picture passes through it.
QString SeatFileTempPath();
// Whether the temporary file is still there once no transfer runs (a transfer removes it).
bool SeatFileTempLeftBehind();

// Writes the layout to path (replacing a file there only once the new one is complete).
SeatFileResult WriteSeatLayoutFile(const QString& path, const SeatLayoutData& layout);
// Reads the whole file into out; out is touched only when the file is a complete layout.
SeatFileResult ReadSeatLayoutFile(const QString& path, SeatLayoutData& out);
