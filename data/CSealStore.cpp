/*
 * Adds a seal to the chain when an item's stored result changes, and remembers in a file outside
 * the database how far the chain had come. The row hooks look up the item's newest seal with
 * LatestOf, decide which event is due, if one is, and hand a header to Append, which numbers,
 * hashes, signs and inserts it. LoadKey must run first, as it supplies both the key and the place
 * of the head file. Check runs the comparison, keeps its report in last_ and moves the remembered
 * head; OnRow sets dirty_ and Check clears it.
 */
#include "data/CSealStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Ado/CAdoBase.h"
#include "data/CSealCheck.h"
#include "data/RegularFile.h"

namespace {

// The blobs go into the statement text itself, which works because only hex digits can come
// between the quotes.
std::string HexLiteral(const void* bytes, std::size_t size) {
  return "X'" + sealcrypto::Hex(static_cast<const uint8_t*>(bytes), size) + "'";
}

// Accepts both letter cases. On a bad digit out is left partly filled, and the callers then give
// up the whole row.
bool FromHex(const std::string& hex, std::string& out) {
  if (hex.size() % 2 != 0) return false;
  out.resize(hex.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    int v = 0;
    for (int j = 0; j < 2; ++j) {
      const char c = hex[2 * i + std::size_t(j)];
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    out[i] = char(v);
  }
  return true;
}

}  // namespace

CSealKey::LoadResult CSealStore::LoadKey(const std::string& folder,
                                         const std::string& databasePath) {
  headFile_ = (folder.empty() ? std::string(".") : folder) + "/" + kHeadFile;
  // The resolved path is the database's name in the head file, so opening it through a link or a
  // relative path finds the same line.
  databasePath_ = databasePath.empty() ? std::string() : RealPath(databasePath);
  return key_.LoadOrCreate(folder);
}

bool CSealStore::ReadHead(const std::string& headFile, const std::string& databasePath,
                          uint32_t& seq, std::string& hash) {
  if (headFile.empty() || databasePath.empty()) return false;
  std::string text;
  if (ReadRegularFile(headFile, 1 << 20, text) != RegularFileRead::Ok) return false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // A line is number, tab, hash, tab, path. The path is everything after the second tab, so a
    // tab within the path does no harm. Lines with fewer tabs are skipped.
    const std::size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos || line.substr(b + 1) != databasePath) continue;
    seq = uint32_t(std::strtoul(line.substr(0, a).c_str(), nullptr, 10));
    hash = line.substr(a + 1, b - a - 1);
    // Text that is not a number parses as 0, and 0 counts as no remembered head.
    return seq > 0;
  }
  return false;
}

std::string CSealStore::RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string out = real;
  std::free(real);
  return out;
}

// The file is shared by several databases: their lines are carried over, this one's is replaced. A
// seq of 0 adds no new line, which is how ForgetHead removes the entry.
void CSealStore::RememberHead(uint32_t seq, const std::string& hash) {
  if (headFile_.empty() || databasePath_.empty()) return;
  std::string text, kept;
  if (ReadRegularFile(headFile_, 1 << 20, text) == RegularFileRead::Ok) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      const std::size_t a = line.find('\t'),
                        b = a == std::string::npos ? a : line.find('\t', a + 1);
      if (b != std::string::npos && line.substr(b + 1) != databasePath_) kept += line + "\n";
    }
  }
  if (seq > 0) kept += std::to_string(seq) + "\t" + hash + "\t" + databasePath_ + "\n";
  // Written beside its name and renamed over it: a crash leaves the old head or the new one.
  const std::string part = headFile_ + ".part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  bool ok = true;
  for (std::size_t done = 0; ok && done < kept.size();) {
    const ssize_t n = ::write(fd, kept.data() + done, kept.size() - done);
    ok = n > 0;
    if (ok) done += std::size_t(n);
  }
  // The data must be on disk before the rename gives it the real name. The call stands before "&&
  // ok" so that it runs after a failed write too; the same order makes sure that the descriptor is
  // closed.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(part.c_str(), headFile_.c_str()) != 0) ::unlink(part.c_str());
}

void CSealStore::ForgetHead() { RememberHead(0, {}); }

