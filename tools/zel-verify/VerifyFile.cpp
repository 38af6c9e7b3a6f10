/*
 * Checks exported results and whole databases against their seals and turns the outcome into
 * printed lines and an exit code. A TrustedKey is settled first, by ParseKeyArgument or
 * FindInstallationKey, and then handed to VerifyExport or VerifyDatabase. VerifyExport compares
 * the file's SHA-256 with the one in the seal and lists the seal's items; VerifyDatabase opens a
 * private copy, lets CSealCheck judge it and adjusts the report for a key known by its
 * fingerprint. Both count statuses in a Tally, and a fault outranks an unchecked key when the exit
 * code is chosen.
 */
#include "tools/zel-verify/VerifyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "Ado/CAdoBase.h"
#include "Ado/CSettings.h"
#include "data/CExportSeal.h"
#include "data/CSealCheck.h"
#include "data/CSealKey.h"
#include "data/CSealStore.h"
#include "data/RegularFile.h"

namespace {

std::string Upper(std::string s) {
  // The cast matters where char is signed: toupper is undefined for negative values other than
  // EOF.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool LooksLikeFingerprint(const std::string& text) {
  // Five groups of four hex digits.
  if (text.size() != 24) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The dashes fall at indexes 4, 9, 14 and 19, so 5 * 4 digits and 4 dashes make the 24
    // characters tested above.
    if (i % 5 == 4) {
      if (text[i] != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(text[i]))) {
      return false;
    }
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string ProgramFolder() {
  char buf[4096] = {};
  // readlink does not terminate the text, so the string is built from the returned length. On
  // failure the result is empty, and FindInstallationKey skips empty folders.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? FolderOf(std::string(buf, std::size_t(n))) : std::string();
}

std::string UserSettingsFolder() {
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME; with neither usable the result is
  // empty and callers must test for that.
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && x[0] == '/')
    return std::string(x) + "/zel";
  if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0')
    return std::string(h) + "/.config/zel";
  return {};
}

std::string ItemName(const SealFinding& f) {
  std::string s = std::string(CExportSeal::KindWord(f.kind)) + " \"" + f.serial + "\"";
  // Run 0 means there is no run to name. With run 2 and earlierRun 1 the text ends in " run 2
  // (earlier run 1)".
  if (f.run != 0) s += " run " + std::to_string(f.run);
  if (f.earlierRun != 0) s += " (earlier run " + std::to_string(f.earlierRun) + ")";
  return s;
}

std::string SealName(const SealFinding& f) {
  // Sequence number 0 stands for no seal, so nothing is appended to the item's line.
  if (f.seq == 0) return {};
  return " - seal " + std::to_string(f.seq) + " of " + f.sealedAt;
}

std::string KeyName(const TrustedKey& key) {
  switch (key.from) {
    case TrustedKey::From::Given:
      return "the key given, " + key.fingerprint;
    case TrustedKey::From::Installation:
      return "the installation's key " + key.fingerprint + " (" + key.where + ")";
    case TrustedKey::From::None:
      break;
  }
  return "no key";
}

// Counts per status for the summary line; the exit codes are also decided from these counts, so
// each finding must be added with its final status.
struct Tally {
  int ok = 0, changed = 0, notSealed = 0, notFinal = 0, untrusted = 0;
  void Add(SealStatus s) {
    switch (s) {
      case SealStatus::Ok:
        ++ok;
        break;
      case SealStatus::NotFinal:
        ++notFinal;
        break;
      case SealStatus::NotSealed:
        ++notSealed;
        break;
      case SealStatus::Untrusted:
        ++untrusted;
        break;
      // Every status without a case of its own counts as changed, so a newly added one leads to
      // kFoundFault instead of passing unnoticed.
      default:
        ++changed;
        break;
    }
  }
  void Print(std::FILE* out) const {
    std::fprintf(out, "%d ok, %d changed, %d not sealed, %d not final", ok, changed, notSealed,
                 notFinal);
    if (untrusted > 0) std::fprintf(out, ", %d signed by a key not checked", untrusted);
    std::fprintf(out, "\n");
  }
};

// A private copy of the database (and its log), so nothing of the original is ever written.
class PrivateCopy {
 public:
  explicit PrivateCopy(const std::string& file) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/zel-verify-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards. On
    // failure ok_ stays false and folder_ empty.
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    path_ = folder_ + "/copy.acs";
    ok_ = Copy(file, path_);
    struct stat st {};
    // SQLite looks for the log under the database's name plus "-wal", so the copy must keep that
    // pairing; without the log, committed changes not yet moved into the main file would be
    // missing. A log that exists but can't be copied makes the whole copy fail.
    if (ok_ && ::stat((file + "-wal").c_str(), &st) == 0) ok_ = Copy(file + "-wal", path_ + "-wal");
  }
  ~PrivateCopy() {
    // SQLite may have created the other side files while the copy was open. They go first because
    // rmdir removes only an empty folder.
    for (const char* part : {"", "-wal", "-shm", "-journal"}) ::unlink((path_ + part).c_str());
    if (!folder_.empty()) ::rmdir(folder_.c_str());
  }
  bool Ok() const { return ok_; }
  const std::string& Path() const { return path_; }

