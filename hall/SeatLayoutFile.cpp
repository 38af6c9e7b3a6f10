#include "hall/SeatLayoutFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <set>
#include <string>

#include "Ado/CAdoBase.h"
#include "data/RegularFile.h"

namespace {

constexpr int kMaxHallSide = 32767;  // the hall size is kept in 16-bit fields
constexpr char kSuffix[] = ".mtseat";
constexpr char kTempName[] = "~tmpseat.seat";

// The file's three tables, with SQLite's key column in place of Jet's AutoIncrement.
const char* const kCreateTables[] = {
    "CREATE TABLE UnitProp(SN INTEGER PRIMARY KEY AUTOINCREMENT, nInx INT, Ut LONGBINARY)",
    "CREATE TABLE Back(SN INTEGER PRIMARY KEY AUTOINCREMENT, nWidth INT, nHeight INT)",
    "CREATE TABLE Bmp(SN INTEGER PRIMARY KEY AUTOINCREMENT, bIsBack INT, Name TEXT, Photo "
    "LONGBINARY)",
};
// The interpreter seats (addresses 513..528) in a table of their own, present only when the
// hall has some: files without interpreters stay exactly as they always were.
constexpr char kCreateInterpreters[] =
    "CREATE TABLE InterpUnitProp(SN INTEGER PRIMARY KEY AUTOINCREMENT, nInx INT, Ut LONGBINARY)";
const std::set<std::string> kOwnTables = {"UnitProp", "Back", "Bmp", "InterpUnitProp",
                                          "sqlite_sequence"};

// The temporary picture file goes when the transfer ends, however it ends. Every ZEL process
// of this user shares the folder and its one temporary name, so transfers take turns through a
// lock file beside it.
class TempPicture {
 public:
  TempPicture() : path_(SeatFileTempPath().toStdString()) {
    // LOCK_EX waits until the current holder lets go. Each object opens the lock file anew, so a
    // thread that already holds one TempPicture would block forever on creating a second.
    lock_ = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
  }
  ~TempPicture() {
    // Deleted while the lock is still held; once it is released, the file under this name may
    // belong to the next transfer.
    std::remove(path_.c_str());
    if (lock_ >= 0) {
      ::flock(lock_, LOCK_UN);
      ::close(lock_);
    }
  }
  TempPicture(const TempPicture&) = delete;
  TempPicture& operator=(const TempPicture&) = delete;
  const std::string& Path() const { return path_; }

  bool Put(CAdoRecordSet& rs, const char* field, const QByteArray& bytes) const {
    QFile f(QString::fromStdString(path_));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
      return false;
    // Closing flushes QFile's buffer, so WriteBlobFromFile finds the complete picture on disk.
    f.close();
    return rs.WriteBlobFromFile(field, path_);
  }
  bool Get(CAdoRecordSet& rs, const char* field, QByteArray& bytes) const {
    if (!rs.ReadBlobToFile(field, path_)) return false;
    QFile f(QString::fromStdString(path_));
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    return true;
  }