// Can be run before each insert, since both statements do nothing when their object exists. The
// primary key rules out two seals with one number, and the index serves the search in LatestOf.
bool CSealStore::Ensure() {
  return base_.Execute(std::string("CREATE TABLE IF NOT EXISTS ") + kTable +
                       "(Seq INTEGER PRIMARY KEY, Kind INTEGER NOT NULL, Event INTEGER NOT NULL, "
                       "Serial TEXT NOT NULL, Run INTEGER NOT NULL, EarlierRun INTEGER NOT NULL, "
                       "Sealed TEXT NOT NULL, Form BLOB NOT NULL, Hash BLOB NOT NULL, "
                       "Signature BLOB NOT NULL, PublicKey BLOB NOT NULL)") &&
         base_.Execute(std::string("CREATE INDEX IF NOT EXISTS ZelSealByItem ON ") + kTable +
                       "(Kind, Serial)");
}

// CSealCheck calls this too, so writing and checking use the same bytes. The previous digest has a
// fixed size, which keeps the border between it and the form unambiguous.
sealcrypto::Digest CSealStore::ChainHash(const sealcrypto::Digest& previous,
                                         std::string_view form) {
  std::string bytes(kChainDomain);
  bytes.append(reinterpret_cast<const char*>(previous.data()), previous.size());
  bytes.append(form);
  return sealcrypto::Sha256(bytes);
}

// The signed text has a prefix of its own ahead of the digest, so a signature over a chain head
// cannot pass for one over a bare digest.
std::string CSealStore::HeadMessage(const sealcrypto::Digest& hash) {
  return std::string(kHeadDomain) +
         std::string(reinterpret_cast<const char*>(hash.data()), hash.size());
}

// True with found unset means the item has no seal; false means its newest seal could not be read.
bool CSealStore::LatestOf(int kind, const std::string& serial, Latest& out) {
  out = {};
  if (!base_.TableExists(kTable)) return true;
  // A recordset of its own: the hooks run while the shared one edits the item's row.
  CAdoRecordSet rs;
  rs.SetConnection(base_.Connection());
  if (!rs.Open(std::string("SELECT Seq + 0 AS q, hex(Form) AS f FROM ") + kTable +
                   " WHERE Kind = ? AND Serial = ? ORDER BY Seq DESC LIMIT 1",
               {AdoParam(int64_t(kind)), AdoParam(serial)}) ||
      !rs.MoveFirst())
    return false;
  if (rs.IsEnd()) return true;
  std::string hex, form;
  int32_t seq = 0;
  sealform::Header h;
  if (!rs.GetInt("q", seq) || !rs.GetText("f", hex) || !FromHex(hex, form) ||
      !sealform::Decode(form, h, out.result))
    return false;
  out.found = true;
  out.seq = uint32_t(seq);
  out.event = h.event;
  return true;
}

// Counts the kept runs with an Id up to upTo, that one included. A failed query counts as 0.
int CSealStore::EarlierRunsOf(int kind, const std::string& serial, int64_t upTo) {
  if (!base_.TableExists("ZelEarlierRun")) return 0;
  CAdoRecordSet rs;
  rs.SetConnection(base_.Connection());
  int32_t n = 0;
  if (!rs.Open("SELECT count(*) AS n FROM ZelEarlierRun WHERE Kind = ? AND Serial = ? AND Id <= ?",
               {AdoParam(int64_t(kind)), AdoParam(serial), AdoParam(upTo)}) ||
      !rs.MoveFirst() || rs.IsEnd() || !rs.GetInt("n", n))
    return 0;
  return n;
}

// A deletion hook gets no record, so the serial has to come from the row, which must still be in
// the table at that time.
bool CSealStore::SerialOfRow(const char* table, int64_t sn, std::string& out) {
  CAdoRecordSet rs;
  rs.SetConnection(base_.Connection());
  return rs.Open(std::string("SELECT sSn FROM ") + table + " WHERE SN = ?", {AdoParam(sn)}) &&
         rs.MoveFirst() && !rs.IsEnd() && rs.GetText("sSn", out);
}