 private:
  static bool Copy(const std::string& from, const std::string& to) {
    std::string bytes;
    // A database of the program is far below this.
    if (ReadRegularFile(from, std::size_t(4) << 30, bytes) != RegularFileRead::Ok) return false;
    // O_EXCL refuses a file that is already there, and mode 0600 keeps the copied data readable by
    // its owner alone.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    // write may take fewer bytes than asked, so the loop continues from done until everything is
    // out; a result of 0 or less ends it as a failure.
    for (std::size_t done = 0; ok && done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      ok = n > 0;
      if (ok) done += std::size_t(n);
    }
    // close stands first so the descriptor is released even after a failed write, and an error
    // reported only at closing still fails the copy.
    return ::close(fd) == 0 && ok;
  }
  std::string folder_, path_;
  bool ok_ = false;
};

}  // namespace

// With no key nothing matches, not even an all-zero key equal to the default member. A fingerprint
// is compared as exact text, which is why ParseKeyArgument upper-cases it.
bool TrustedKey::Matches(const sealcrypto::PublicKey& k) const {
  if (from == From::None) return false;
  if (byFingerprint) return sealcrypto::Fingerprint(k) == fingerprint;
  return k == key;
}

// Tries the text as a file's name, then as the key itself, then as a fingerprint. out is assigned
// only on success, so a refused argument leaves it as it was.
bool ParseKeyArgument(const std::string& text, TrustedKey& out) {
  TrustedKey k;
  k.from = TrustedKey::From::Given;
  std::string content;
  if (ReadRegularFile(text, 4096, content) == RegularFileRead::Ok &&
      CSealKey::ParsePublic(content, k.key)) {
    k.where = text;
  } else if (CSealKey::ParsePublic(text, k.key)) {
  } else if (LooksLikeFingerprint(text)) {
    // There are no key bytes in this case: key stays zero and must not be used, and Matches goes
    // by the fingerprint instead.
    k.byFingerprint = true;
    k.fingerprint = Upper(text);
    out = k;
    return true;
  } else {
    return false;
  }
  k.fingerprint = sealcrypto::Fingerprint(k.key);
  out = k;
  return true;
}

bool FindInstallationKey(const std::string& nearFile, TrustedKey& out) {
  // An export's own folder is never asked: a key laid beside a file proves nothing about it.
  std::vector<std::string> folders;
  struct stat st {};
  // The file's own folder joins the search only when no seal lies beside it and its path does not
  // contain the seal suffix, which is how a database is told from an export here.
  if (::stat((nearFile + CExportSeal::kSuffix).c_str(), &st) != 0 &&
      nearFile.find(CExportSeal::kSuffix) == std::string::npos)
    folders.push_back(FolderOf(nearFile));
  folders.push_back(UserSettingsFolder());
  folders.push_back(ProgramFolder());
  for (const std::string& f : folders) {
    if (f.empty()) continue;
    sealcrypto::PublicKey key{};
    // The first folder with a readable key wins, so the order of the list is the order of
    // preference. If none has one, out is left untouched.
    if (!CSealKey::ReadPublic(f, key)) continue;
    out.from = TrustedKey::From::Installation;
    out.key = key;
    out.fingerprint = sealcrypto::Fingerprint(key);
    out.where = f + "/" + CSealKey::kPublicFile;
    return true;
  }
  return false;
}