 private:
  std::string path_;
  int lock_ = -1;
};

bool ExecuteAll(CAdoBase& db) {
  // Table creation is part of the caller's transaction in SQLite, so a failure halfway is undone
  // by the rollback.
  for (const char* sql : kCreateTables)
    if (!db.Execute(sql)) return false;
  return true;
}

bool WriteRows(CAdoBase& db, const SeatLayoutData& layout, const TempPicture& temp) {
  CAdoRecordSet* rs = db.Recordset();
  if (!db.Open("SELECT * FROM Back") || !rs->AddNew() || !rs->PutInt("nWidth", layout.width) ||
      !rs->PutInt("nHeight", layout.height) || !rs->Update())
    return false;
  if (!db.Open("SELECT * FROM UnitProp")) return false;
  for (int k = 0; k < kMaxUnitAddress; ++k) {
    const _tagSeatProp& seat = layout.seats[std::size_t(k)];
    if (!rs->AddNew() || !rs->PutInt("nInx", k + 1) || !rs->WriteBlob("Ut", &seat, sizeof seat) ||
        !rs->Update())
      return false;
  }
  if (!layout.interpreters.empty()) {
    if (!db.Execute(kCreateInterpreters) || !db.Open("SELECT * FROM InterpUnitProp")) return false;
    for (const _tagSeatProp& seat : layout.interpreters)
      if (!rs->AddNew() || !rs->PutInt("nInx", seat.address) ||
          !rs->WriteBlob("Ut", &seat, sizeof seat) || !rs->Update())
        return false;
  }
  if (!db.Open("SELECT * FROM Bmp")) return false;
  for (const SeatLayoutPicture& p : layout.pictures) {
    if (!rs->AddNew() || !rs->PutInt("bIsBack", p.background ? 1 : 0) ||
        !rs->PutText("Name", p.name.toStdString()) || !temp.Put(*rs, "Photo", p.bytes) ||
        !rs->Update())
      return false;
  }
  return true;
}

// Only the three tables of a seat file (and SQLite's own counter table), nothing else.
bool HasOnlyOwnTables(CAdoBase& db) {
  if (!db.Open("SELECT name FROM sqlite_master WHERE type IN ('table', 'view', 'trigger')"))
    return false;
  CAdoRecordSet* rs = db.Recordset();
  std::set<std::string> found;
  for (db.MoveFirst(); !rs->IsEnd(); db.MoveNext()) {
    std::string name;
    if (!rs->GetText("name", name)) return false;
    // One foreign name is enough to refuse: a database with the three tables and a view beside
    // them does not pass.
    if (kOwnTables.count(name) == 0) return false;
    found.insert(name);
  }
  // The counter table is allowed but not required, unlike the three tables of the layout.
  return found.count("UnitProp") && found.count("Back") && found.count("Bmp");
}

SeatFileResult ReadRows(CAdoBase& db, SeatLayoutData& in, const TempPicture& temp) {
  CAdoRecordSet* rs = db.Recordset();
  if (!db.Open("SELECT SN, nWidth, nHeight FROM Back ORDER BY SN"))
    return SeatFileResult::NotSeatFile;
  db.MoveFirst();
  if (rs->IsEnd() || !rs->GetInt("nWidth", in.width) || !rs->GetInt("nHeight", in.height))
    return SeatFileResult::NoHallSize;
  if (in.width < 1 || in.height < 1 || in.width > kMaxHallSide || in.height > kMaxHallSide)
    return SeatFileResult::NoHallSize;

  if (!db.Open("SELECT SN, nInx, Ut FROM UnitProp ORDER BY SN")) return SeatFileResult::NotSeatFile;
  in.seats.assign(std::size_t(kMaxUnitAddress), _tagSeatProp{});
  std::size_t k = 0;
  for (db.MoveFirst(); !rs->IsEnd(); db.MoveNext(), ++k) {
    // A record of another size is not one of ours; more than one per address neither.
    if (k >= in.seats.size() || rs->BlobSize("Ut") != int64_t(sizeof(_tagSeatProp)) ||
        !rs->ReadBlob("Ut", &in.seats[k], sizeof(_tagSeatProp)))
      return SeatFileResult::MissingSeats;
    in.seats[k].state = kSeatNormal;
  }
  if (k != in.seats.size()) return SeatFileResult::MissingSeats;

  // Interpreter seats: each names its own address, once, in 513..528.
  if (db.TableExists("InterpUnitProp")) {
    if (!db.Open("SELECT SN, nInx + 0 AS nInx, Ut FROM InterpUnitProp ORDER BY SN"))
      return SeatFileResult::NotSeatFile;
    std::set<int> seen;
    for (db.MoveFirst(); !rs->IsEnd(); db.MoveNext()) {
      _tagSeatProp seat{};
      int32_t index = 0;
      if (!rs->GetInt("nInx", index) || rs->BlobSize("Ut") != int64_t(sizeof seat) ||
          !rs->ReadBlob("Ut", &seat, sizeof seat) || seat.address != index ||
          index < kFirstInterpreterAddress || index > kLastInterpreterAddress ||
          !seen.insert(index).second)
        return SeatFileResult::MissingSeats;
      seat.state = kSeatNormal;
      in.interpreters.push_back(seat);
    }
  }

  if (!db.Open("SELECT SN, bIsBack, Name, Photo FROM Bmp ORDER BY SN"))
    return SeatFileResult::NotSeatFile;
  for (db.MoveFirst(); !rs->IsEnd(); db.MoveNext()) {
    SeatLayoutPicture p;
    int32_t back = 0;
    std::string name;
    if (!rs->GetInt("bIsBack", back) || !rs->GetText("Name", name) || name.empty() ||
        rs->BlobSize("Photo") <= 0 || !temp.Get(*rs, "Photo", p.bytes))
      return SeatFileResult::BadPicture;
    p.background = back != 0;
    p.name = QString::fromStdString(name);
    in.pictures.push_back(std::move(p));
  }
  return SeatFileResult::Ok;
}

}  // namespace

