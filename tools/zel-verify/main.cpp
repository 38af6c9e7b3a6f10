// zel-verify FILE [--key PUBKEY] [--password-file FILE]
// Checks an exported sign-in or vote result against the seal written beside it ("FILE.seal"),
// or every result of a database (Zel.acs or a backup) against its chain of seals. Prints ok,
// changed or not sealed per result; exit code 0 only when everything is sealed, unchanged and
// signed by the trusted key.
#include <cstdio>
#include <cstring>
#include <string>

#include "ZelVersion.h"
#include "data/CExportSeal.h"
#include "data/RegularFile.h"
#include "tools/zel-verify/VerifyFile.h"

namespace {

// Goes to stdout when help was asked for and to stderr when the arguments were wrong.
void Usage(std::FILE* to) {
  std::fprintf(to,
               "usage: zel-verify FILE [--key PUBKEY] [--password-file FILE]\n"
               "  FILE   an exported result (its seal \"FILE.seal\" beside it, or the .seal\n"
               "         itself), or a database (Zel.acs or a .acsbak backup)\n"
               "  --key  the installation's public key (base64 or hex, or its zel-seal.pub\n"
               "         file) or its fingerprint, as Operator > About shows them; without it\n"
               "         the installation's own zel-seal.pub is used when it is found\n"
               "  --password-file  a file holding the database's password (default: the one\n"
               "         of the Zel.ini beside the database)\n"
               "exit: 0 all sealed and unchanged, 1 something changed or not sealed,\n"
               "      2 the file cannot be checked, 3 intact but the key was not checked\n");
}

bool EndsWith(const std::string& s, const std::string& end) {
  // The size test comes first because the unsigned subtraction would wrap for a string shorter
  // than end.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Answers by opening the file for reading, so it is true only for one this user can open.
bool Exists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file, keyText, passwordFile;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      Usage(stdout);
      return 0;
    }
    if (std::strcmp(a, "--version") == 0) {
      std::printf("zel-verify %s\n", ZEL_VERSION_STRING);
      return 0;
    }
    // An option in last place has no value, so it fails this test and ends in the usage text
    // below. When an option is repeated, the last value counts.
    if ((std::strcmp(a, "--key") == 0 || std::strcmp(a, "--password-file") == 0) && i + 1 < argc) {
      (std::strcmp(a, "--key") == 0 ? keyText : passwordFile) = argv[++i];
      continue;
    }
    // Unknown options and a second file name are both refused.
    if (a[0] == '-' || !file.empty()) {
      Usage(stderr);
      return kCannotCheck;
    }
    file = a;
  }
  if (file.empty()) {
    Usage(stderr);
    return kCannotCheck;
  }
  TrustedKey key;
  if (!keyText.empty() && !ParseKeyArgument(keyText, key)) {
    std::fprintf(stderr,
                 "zel-verify: --key is neither a public key, a key file nor a "
                 "fingerprint\n");
    return kCannotCheck;
  }
  // The result is not needed: when no key is found, key.from stays None and the checks report the
  // key as not checked.
  if (keyText.empty()) FindInstallationKey(file, key);

  const std::string suffix = CExportSeal::kSuffix;
  // The seal itself was named: "result.pdf.seal" is checked as the export "result.pdf" against
  // that seal.
  if (EndsWith(file, suffix))
    return VerifyExport(file.substr(0, file.size() - suffix.size()), file, key, stdout);
  // A seal beside the file decides that it is treated as an export; whatever has none is tried as
  // a database.
  if (Exists(file + suffix)) return VerifyExport(file, file + suffix, key, stdout);

  std::string password;
  if (!passwordFile.empty()) {
    if (ReadRegularFile(passwordFile, 4096, password) != RegularFileRead::Ok) {
      std::fprintf(stderr, "zel-verify: the password file cannot be read\n");
      return kCannotCheck;
    }
    // Text editors usually end a file with a line break, which would otherwise become part of the
    // password. Trailing spaces are kept.
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r'))
      password.pop_back();
  }
  // Whether a password was given is passed separately, so an empty password file means an empty
  // password and not the one from the settings.
  return VerifyDatabase(file, password, !passwordFile.empty(), key, stdout);
}
