#pragma once
// The seal of an exported result: a small text file "<export>.seal" beside the export, signed
// by the installation key. It names the file, the SHA-256 of its bytes and every sealed result
// the file shows (item, run, the seal it matched and that seal's chain hash, or that it did
// not match). The export itself keeps its byte layout; a reader of the text, CSV, workbook or
// PDF never meets the seal.
//
//   ZEL export seal 1
//   file: <the export's file name>
//   format: txt | csv | xlsx | pdf
//   sha256: <hex of the export's bytes>
//   exported: <UTC "YYYY-MM-DDTHH:MM:SSZ">
//   item: kind=<sign-in|vote> serial="<serial>" earlier=<earlier-run id or 0> run=<n>
//         status=<ok|changed|not-sealed|not-final|untrusted> seal=<seq> sealed=<UTC>
//         hash=<hex>                                     (one line per result)
//   key: zel-seal-ed25519 <public key, base64>
//   fingerprint: <the key's fingerprint>
//   signature: <Ed25519 of "ZEL export seal signature 1\n" and every line above, base64>
#include <string>
#include <vector>

#include "data/SealCrypto.h"
#include "data/SealReport.h"

class CMeetDatabase;
class CSealKey;

class CExportSeal {
 public:
  static constexpr const char* kSuffix = ".seal";
  static constexpr const char* kFirstLine = "ZEL export seal 1";
  static constexpr const char* kSignatureDomain = "ZEL export seal signature 1\n";

  struct Statement {
    std::string file;
    std::string format;
    std::string sha256;
    std::string exported;
    std::vector<SealFinding> items;
    sealcrypto::PublicKey key{};
  };

  // Writes "<path>.seal" for the file at path as it is now; false (with a short English
  // reason) when the file cannot be read, there is no key, or the seal cannot be written.
  static bool Write(const std::string& path, const std::string& format,
                    const std::vector<SealFinding>& items, const CSealKey& key,
                    std::string* error = nullptr);
  // A result an export shows: an item's own (earlierRun 0) or one of its earlier runs.
  struct Shown {
    int kind = 0;
    std::string serial;
    int64_t earlierRun = 0;
  };
  // Checks the database's results afresh and seals the export with what it found for each
  // result shown (a result the check does not know is "not sealed").
  static bool WriteFor(CMeetDatabase& db, const std::string& path, const std::string& format,
                       const std::vector<Shown>& shown, std::string* error = nullptr);
  // The statement's text, signed.
  static std::string Text(const Statement& s, const CSealKey& key);

  enum class ReadResult { Ok, CannotRead, NotASeal, BadSignature };
  // Reads and checks a seal file's own signature (against the key it names).
  static ReadResult Read(const std::string& sealPath, Statement& out, std::string* error = nullptr);
  static ReadResult Parse(const std::string& text, Statement& out, std::string* error = nullptr);

  static const char* StatusToken(SealStatus status);
  static bool StatusFromToken(const std::string& token, SealStatus& out);
  static const char* KindWord(int kind);  // "sign-in", "vote"
};