const char* SeatFileMessageKey(SeatFileResult result) {
  switch (result) {
    case SeatFileResult::Ok:
      return "main_txt_exec_ok";
    case SeatFileResult::NotDatabase:
      return "mthl_txt_seat_not_database";
    case SeatFileResult::NotSeatFile:
      return "mthl_txt_seat_not_seat_file";
    case SeatFileResult::NoHallSize:
      return "mthl_txt_seat_no_size";
    case SeatFileResult::MissingSeats:
      return "mthl_txt_seat_missing_seats";
    case SeatFileResult::BadPicture:
      return "mthl_txt_seat_bad_picture";
    case SeatFileResult::CannotWrite:
      return "mthl_txt_seat_cannot_write";
    case SeatFileResult::NotRegularFile:
      return "mthl_txt_seat_not_regular";
    case SeatFileResult::TooLarge:
      return "mthl_txt_seat_too_large";
  }
  return "main_txt_exec_fail";
}

QString SeatFilePictureName(const QString& nameInFile) {
  static const QString space = QStringLiteral("mtseat:");
  return nameInFile.startsWith(space) ? nameInFile : space + nameInFile;
}

// "hall" becomes "hall.mtseat" and "HALL.MTSEAT" stays as it is. An empty path stays empty, so
// WriteSeatLayoutFile can still refuse it.
QString WithSeatFileSuffix(const QString& path) {
  if (path.isEmpty() || path.endsWith(QLatin1String(kSuffix), Qt::CaseInsensitive)) return path;
  return path + QLatin1String(kSuffix);
}

QString SeatFileTempPath() {
  return QString::fromStdString(CAdoBase::TempFolder()) + QLatin1String(kTempName);
}

SeatFileResult WriteSeatLayoutFile(const QString& path, const SeatLayoutData& layout) {
  if (path.isEmpty() || layout.seats.size() != std::size_t(kMaxUnitAddress))
    return SeatFileResult::CannotWrite;
  // Built beside the target and renamed over it: an old file of that name is replaced whole,
  // and stays as it was when the new one cannot be written.
  const std::string target = path.toStdString();
  const std::string part = target + ".part";
  // A part file left by an interrupted run would already contain the tables, and creating them
  // again would fail.
  std::remove(part.c_str());
  bool ok = false;
  {
    TempPicture temp;
    CAdoBase db;
    db.SetPassword(std::string());  // unencrypted: the file travels to other installations
    if (db.Connect(part, kAdoQuiet)) {
      ok = db.BeginTrans() && ExecuteAll(db) && WriteRows(db, layout, temp);
      if (db.Recordset()) db.Recordset()->Close();
      // The comma expression runs the rollback and yields false whatever the rollback returns, so
      // a failed write stays failed.
      ok = ok ? db.CommitTrans() : (db.RollbackTrans(), false);
      db.Close();
    }
  }
  // By now the block has ended and the database is closed, so the finished file is moved. Both
  // names share a folder because rename cannot cross file systems.
  if (ok && std::rename(part.c_str(), target.c_str()) == 0) return SeatFileResult::Ok;
  std::remove(part.c_str());
  return SeatFileResult::CannotWrite;
}

SeatFileResult ReadSeatLayoutFile(const QString& path, SeatLayoutData& out) {
  if (path.isEmpty()) return SeatFileResult::NotDatabase;
  // The database layer reads a private copy of the bytes read here: the chosen name is opened
  // once, as a regular file of bounded size (a pipe would block, a device never end), and is
  // never created or changed, whatever it turns out to be.
  std::string bytes;
  switch (ReadRegularFile(QFile::encodeName(path).toStdString(), kMaxSeatFileBytes, bytes)) {
    case RegularFileRead::Ok:
      break;
    case RegularFileRead::NotRegularFile:
      return SeatFileResult::NotRegularFile;
    case RegularFileRead::TooLarge:
      return SeatFileResult::TooLarge;
    default:
      return SeatFileResult::NotDatabase;
  }
  QTemporaryFile copy(QDir::temp().filePath(QStringLiteral("zel-seat-XXXXXX.mtseat")));
  if (!copy.open() || copy.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
      !copy.flush())
    return SeatFileResult::NotDatabase;
  std::string().swap(bytes);
  CAdoBase db;
  db.SetPassword(std::string());
  if (!db.Connect(QFile::encodeName(copy.fileName()).toStdString(), kAdoReadOnly | kAdoQuiet))
    return SeatFileResult::NotDatabase;
  if (!HasOnlyOwnTables(db)) return SeatFileResult::NotSeatFile;
  SeatLayoutData in;
  SeatFileResult result;
  {
    TempPicture temp;
    result = ReadRows(db, in, temp);
  }
  db.Close();
  if (result == SeatFileResult::Ok) out = std::move(in);
  return result;
}

bool SeatFileTempLeftBehind() {
  // The constructor returns once no other transfer holds the lock. The return value is computed
  // before the destructor runs, so a leftover file is reported first and then removed.
  TempPicture waitForOthers;  // (its own file does not exist yet)
  return QFileInfo::exists(SeatFileTempPath());
}
