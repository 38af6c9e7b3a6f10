#pragma once
// The seals of the stored results, in a table of their own, "ZelSeal": one row per event that
// fixes or moves a result (a sign-in or vote item's result becoming final, an earlier run kept,
// a sealed result cleared or reopened by the program, a sealed item deleted). Each row holds
// the event's canonical form (data/SealForm.h), its SHA-256 chained to the row before, and the
// installation key's Ed25519 signature of that chain head:
//
//   ZelSeal(Seq INTEGER PRIMARY KEY, Kind, Event, Serial, Run, EarlierRun, Sealed: copies of
//           the form's fields for look-ups, Form BLOB, Hash BLOB, Signature BLOB, PublicKey BLOB)
//   Hash      = SHA-256("ZEL seal chain 1\n" || Hash of the row before (32 zero bytes for the
//               first) || Form)
//   Signature = Ed25519("ZEL seal head 1\n" || Hash)
//
// The rows are written by the tables' row hooks inside the savepoint of the result's own
// write, so a result and its seal are stored together or not at all. Without a key a result
// is stored all the same (a meeting's result is never lost for a seal) and shows as not sealed.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "data/CSealKey.h"
#include "data/SealForm.h"
#include "data/SealReport.h"

class CAdoBase;

class CSealStore {
 public:
  static constexpr const char* kTable = "ZelSeal";
  static constexpr const char* kChainDomain = "ZEL seal chain 1\n";
  static constexpr const char* kHeadDomain = "ZEL seal head 1\n";

  explicit CSealStore(CAdoBase& base) : base_(base) {}

  static constexpr const char* kHeadFile = "zel-seal.head";

  // The installation key of the settings folder (made at the first start), and the chain head
  // this installation last saw of the database at path, kept beside the key in "zel-seal.head"
  // (one line per database: seq, hash, path), so seals cut off the end of the chain, or an
  // older copy put in place by hand, do not pass unseen.
  CSealKey::LoadResult LoadKey(const std::string& folder, const std::string& databasePath = {});
  // A restore puts an older chain in place on purpose: its head is taken as it is.
  void ForgetHead();
  // The head a head file remembers for a database (its real path); false when none.
  static bool ReadHead(const std::string& headFile, const std::string& databasePath, uint32_t& seq,
                       std::string& hash);
  static std::string RealPath(const std::string& path);
  const CSealKey& Key() const { return key_; }
  void ForgetKey() { key_.Forget(); }
  // The table and its index, when missing.
  bool Ensure();

  // Row hooks of the sign-in and vote tables (record null: the row is about to be deleted).
  // They return false only when a seal that must go with the write could not be written.
  bool OnSignRow(int64_t sn, const _tagSignAgendar* record);
  bool OnVoteRow(int64_t sn, const _tagVoteAgendar* record);
  // An earlier run was kept (row id of ZelEarlierRun), inside the savepoint of its insert.
  bool OnKept(int kind, const std::string& serial, int64_t earlierRun, const void* record,
              std::size_t size);

  // Checks every stored result against its seal with the installation key as the trusted one,
  // and keeps the outcome for the windows.
  const SealReport& Check();
  const SealReport& LastReport() const { return last_; }
  // The last check, made again when a result was stored since (the windows' marks).
  const SealReport& Current() { return dirty_ || !last_.checked ? Check() : last_; }

  // The chain hash of a form after the hash before it.
  static sealcrypto::Digest ChainHash(const sealcrypto::Digest& previous, std::string_view form);
  static std::string HeadMessage(const sealcrypto::Digest& hash);

 private:
  struct Latest {
    bool found = false;
    uint32_t seq = 0;
    uint8_t event = 0;
    std::string result;
  };
  bool LatestOf(int kind, const std::string& serial, Latest& out);
  int EarlierRunsOf(int kind, const std::string& serial, int64_t upTo);
  bool SerialOfRow(const char* table, int64_t sn, std::string& out);
  template <class Record>
  bool OnRow(int kind, const char* table, int64_t sn, const Record* record);
  // Appends a seal; the header's seq and times are filled in here.
  bool Append(sealform::Header header, const std::string& result);

  void RememberHead(uint32_t seq, const std::string& hash);

  CAdoBase& base_;
  CSealKey key_;
  std::string headFile_;
  std::string databasePath_;
  SealReport last_;
  bool dirty_ = false;
  // When a run's start was seen (kind, serial) → UTC text, for the seal of its end.
  std::map<std::pair<int, std::string>, std::string> started_;
};