// False means that no seal was added. The hooks in this file ignore it, so a result is stored even
// when it cannot be sealed.
bool CSealStore::Append(sealform::Header h, const std::string& result) {
  if (!key_.Loaded()) {
    std::fprintf(stderr, "Seal: no installation key, the result of \"%s\" is stored unsealed\n",
                 h.serial.c_str());
    return false;
  }
  if (!Ensure()) return false;
  CAdoRecordSet rs;
  rs.SetConnection(base_.Connection());
  sealcrypto::Digest previous{};
  // An empty table starts at 1 with an all-zero previous digest, the same start that CSealCheck
  // uses. Otherwise the last row supplies both: after row 41 the new seal is 42 and is chained to
  // the hash of 41.
  uint32_t seq = 1;
  if (!rs.Open(std::string("SELECT Seq + 0 AS q, hex(Hash) AS h FROM ") + kTable +
               " ORDER BY Seq DESC LIMIT 1") ||
      !rs.MoveFirst())
    return false;
  if (!rs.IsEnd()) {
    int32_t last = 0;
    std::string hex, bytes;
    if (!rs.GetInt("q", last) || !rs.GetText("h", hex) || !FromHex(hex, bytes) ||
        bytes.size() != previous.size())
      return false;
    std::copy(bytes.begin(), bytes.end(), previous.begin());
    seq = uint32_t(last) + 1;
  }
  // Ends the read of the table before the insert into it.
  rs.Close();
  // Number and time must be set before Encode: the form is what gets hashed and signed, and a
  // later change to h would reach the columns only.
  h.seq = seq;
  if (h.sealedAt.empty()) h.sealedAt = sealform::UtcNow();
  const std::string form = sealform::Encode(h, result);
  const sealcrypto::Digest hash = ChainHash(previous, form);
  const sealcrypto::Signature signature = key_.Sign(HeadMessage(hash));
  const sealcrypto::PublicKey& pub = key_.Public();
  // The plain columns repeat values of the form for look-ups; CSealCheck reports a ColumnChanged
  // when they no longer agree with it.
  return base_.Execute(
      std::string("INSERT INTO ") + kTable +
          "(Seq, Kind, Event, Serial, Run, EarlierRun, Sealed, Form, Hash, "
          "Signature, PublicKey) VALUES (?, ?, ?, ?, ?, ?, ?, " +
          HexLiteral(form.data(), form.size()) + ", " + HexLiteral(hash.data(), hash.size()) +
          ", " + HexLiteral(signature.data(), signature.size()) + ", " +
          HexLiteral(pub.data(), pub.size()) + ")",
      {AdoParam(int64_t(h.seq)), AdoParam(int64_t(h.kind)), AdoParam(int64_t(h.event)),
       AdoParam(h.serial), AdoParam(int64_t(h.run)), AdoParam(h.earlierRun), AdoParam(h.sealedAt)});
}

// Called for a saved row with its record, or for a deletion with null. Every path returns true, so
// trouble with a seal does not hold up the save or the deletion.
template <class Record>
bool CSealStore::OnRow(int kind, const char* table, int64_t sn, const Record* record) {
  dirty_ = true;
  std::string serial;
  if (record != nullptr)
    serial = record->sn.Utf8();
  else if (!SerialOfRow(table, sn, serial))
    return true;
  if (serial.empty()) return true;
  Latest latest;
  if (!LatestOf(kind, serial, latest)) latest = {};
  const bool sealedResult = latest.found && latest.event == sealform::kResult;
  sealform::Header h;
  h.kind = uint8_t(kind);
  h.serial = serial;
  h.continues = sealedResult ? latest.seq : 0;
  const auto key = std::make_pair(kind, serial);
  if (record == nullptr) {
    started_.erase(key);
    // An item without seals has nothing to mark, and one already marked as removed gets no second
    // mark.
    if (!latest.found || latest.event == sealform::kRemoved) return true;
    h.event = sealform::kRemoved;
    // A removal points to the newest seal of whatever event, while the other events here point
    // only to a result seal.
    h.continues = latest.seq;
    // A deletion the program was asked for stays possible without a key.
    Append(h, {});
    return true;
  }
  h.state = record->state;
  if (record->state == kAgendaFinished) {
    // The same result saved again needs no seal. A different one over a sealed result is not
    // sealed either: the program makes a new result only from a run or an edit, each of which
    // left a seal at its start, so what is left shows as changed.
    if (sealedResult) return true;
    const std::string result = sealform::ResultBytes(*record);
    h.event = sealform::kResult;
    // Two runs kept so far make this run 3.
    h.run = uint32_t(EarlierRunsOf(kind, serial, INT64_MAX) + 1);
    // The start is known only if this object saw the item running; otherwise the header's
    // startedAt is left unset.
    if (auto it = started_.find(key); it != started_.end()) h.startedAt = it->second;
    started_.erase(key);
    Append(h, result);
    return true;
  }
  // Any other unfinished state drops the start time, so a later result cannot take over the start
  // of an abandoned run.
  if (record->state == kAgendaRunning)
    started_[key] = sealform::UtcNow();
  else
    started_.erase(key);
  // A sealed result that stops being the item's result (a resumed sign-in, an edit that clears
  // it) is marked so: what follows is not a change behind the seal's back.
  if (sealedResult) {
    h.event = sealform::kCleared;
    Append(h, {});
  }
  return true;
}