int VerifyExport(const std::string& file, const std::string& sealFile, const TrustedKey& key,
                 std::FILE* out) {
  CExportSeal::Statement s;
  std::string why;
  // Only a seal that was read and whose signature holds goes on; the other outcomes end here,
  // before the exported file is opened.
  switch (CExportSeal::Read(sealFile, s, &why)) {
    case CExportSeal::ReadResult::Ok:
      break;
    case CExportSeal::ReadResult::CannotRead:
      std::fprintf(out, "not sealed  %s: no seal beside it (%s)\n", file.c_str(), sealFile.c_str());
      return kFoundFault;
    case CExportSeal::ReadResult::NotASeal:
      std::fprintf(out, "not sealed  %s: %s is not a seal (%s)\n", file.c_str(), sealFile.c_str(),
                   why.c_str());
      return kFoundFault;
    case CExportSeal::ReadResult::BadSignature:
      std::fprintf(out, "changed     %s: the seal itself was changed (%s)\n", file.c_str(),
                   why.c_str());
      return kFoundFault;
  }
  sealcrypto::Digest digest{};
  if (!sealcrypto::Sha256OfFile(file, digest)) {
    std::fprintf(out, "zel-verify: %s cannot be read\n", file.c_str());
    return kCannotCheck;
  }
  // The exported name in the seal is printed but not compared, so a renamed file with the same
  // bytes still matches.
  const bool fileOk = sealcrypto::Hex(digest) == s.sha256;
  std::fprintf(out, "%-11s %s (%s, exported %s as \"%s\")\n", fileOk ? "ok" : "changed",
               file.c_str(), s.format.c_str(), s.exported.c_str(), s.file.c_str());
  if (!fileOk)
    std::fprintf(out,
                 "            the file is not the one exported: its SHA-256 is %s, the "
                 "seal's %s\n",
                 sealcrypto::Hex(digest).c_str(), s.sha256.c_str());
  const bool trusted = key.Matches(s.key);
  Tally tally;
  for (SealFinding f : s.items) {
    // The file's own change makes every result it shows changed.
    if (!fileOk && f.status != SealStatus::NotFinal) f.status = SealStatus::Changed;
    // Trust is applied after the file's own change, so a changed item stays changed whoever signed
    // it. Example: two intact items without a known key both become Untrusted, print as "ok?" and
    // lead to kKeyNotChecked.
    if (f.status == SealStatus::Ok && !trusted) f.status = SealStatus::Untrusted;
    tally.Add(f.status);
    const char* word = f.status == SealStatus::Untrusted && key.from == TrustedKey::From::None
                           ? "ok?"
                           : SealStatusWord(f.status);
    std::fprintf(out, "%-11s %s%s\n", word, ItemName(f).c_str(), SealName(f).c_str());
  }
  const std::string fingerprint = sealcrypto::Fingerprint(s.key);
  if (trusted)
    std::fprintf(out, "key: %s, %s\n", fingerprint.c_str(), KeyName(key).c_str());
  else if (key.from == TrustedKey::From::None)
    std::fprintf(out,
                 "key: %s, not checked: compare it with the one Operator > About shows, or "
                 "give it with --key\n",
                 fingerprint.c_str());
  else
    std::fprintf(out, "key: %s is NOT %s\n", fingerprint.c_str(), KeyName(key).c_str());
  tally.Print(out);
  if (!fileOk || tally.changed > 0 || tally.notSealed > 0) return kFoundFault;
  // Having no key to compare with leaves the question open; having one that differs from the
  // signer's is a fault.
  if (!trusted) return key.from == TrustedKey::From::None ? kKeyNotChecked : kFoundFault;
  return kAllGood;
}

