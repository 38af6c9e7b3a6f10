/*
 * Writes a signed text statement beside an export file and reads such statements back. WriteFor
 * gathers a finding for each result shown and hands them to Write, which hashes the export, has
 * Text build and sign the lines, and puts them in place by a rename. Read loads a seal, and Parse
 * takes it apart and verifies it. Text and Parse must stay in step: the signature covers the exact
 * bytes of the lines, so a change of wording or layout on one side alone can make seals
 * unreadable.
 */
#include "data/CExportSeal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "data/CMeetDatabase.h"
#include "data/CSealKey.h"
#include "data/RegularFile.h"
#include "data/SealForm.h"

namespace {

// No seal of a few hundred results comes near this.
constexpr std::size_t kMaxSealBytes = 4 << 20;

// Keeps any serial on one line, since Parse splits the seal at newlines: a"b followed by a newline
// becomes "a\"b\x0a". The unsigned char matters: where char is signed, UTF-8 bytes would be
// negative and take the control-character branch.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

// key=value tokens of an item line; a value may be quoted (as Quote writes it).
bool Tokens(const std::string& line, std::vector<std::pair<std::string, std::string>>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const std::size_t eq = line.find('=', i);
    if (eq == std::string::npos) return false;
    std::string name = line.substr(i, eq - i), value;
    i = eq + 1;
    if (i < line.size() && line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          value += c;
          continue;
        }
        if (i >= line.size()) return false;
        const char e = line[i++];
        if (e == 'x') {
          if (i + 2 > line.size()) return false;
          char* end = nullptr;
          const std::string hex = line.substr(i, 2);
          const long v = std::strtol(hex.c_str(), &end, 16);
          // strtol must have used both characters, so "\x4g" is refused instead of being read as
          // 4.
          if (end != hex.c_str() + 2) return false;
          value += char(v);
          i += 2;
        } else {
          value += e;
        }
      }
      if (!closed) return false;
    } else {
      const std::size_t end = line.find(' ', i);
      value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? line.size() : end;
    }
    out.emplace_back(std::move(name), std::move(value));
  }
  return true;
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

const char* CExportSeal::StatusToken(SealStatus status) {
  switch (status) {
    case SealStatus::Ok:
      return "ok";
    case SealStatus::Changed:
      return "changed";
    case SealStatus::NotSealed:
      return "not-sealed";
    case SealStatus::NotFinal:
      return "not-final";
    case SealStatus::Missing:
      return "missing";
    case SealStatus::Untrusted:
      return "untrusted";
  }
  // Reached only by a value outside the enumeration, which is thus not reported as ok.
  return "changed";
}

bool CExportSeal::StatusFromToken(const std::string& token, SealStatus& out) {
  // Compares against StatusToken itself, so both directions agree; a new status must also join
  // this list, or Parse refuses items that carry it.
  for (SealStatus s : {SealStatus::Ok, SealStatus::Changed, SealStatus::NotSealed,
                       SealStatus::NotFinal, SealStatus::Missing, SealStatus::Untrusted})
    if (token == StatusToken(s)) {
      out = s;
      return true;
    }
  return false;
}

const char* CExportSeal::KindWord(int kind) {
  return kind == sealform::kSignIn ? "sign-in" : kind == sealform::kVote ? "vote" : "?";
}

