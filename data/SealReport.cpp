/*
 * Turns the outcome of a seal check into what people read: a status word, one English line per
 * chain problem, and a skin text key with its argument for an item's mark. It checks no seal
 * itself; it works on a SealReport filled in beforehand. AllGood and Of search its findings, and
 * MarkOf takes a single finding and words its time through LocalTimeText.
 */
#include "data/SealReport.h"

#include <ctime>

const char* SealStatusWord(SealStatus status) {
  switch (status) {
    case SealStatus::Ok:
      return "ok";
    case SealStatus::Changed:
      return "changed";
    case SealStatus::NotSealed:
      return "not sealed";
    case SealStatus::NotFinal:
      return "not final";
    case SealStatus::Missing:
      return "missing";
    case SealStatus::Untrusted:
      return "untrusted key";
  }
  return "?";
}

// A report that was not checked is not good, and a single chain problem outweighs every finding.
// NotFinal passes because there is nothing to seal yet; a checked report without findings passes
// too.
bool SealReport::AllGood() const {
  if (!checked || !chain.empty()) return false;
  for (const SealFinding& f : findings)
    if (f.status != SealStatus::Ok && f.status != SealStatus::NotFinal) return false;
  return true;
}

// Missing findings are skipped because they stand for a result that is no longer stored. The
// pointer leads into findings, so it holds only until that vector changes.
const SealFinding* SealReport::Of(int kind, const std::string& serial, int64_t earlierRun) const {
  for (const SealFinding& f : findings)
    if (f.kind == kind && f.serial == serial && f.earlierRun == earlierRun &&
        f.status != SealStatus::Missing)
      return &f;
  return nullptr;
}

std::string SealReport::Describe(const ChainProblem& p) {
  const std::string seal = "seal " + std::to_string(p.seq);
  switch (p.fault) {
    case ChainFault::Gap:
      // The range includes both ends: seq 4 with count 3 gives "seals 4 to 6".
      return p.count == 1 ? seal + " is missing"
                          : "seals " + std::to_string(p.seq) + " to " +
                                std::to_string(p.seq + p.count - 1) + " are missing";
    case ChainFault::BadForm:
      return seal + " cannot be read";
    // Here count is no quantity but the number the seal was made with.
    case ChainFault::Reordered:
      return "the seal in place " + std::to_string(p.seq) + " was made as seal " +
             std::to_string(p.count) + ": the chain was reordered";
    case ChainFault::ColumnChanged:
      return seal + ": its columns were changed";
    case ChainFault::BadHash:
      return seal +
             " does not follow from the seal before it: it or the one before was "
             "changed or removed";
    case ChainFault::BadSignature:
      return seal + ": the signature does not verify";
    case ChainFault::Truncated:
      return "the chain ends at seal " + std::to_string(p.count) + ", but this installation saw " +
             seal + ": later seals were removed, or an older copy of the database is in use";
    case ChainFault::UntrustedKey:
      return "from " + seal + " on, seals are signed by key " + p.detail +
             ", which is not trusted here";
  }
  return seal;
}

std::string LocalTimeText(const std::string& utc) {
  std::tm tm{};
  const char* end = ::strptime(utc.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
  // strptime stops after the last matched character, so text left over also counts as no such
  // time. An empty text fails as well and comes back empty.
  if (end == nullptr || *end != '\0') return utc;
  // timegm reads the fields as UTC, where mktime would take them as local time and shift the
  // result.
  const std::time_t t = ::timegm(&tm);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

SealMark MarkOf(const SealFinding& f) {
  switch (f.status) {
    case SealStatus::Ok:
      return {"seal_txt_ok", LocalTimeText(f.sealedAt)};
    case SealStatus::Changed:
      // seq 0 means there was no seal to compare with, so the mark uses its own text.
      return {f.seq != 0 ? "seal_txt_changed" : "seal_txt_changed_unsealed",
              LocalTimeText(f.sealedAt)};
    case SealStatus::NotSealed:
      return {"seal_txt_not_sealed", {}};
    case SealStatus::Missing:
      return {"seal_txt_missing", LocalTimeText(f.sealedAt)};
    case SealStatus::Untrusted:
      return {"seal_txt_untrusted", f.fingerprint};
    case SealStatus::NotFinal:
      break;
  }
  return {};
}
