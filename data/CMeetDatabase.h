#pragma once
// The main database "Zel.acs": its seven tables, the two process-wide blocks (_tagPar and
// _tagNpar, held here for the whole run), backup and restore.
//
// The database password comes from the settings file beside the database ("Zel.ini", key
// "DatabasePassword", default "rbtpW3$!%"); a new file is encrypted with it, an empty password
// gives a plain file. A file that does not open with it (foreign, corrupt, other key) fails to
// connect: the blocks stay all zero and nothing is written over the file.
#include <memory>
#include <string>

#include "Ado/CAdoBase.h"
#include "Ado/CSettings.h"
#include "data/CAgendaTable.h"
#include "data/CEarlierRuns.h"
#include "data/CInterpreterSeats.h"
#include "data/CMemberSlotIndex.h"
#include "data/CParPages.h"
#include "data/CPhotoTable.h"
#include "data/CProjectionTable.h"
#include "data/CSealStore.h"
#include "data/CSpeakerLog.h"
#include "data/MeetRecords.h"

// Why a restore was refused; each has a text key of the main skin.
enum class RestoreRefusal {
  None,
  NotOpen,         // no live database to replace
  NotRegularFile,  // a folder, device, pipe or missing file
  SameFile,        // the live database itself, or one of its working copies
  NotDatabase,
  WrongPassword,  // a database that does not open with the configured password
  MissingTable,   // no parameter table, or no row in it
  BadBlock,       // a stored block that is no blob or has the wrong size
  Damaged,        // the file's own check fails, it is cut short, or its start is zeroed
  CopyFailed,
  TrailingData,  // a database followed by bytes that are not part of it
  Unencrypted,   // a plain database where one with the password is expected
  TooLarge,      // beyond kMaxRestoreBytes: not copied at all
};
const char* RestoreRefusalTextKey(RestoreRefusal why);

class CMeetDatabase {
 public:
  CMeetDatabase();   // no database yet; the temporary folder is prepared
  ~CMeetDatabase();  // closes (saving the blocks) when open
  CMeetDatabase(const CMeetDatabase&) = delete;
  CMeetDatabase& operator=(const CMeetDatabase&) = delete;

  // Connects, creates missing tables, takes the schema steps an older file lacks (the parameter
  // block moves into pages of its own), writes the default block into a file without one and a
  // zero ZelNpar row, loads and checks the blocks. Result: whether _tagNpar was read. IsOpen()
  // tells whether the connection succeeded.
  bool Open(const std::string& path);
  bool IsOpen() const { return base_.IsConnected(); }
  // Writes what changed of _tagPar and _tagNpar (and the interpreter seats), in one
  // transaction; true when both blocks are in the file.
  bool SaveBlocks();
  // Saves the blocks, then closes.
  void Close();

  _tagPar& Par() { return *par_; }
  _tagNpar& Npar() { return *npar_; }

  CMeetTable& Meetings() { return meetings_; }
  CSignTable& Signs() { return signs_; }
  CVoteTable& Votes() { return votes_; }
  CProjectionTable& Projections() { return projections_; }
  CPhotoTable& Photos() { return photos_; }
  CSpeakerLog& Speakers() { return speakers_; }
  CMemberSlotIndex& MemberSlots() { return memberSlots_; }
  // The interpreter units' seats (513..528), kept beside _tagPar and written with it.
  CInterpreterSeats& InterpreterSeats() { return interpreterSeats_; }
  // The results that a new run of a finished sign-in or vote replaced.
  CEarlierRuns& EarlierRuns() { return earlierRuns_; }
  // The seals of the results, their key and the last check of the stored results.
  CSealStore& Seals() { return seals_; }
  const CSealStore& Seals() const { return seals_; }

  // Saves the blocks and writes a consistent copy of the database to path (same format and
  // password). The caller picks the name; BackupFileName() adds ".acsbak" when missing.
  bool Backup(const std::string& path);
  // Replaces the database by the regular file at chosen after checking that it opens with the
  // configured password, passes its own check, holds ZelPar with a row and that every stored
  // block is a blob of its exact size. The replaced file is kept as "<db>.bak". The database
  // is open again afterwards (the restored one, or the untouched old one on refusal).
  bool Restore(const std::string& chosen, RestoreRefusal* why = nullptr);
  // Whether a stored block could not be loaded (wrong type or size): it is then never written
  // back, so the file keeps what it had.
  bool BlocksDamaged() const { return blocksDamaged_; }
  // Whether the last Open had to make the file or its logs readable by the owner only.
  bool PermissionsTightened() const { return permissionsTightened_; }

  // Re-encrypts the database with a new password (empty: a plain file) and stores it in the
  // settings file. On failure the database and the setting stay as they were.
  bool ChangePassword(const std::string& newPassword);

  // Where the settings file is read from; empty (the default) means "Zel.ini" beside the
  // database. An installed program keeps its settings in the user's configuration folder.
  void SetSettingsPath(std::string path) { settingsPath_ = std::move(path); }

  const std::string& Path() const { return path_; }
  CAdoBase& Base() { return base_; }
  CSettings& Settings() { return settings_; }

  static std::string BackupFileName(std::string chosen);
  // A restore copies the chosen file beside the database before it is checked: no larger.
  static constexpr int64_t kMaxRestoreBytes = int64_t(2) * 1024 * 1024 * 1024;
  // The tables, created when missing with these commands.
  static const char* const kCreateTable[7][2];

 private:
  bool PrepareTables();
  // Reads the parameter block from its pages; a file without them gets the defaults.
  bool LoadPar();
  // Whether ZelPar holds no block of its own any more (moved into pages, or never written).
  bool ParMoved();
  // The installation key from the settings folder, the seal table, and a check of every
  // stored result against its seal.
  void PrepareSeals();
  bool ReadBlock(const char* table, const char* column, void* block, size_t size);
  bool WriteBlock(const char* table, const char* column, const void* block, size_t size);
  bool IsOurs();
  bool LeaveWal();
  // Deletes the write-ahead log and its index beside a file.
  static void RemoveWalFiles(const std::string& path);
  RestoreRefusal CheckRestoreFile(const std::string& chosen, int fd);

  CAdoBase base_;
  CSettings settings_;
  std::string path_;
  std::string settingsPath_;
  std::unique_ptr<_tagPar> par_;
  std::unique_ptr<_tagNpar> npar_;
  CParPages parPages_;
  std::unique_ptr<_tagNpar> nparSaved_;  // the state block as the file holds it
  bool nparSavedKnown_ = false;
  bool newerFile_ = false;    // written by a newer build: nothing is written back
  bool parWritable_ = false;  // false when the stored block could not be read
  bool nparWritable_ = false;
  bool blocksDamaged_ = false;
  bool permissionsTightened_ = false;
  CMeetTable meetings_;
  CSignTable signs_;
  CVoteTable votes_;
  CProjectionTable projections_;
  CPhotoTable photos_;
  CSpeakerLog speakers_;
  CMemberSlotIndex memberSlots_;
  CInterpreterSeats interpreterSeats_;
  CEarlierRuns earlierRuns_{base_};
  CSealStore seals_{base_};
};
