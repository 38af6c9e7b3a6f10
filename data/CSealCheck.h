#pragma once
// Checks a database's stored results against their seals: the chain first (every seal in its
// place, its hash following from the one before, its signature good and by a trusted key),
// then every sign-in and vote item and every earlier run against the last seal that speaks
// for it. Reads only, through any connection: the program's own, or zel-verify's read-only
// one.
#include <vector>

#include "data/SealCrypto.h"
#include "data/SealReport.h"

class CAdoBase;

class CSealCheck {
 public:
  // No trusted key: every seal that holds together is reported Untrusted.
  CSealCheck(CAdoBase& base, std::vector<sealcrypto::PublicKey> trusted)
      : base_(base), trusted_(std::move(trusted)) {}
  SealReport Run();

 private:
  CAdoBase& base_;
  std::vector<sealcrypto::PublicKey> trusted_;
};