std::string CExportSeal::Text(const Statement& s, const CSealKey& key) {
  std::string text = std::string(kFirstLine) + "\n";
  text += "file: " + s.file + "\n";
  text += "format: " + s.format + "\n";
  text += "sha256: " + s.sha256 + "\n";
  text += "exported: " + s.exported + "\n";
  for (const SealFinding& f : s.items) {
    // Only the serial is quoted, so no other value may hold a space: Tokens would end it there. A
    // dash stands for an empty value. A line may read: item: kind=vote serial="V 1" earlier=0
    // run=2 status=ok seal=7 sealed=- hash=-
    text += std::string("item: kind=") + KindWord(f.kind) + " serial=" + Quote(f.serial) +
            " earlier=" + std::to_string(f.earlierRun) + " run=" + std::to_string(f.run) +
            " status=" + StatusToken(f.status) + " seal=" + std::to_string(f.seq) +
            " sealed=" + (f.sealedAt.empty() ? "-" : f.sealedAt) +
            " hash=" + (f.hash.empty() ? "-" : f.hash) + "\n";
  }
  text += "key: " + CSealKey::PublicLine(key.Public()) + "\n";
  text += "fingerprint: " + sealcrypto::Fingerprint(key.Public()) + "\n";
  // Signs every line so far, final newline included, behind a domain prefix that is not written to
  // the file. The prefix keeps a signature made with this key for another purpose from passing as
  // an export seal.
  const sealcrypto::Signature sig = key.Sign(std::string(kSignatureDomain) + text);
  text += "signature: " + sealcrypto::Base64(sig) + "\n";
  return text;
}

bool CExportSeal::Write(const std::string& path, const std::string& format,
                        const std::vector<SealFinding>& items, const CSealKey& key,
                        std::string* error) {
  if (!key.Loaded()) return Fail(error, "there is no sealing key");
  sealcrypto::Digest digest{};
  // The export must be complete on disk by now, for after a later write it would no longer match
  // this hash.
  if (!sealcrypto::Sha256OfFile(path, digest)) return Fail(error, "the export cannot be read");
  Statement s;
  s.file = BaseName(path);
  s.format = format;
  s.sha256 = sealcrypto::Hex(digest);
  s.exported = sealform::UtcNow();
  s.items = items;
  const std::string text = Text(s, key);
  const std::string target = path + kSuffix;
  // The temporary file lies in the target's folder, so the rename stays within one file system and
  // replaces an older seal in one step.
  std::string part = target + ".XXXXXX";
  const int fd = ::mkstemp(part.data());
  if (fd < 0) return Fail(error, "the seal cannot be written");
  // mkstemp creates the file readable by its owner only; 0644 lets others read the seal.
  bool ok = ::fchmod(fd, 0644) == 0;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    ok = n > 0;
    if (ok) done += std::size_t(n);
  }
  // The calls stand left of &&, so the file is synced and closed even after a failed write.
  // Syncing before the rename keeps the final name from pointing at an incomplete seal after a
  // crash.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(part.c_str(), target.c_str()) != 0) {
    ::unlink(part.c_str());
    return Fail(error, "the seal cannot be written");
  }
  return true;
}

bool CExportSeal::WriteFor(CMeetDatabase& db, const std::string& path, const std::string& format,
                           const std::vector<Shown>& shown, std::string* error) {
  if (shown.empty()) return Fail(error, "the export shows no result");
  if (!db.Seals().Key().Loaded()) return Fail(error, "there is no sealing key");
  // Afresh: a change made since the start is in the seal, not hidden behind it.
  const SealReport& report = db.Seals().Check();
  std::vector<SealFinding> items;
  for (const Shown& s : shown) {
    if (const SealFinding* found = report.Of(s.kind, s.serial, s.earlierRun)) {
      items.push_back(*found);
    } else {
      // A result without a finding is still listed, with just its identity filled in, so the seal
      // names everything the export shows.
      SealFinding none;
      none.kind = s.kind;
      none.serial = s.serial;
      none.earlierRun = s.earlierRun;
      items.push_back(none);
    }
  }
  // A chain broken elsewhere leaves these results' own seals as they are; the database's
  // check shows it.
  return Write(path, format, items, db.Seals().Key(), error);
}

CExportSeal::ReadResult CExportSeal::Read(const std::string& sealPath, Statement& out,
                                          std::string* error) {
  std::string text;
  if (ReadRegularFile(sealPath, kMaxSealBytes, text) != RegularFileRead::Ok) {
    Fail(error, "the seal file cannot be read");
    return ReadResult::CannotRead;
  }
  return Parse(text, out, error);
}

