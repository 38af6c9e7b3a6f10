#pragma once
// The installation's sealing key: an Ed25519 key pair made at the first start. The private
// part lives only in "zel-seal.key" in the settings folder (mode 0600, never in the database,
// a log or an export) and, while the program runs, in locked memory; "zel-seal.pub" beside it
// holds the public key as text, for clerks and for zel-verify.
#include <string>
#include <string_view>

#include "data/SealCrypto.h"

class CSealKey {
 public:
  static constexpr const char* kPrivateFile = "zel-seal.key";
  static constexpr const char* kPublicFile = "zel-seal.pub";
  // The public file's one line: this word, a space, the key in base64.
  static constexpr const char* kPublicWord = "zel-seal-ed25519";

  enum class LoadResult { Loaded, Created, Unreadable, Damaged, NotPrivate, NoRandom };

  CSealKey() = default;
  ~CSealKey();
  CSealKey(const CSealKey&) = delete;
  CSealKey& operator=(const CSealKey&) = delete;

  // Loads the key of the folder, making the pair (and the folder) when there is no key file.
  // A key file that is damaged, not a regular file or not the user's own is left alone and
  // gives no key: results are then stored unsealed, never sealed with a new key in its place.
  LoadResult LoadOrCreate(const std::string& folder);
  bool Loaded() const { return secret_ != nullptr; }
  void Forget();

  const sealcrypto::PublicKey& Public() const { return public_; }
  // Empty signature (all zero) without a key.
  sealcrypto::Signature Sign(std::string_view message) const;

  // The line of the public file for a key.
  static std::string PublicLine(const sealcrypto::PublicKey& key);
  // A public key from what a clerk may hand over: the public file's line, or the bare key in
  // base64 or hex.
  static bool ParsePublic(std::string_view text, sealcrypto::PublicKey& out);
  // The public key of a folder's public file (or of its key file, when that can be read).
  static bool ReadPublic(const std::string& folder, sealcrypto::PublicKey& out);

 private:
  bool Take(const unsigned char seed[32]);

  unsigned char* secret_ = nullptr;  // 64 bytes from sodium_malloc (guarded, locked)
  sealcrypto::PublicKey public_{};
};