bool CSealStore::OnSignRow(int64_t sn, const _tagSignAgendar* record) {
  return OnRow(sealform::kSignIn, "ZelAgendarSign", sn, record);
}

bool CSealStore::OnVoteRow(int64_t sn, const _tagVoteAgendar* record) {
  return OnRow(sealform::kVote, "ZelAgendarVote", sn, record);
}

bool CSealStore::OnKept(int kind, const std::string& serial, int64_t earlierRun, const void* record,
                        std::size_t size) {
  std::string result;
  // The record comes untyped, so kind and size together must match before the cast. Any other
  // pairing returns without a seal.
  if (kind == sealform::kSignIn && size == sizeof(_tagSignAgendar))
    result = sealform::ResultBytes(*static_cast<const _tagSignAgendar*>(record));
  else if (kind == sealform::kVote && size == sizeof(_tagVoteAgendar))
    result = sealform::ResultBytes(*static_cast<const _tagVoteAgendar*>(record));
  else
    return true;
  Latest latest;
  if (!LatestOf(kind, serial, latest)) latest = {};
  sealform::Header h;
  h.kind = uint8_t(kind);
  h.event = sealform::kKept;
  h.serial = serial;
  // The kept row must already be in the table: with runs 3 and 7 of this item and earlierRun 7,
  // the count is 2, the run's own number.
  h.run = uint32_t(EarlierRunsOf(kind, serial, earlierRun));
  h.earlierRun = earlierRun;
  // The field is picked by its offset because record has no type here; the size test above has
  // settled which layout applies.
  h.state = uint8_t(static_cast<const uint8_t*>(
      record)[kind == sealform::kSignIn ? offsetof(_tagSignAgendar, state)
                                        : offsetof(_tagVoteAgendar, state)]);
  // The result seal this one carries on: a check compares the two, so a result changed
  // before it was kept shows.
  h.continues = latest.found && latest.event == sealform::kResult ? latest.seq : 0;
  Append(h, result);
  return true;
}

const SealReport& CSealStore::Check() {
  std::vector<sealcrypto::PublicKey> trusted;
  // The installation trusts its own key alone. Without a loaded key the list is empty, and seals
  // that hold together are reported Untrusted.
  if (key_.Loaded()) trusted.push_back(key_.Public());
  uint32_t seenSeq = 0;
  std::string seenHash;
  const bool seen = ReadHead(headFile_, databasePath_, seenSeq, seenHash);
  CSealCheck check(base_, trusted);
  if (seen) check.SetSeenHead(seenSeq, seenHash);
  last_ = check.Run();
  dirty_ = false;
  // Only a whole chain moves the remembered head on; a cut one keeps showing until restored.
  bool whole = true;
  // An unknown key is no break in the chain, so it does not stop the head from moving on.
  for (const ChainProblem& p : last_.chain) whole = whole && p.fault == ChainFault::UntrustedKey;
  // Nothing is written when the head has not moved. With no remembered head, the first whole chain
  // found is taken as the starting point.
  if (whole && last_.headSeq > 0 && (!seen || last_.headSeq != seenSeq))
    RememberHead(last_.headSeq, last_.headHash);
  return last_;
}
