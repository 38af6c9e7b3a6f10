#include "data/SealReport.h"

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

bool SealReport::AllGood() const {
  if (!checked || !chain.empty()) return false;
  for (const SealFinding& f : findings)
    if (f.status != SealStatus::Ok && f.status != SealStatus::NotFinal) return false;
  return true;
}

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
      return p.count == 1 ? seal + " is missing"
                          : "seals " + std::to_string(p.seq) + " to " +
                                std::to_string(p.seq + p.count - 1) + " are missing";
    case ChainFault::BadForm:
      return seal + " cannot be read";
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
    case ChainFault::UntrustedKey:
      return "from " + seal + " on, seals are signed by key " + p.detail +
             ", which is not trusted here";
  }
  return seal;
}
