#pragma once
// What zel-verify does, apart from its arguments: an export checked against the seal beside
// it, or a database's results against their seals. Prints one line per result.
#include <cstdio>
#include <string>

#include "data/SealCrypto.h"

// The key the seals must be signed by: given on the command line, found as the installation's
// public key, or none (then a seal that holds together is still "not checked").
struct TrustedKey {
  enum class From { None, Given, Installation };
  From from = From::None;
  bool byFingerprint = false;  // only the fingerprint was given
  sealcrypto::PublicKey key{};
  std::string fingerprint;
  std::string where;  // the file it was read from
  bool Matches(const sealcrypto::PublicKey& k) const;
};

// Exit codes.
enum VerifyExit { kAllGood = 0, kFoundFault = 1, kCannotCheck = 2, kKeyNotChecked = 3 };

// --key's text: a public key (base64 or hex), a public key file, or a fingerprint.
bool ParseKeyArgument(const std::string& text, TrustedKey& out);
// The installation's public key near a file: the database's settings folder, the user's
// settings folder, the folder of this program.
bool FindInstallationKey(const std::string& nearFile, TrustedKey& out);

int VerifyExport(const std::string& file, const std::string& sealFile, const TrustedKey& key,
                 std::FILE* out);
// password: the database's; empty means the one of the settings file beside it (or the
// built-in default).
int VerifyDatabase(const std::string& file, const std::string& password, bool passwordGiven,
                   const TrustedKey& key, std::FILE* out);