CExportSeal::ReadResult CExportSeal::Parse(const std::string& text, Statement& out,
                                           std::string* error) {
  Statement s;
  const std::size_t signatureAt = text.rfind("\nsignature: ");
  if (text.rfind(std::string(kFirstLine) + "\n", 0) != 0 || signatureAt == std::string::npos) {
    Fail(error, "not a ZEL export seal");
    return ReadResult::NotASeal;
  }
  // Cuts after the newline that ends the last signed line, which gives back the bytes Text signed;
  // the 12 below is the length of "\nsignature: ".
  const std::string signed_ = text.substr(0, signatureAt + 1);
  std::string sigText = text.substr(signatureAt + 12);
  while (!sigText.empty() && (sigText.back() == '\n' || sigText.back() == '\r')) sigText.pop_back();
  bool haveKey = false, haveHash = false;
  std::size_t pos = std::string(kFirstLine).size() + 1;
  while (pos < signed_.size()) {
    // signed_ ends in a newline, so one is found for every line and end is valid.
    const std::size_t end = signed_.find('\n', pos);
    const std::string line = signed_.substr(pos, end - pos);
    pos = end + 1;
    // Splits at the first ": ", so a value may contain another: "file: a: b.csv" gives "a: b.csv".
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos) {
      Fail(error, "a line of the seal cannot be read");
      return ReadResult::NotASeal;
    }
    const std::string name = line.substr(0, colon), value = line.substr(colon + 2);
    if (name == "file") {
      s.file = value;
    } else if (name == "format") {
      s.format = value;
    } else if (name == "sha256") {
      s.sha256 = value;
      haveHash = value.size() == 64;
    } else if (name == "exported") {
      s.exported = value;
    } else if (name == "key") {
      haveKey = CSealKey::ParsePublic(value, s.key);
    } else if (name == "item") {
      std::vector<std::pair<std::string, std::string>> tokens;
      SealFinding f;
      bool ok = Tokens(value, tokens);
      // Token names not known here are skipped. ok keeps an earlier failure, and an unknown kind
      // word yields 0, which is refused below.
      for (const auto& [k, v] : tokens) {
        if (k == "kind")
          f.kind = v == "sign-in" ? sealform::kSignIn : v == "vote" ? sealform::kVote : 0;
        else if (k == "serial")
          f.serial = v;
        else if (k == "earlier")
          f.earlierRun = std::atoll(v.c_str());
        else if (k == "run")
          f.run = uint32_t(std::strtoul(v.c_str(), nullptr, 10));
        else if (k == "status")
          ok = ok && StatusFromToken(v, f.status);
        else if (k == "seal")
          f.seq = uint32_t(std::strtoul(v.c_str(), nullptr, 10));
        else if (k == "sealed")
          f.sealedAt = v == "-" ? std::string() : v;
        else if (k == "hash")
          f.hash = v == "-" ? std::string() : v;
      }
      if (!ok || f.kind == 0) {
        Fail(error, "an item of the seal cannot be read");
        return ReadResult::NotASeal;
      }
      s.items.push_back(std::move(f));
    }
  }
  sealcrypto::Signature sig{};
  if (!haveKey || !haveHash || !sealcrypto::FromText(sigText, sig)) {
    Fail(error, "the seal lacks its key, hash or signature");
    return ReadResult::NotASeal;
  }
  // Filled before the signature check, so after BadSignature out holds unverified content, while
  // NotASeal leaves it as it was.
  out = std::move(s);
  // The key comes from the seal itself: Ok means the text is unchanged since that key signed it.
  // Whose key it is, and whether the export still has the stated hash, is not decided here.
  if (!sealcrypto::Verify(out.key, std::string(kSignatureDomain) + signed_, sig)) {
    Fail(error, "the seal's signature does not verify");
    return ReadResult::BadSignature;
  }
  return ReadResult::Ok;
}
