#pragma once
// What a check of the stored results against their seals found: one finding per stored result
// (an item's own, or an earlier run's) and per sealed result that is gone, and the faults of
// the chain itself. Plain data, for the windows, the report and zel-verify.
#include <cstdint>
#include <string>
#include <vector>

enum class SealStatus {
  Ok,         // the stored result is the sealed one, signed by a trusted key
  Changed,    // the stored result differs from its seal (or its seal was removed)
  NotSealed,  // a final result without any seal
  NotFinal,   // no final result (not started, running, being edited): nothing to seal yet
  Missing,    // a sealed result whose item or earlier run is gone
  Untrusted,  // matches its seal, but the seal was signed by a key not trusted here
};
const char* SealStatusWord(SealStatus status);  // "ok", "changed", "not sealed", ...

struct SealFinding {
  int kind = 0;  // 1 sign-in, 2 vote
  std::string serial;
  int64_t earlierRun = 0;  // ZelEarlierRun row; 0 for the item's own result
  SealStatus status = SealStatus::NotSealed;
  // The seal compared with (seq 0: none).
  uint32_t run = 0;
  uint32_t seq = 0;
  std::string sealedAt;
  std::string hash;                      // hex of its chain hash
  std::string fingerprint;               // of the key that signed it
  std::vector<std::string> differences;  // "signed in: sealed 28, stored 29"
  std::string note;                      // a short English explanation where one helps
};

enum class ChainFault {
  Gap,            // seals seq .. seq + count - 1 are missing
  BadForm,        // a seal whose form cannot be read
  Reordered,      // a row's place differs from the place its form was sealed at
  ColumnChanged,  // a row's look-up columns differ from its form
  BadHash,        // the chain hash does not follow from the row before and the form
  BadSignature,   // the signature does not verify
  UntrustedKey,   // signed by a key not trusted here
  Truncated,      // the chain ends before, or differs at, the seal this installation saw last
                  // (seq: that seal, count: the chain's last)
};

struct ChainProblem {
  ChainFault fault;
  uint32_t seq = 0;
  uint32_t count = 0;
  std::string detail;  // the key's fingerprint
};

// What an item shows for its finding: a text key of the main skin and the text for its "%1"
// (the seal's local date and time, or the key's fingerprint); no key for a result not final.
struct SealMark {
  const char* key = nullptr;
  std::string arg;
};
SealMark MarkOf(const SealFinding& f);
// "2027-01-03T10:43:15Z" as local "2027-01-03 11:43"; the text itself when it is no such time.
std::string LocalTimeText(const std::string& utc);

struct SealReport {
  bool checked = false;
  std::vector<SealFinding> findings;
  std::vector<ChainProblem> chain;
  uint32_t seals = 0;    // rows in the chain
  uint32_t headSeq = 0;  // the last seal
  std::string headHash;  // its chain hash (hex)

  // Every result sealed and unchanged, the chain whole and trusted.
  bool AllGood() const;
  // The finding of an item's own result (earlierRun 0) or an earlier run; null when none.
  const SealFinding* Of(int kind, const std::string& serial, int64_t earlierRun = 0) const;
  // One line per chain problem, in English.
  static std::string Describe(const ChainProblem& p);
};