int VerifyDatabase(const std::string& file, const std::string& givenPassword, bool passwordGiven,
                   const TrustedKey& key, std::FILE* out) {
  std::string password = givenPassword;
  if (!passwordGiven) {
    // An installed program keeps its settings in the user's folder, not beside the database.
    CSettings settings;
    std::string ini = CSettings::FileBeside(file);
    struct stat st {};
    if (::stat(ini.c_str(), &st) != 0 && !UserSettingsFolder().empty())
      ini = UserSettingsFolder() + "/Zel.ini";
    settings.SetPath(ini);
    settings.Load();
    password = settings.Value(kSettingDatabasePassword, kDefaultDatabasePassword);
  }
  // Declared before base so that it is destroyed after it, and the files are removed once the
  // connection is gone.
  PrivateCopy copy(file);
  if (!copy.Ok()) {
    std::fprintf(out, "zel-verify: %s cannot be read\n", file.c_str());
    return kCannotCheck;
  }
  CAdoBase base;
  base.SetPassword(password);
  // An export without a seal also ends up here, since main sends everything unsealed this way;
  // hence the message names both possibilities and the code is kFoundFault.
  if (!base.Connect(copy.Path(), kAdoQuiet) || !base.TableExists("ZelPar")) {
    std::fprintf(out,
                 "not sealed  %s: no seal beside it (%s%s), and no ZEL database that opens "
                 "with %s password\n",
                 file.c_str(), file.c_str(), CExportSeal::kSuffix,
                 passwordGiven ? "the given" : "its settings'");
    return kFoundFault;
  }
  std::vector<sealcrypto::PublicKey> trusted;
  // A fingerprint alone can't be put in this list, so its seals come back as untrusted and are
  // accepted after Run.
  if (key.from != TrustedKey::From::None && !key.byFingerprint) trusted.push_back(key.key);
  CSealCheck check(base, trusted);
  // The head ZEL saw last of this very file, where its settings folder remembers one.
  for (const std::string& folder : {FolderOf(file), UserSettingsFolder()}) {
    uint32_t seq = 0;
    std::string hash;
    if (!folder.empty() && CSealStore::ReadHead(folder + "/" + CSealStore::kHeadFile,
                                                CSealStore::RealPath(file), seq, hash)) {
      check.SetSeenHead(seq, hash);
      break;
    }
  }
  SealReport report = check.Run();
  base.Close();
  // A key given by its fingerprint is trusted wherever it matches.
  if (key.byFingerprint) {
    std::vector<ChainProblem> kept;
    // Drops the untrusted-key problems that name the given fingerprint and turns the matching
    // findings to Ok. This has to precede the tally and the printing, which take the report as
    // final.
    for (const ChainProblem& p : report.chain)
      if (!(p.fault == ChainFault::UntrustedKey && p.detail == key.fingerprint)) kept.push_back(p);
    report.chain = kept;
    for (SealFinding& f : report.findings)
      if (f.status == SealStatus::Untrusted && f.fingerprint == key.fingerprint)
        f.status = SealStatus::Ok;
  }
  Tally tally;
  bool otherKey = false;
  for (const SealFinding& f : report.findings) {
    tally.Add(f.status);
    const char* word = f.status == SealStatus::Untrusted && key.from == TrustedKey::From::None
                           ? "ok?"
                           : SealStatusWord(f.status);
    std::fprintf(out, "%-11s %s%s\n", word, ItemName(f).c_str(), SealName(f).c_str());
    for (const std::string& d : f.differences) std::fprintf(out, "            %s\n", d.c_str());
    if (!f.note.empty()) std::fprintf(out, "            %s\n", f.note.c_str());
  }
  for (const ChainProblem& p : report.chain) {
    if (p.fault == ChainFault::UntrustedKey) {
      // A key problem is a fault only when there was a key to hold it against; without one it is
      // merely printed.
      otherKey = otherKey || key.from != TrustedKey::From::None;
      std::fprintf(
          out, "key: %s%s\n", SealReport::Describe(p).c_str(),
          key.from == TrustedKey::From::None ? "" : (" (trusted: " + KeyName(key) + ")").c_str());
      continue;
    }
    std::fprintf(out, "chain: %s\n", SealReport::Describe(p).c_str());
  }
  std::fprintf(out, "%u seals", report.seals);
  if (report.seals > 0)
    std::fprintf(out, ", the last %u: %s", report.headSeq, report.headHash.c_str());
  std::fprintf(out, "\n");
  tally.Print(out);
  bool chainFault = false;
  // Key problems are left out here because otherKey and the untrusted count already cover them.
  for (const ChainProblem& p : report.chain)
    if (p.fault != ChainFault::UntrustedKey) chainFault = true;
  if (chainFault || tally.changed > 0 || tally.notSealed > 0 || otherKey) return kFoundFault;
  if (tally.untrusted > 0) return kKeyNotChecked;
  return kAllGood;
}
