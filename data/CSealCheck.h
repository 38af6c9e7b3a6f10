#pragma once
// Checks a database's stored results against their seals: the chain first (every seal in its
// place, its hash following from the one before, its signature good and by a trusted key),
// then every sign-in and vote item and every earlier run against the last seal that speaks
// for it. Reads only, through any connection: the program's own, or zel-verify's read-only
// one.
#include <string>
#include <vector>

#include "data/SealCrypto.h"
#include "data/SealReport.h"

class CAdoBase;

class CSealCheck {
 public:
  // No trusted key: every seal that holds together is reported Untrusted.
  CSealCheck(CAdoBase& base, std::vector<sealcrypto::PublicKey> trusted)
      : base_(base), trusted_(std::move(trusted)) {}
  // The chain head this installation saw last (seq, hash in hex): a chain that ends before it,
  // or holds another seal in its place, is cut.
  void SetSeenHead(uint32_t seq, std::string hash) {
    seenSeq_ = seq;
    seenHash_ = std::move(hash);
  }
  SealReport Run();

 private:
  CAdoBase& base_;
  std::vector<sealcrypto::PublicKey> trusted_;
  uint32_t seenSeq_ = 0;
  std::string seenHash_;
};
