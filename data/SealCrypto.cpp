/*
 * Wraps the libsodium calls for hashing, signature checks and the text forms of byte arrays. The
 * functions that use the library first go through one shared start-up call. Decoding accepts two
 * text forms and changes the caller's array only on success, and the fingerprint is built from the
 * hash and the hex helper.
 */
#include "data/SealCrypto.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cctype>
#include <vector>

namespace sealcrypto {

// sodium_init gives 0 on the first start, 1 when already started and -1 on failure, so >= 0
// accepts both good cases. The static keeps the first answer: a failed start is not tried again.
bool Ready() {
  // Safe to call from any thread, any number of times.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

Digest Sha256(std::string_view bytes) {
  Digest d{};
  Ready();
  crypto_hash_sha256(d.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return d;
}

// Hashes in pieces of 64 KiB, so memory use does not grow with the file. out is written only once
// the end of the file was reached; on false it keeps its old value.
bool Sha256OfFile(const std::string& path, Digest& out) {
  Ready();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::vector<unsigned char> buf(1 << 16);
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    crypto_hash_sha256_update(&state, buf.data(), std::size_t(n));
  }
  ::close(fd);
  if (ok) crypto_hash_sha256_final(&state, out.data());
  return ok;
}

bool Verify(const PublicKey& key, std::string_view message, const Signature& signature) {
  if (!Ready()) return false;
  return crypto_sign_verify_detached(signature.data(),
                                     reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size(), key.data()) == 0;
}

std::string Hex(const uint8_t* bytes, std::size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(2 * size);
  for (std::size_t i = 0; i < size; ++i) {
    s += kDigits[bytes[i] >> 4];
    s += kDigits[bytes[i] & 15];
  }
  return s;
}

namespace {

// Tries hex only when the trimmed text has exactly 2 * size characters, then base64. Length keeps
// the two apart: 32 bytes are 64 hex digits but 44 base64 characters. Either decoder must fill all
// size bytes and stop at the end of the text, so short values and trailing characters are refused.
bool DecodeInto(std::string_view text, uint8_t* out, std::size_t size) {
  Ready();
  std::string trimmed(text);
  while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back())))
    trimmed.pop_back();
  std::size_t start = 0;
  while (start < trimmed.size() && std::isspace(static_cast<unsigned char>(trimmed[start])))
    ++start;
  trimmed.erase(0, start);
  std::size_t written = 0;
  const char* end = nullptr;
  if (trimmed.size() == 2 * size &&
      sodium_hex2bin(out, size, trimmed.data(), trimmed.size(), nullptr, &written, &end) == 0 &&
      written == size && end == trimmed.data() + trimmed.size())
    return true;
  return sodium_base642bin(out, size, trimmed.data(), trimmed.size(), nullptr, &written, &end,
                           sodium_base64_VARIANT_ORIGINAL) == 0 &&
         written == size && end == trimmed.data() + trimmed.size();
}

}  // namespace

// The local array takes whatever a failed attempt leaves behind, so out keeps its old value when
// the text is refused.
template <std::size_t N>
bool FromText(std::string_view text, std::array<uint8_t, N>& out) {
  std::array<uint8_t, N> decoded{};
  if (!DecodeInto(text, decoded.data(), N)) return false;
  out = decoded;
  return true;
}
// The template's body is in this file, so other files can link only the sizes instantiated here; a
// new size needs its own line.
template bool FromText<32>(std::string_view, std::array<uint8_t, 32>&);
template bool FromText<64>(std::string_view, std::array<uint8_t, 64>&);

std::string Base64(const uint8_t* bytes, std::size_t size) {
  Ready();
  // The length macro counts the terminating 0 that sodium_bin2base64 writes: 32 bytes need 45
  // characters here, and the cut below leaves 44.
  std::string s(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(s.data(), s.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
  s.resize(s.find('\0'));
  return s;
}

std::string Fingerprint(const PublicKey& key) {
  const Digest d = Sha256(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
  // 10 bytes give 20 digits; a dash before digits 4, 8, 12 and 16 (from 0) makes the five groups.
  std::string hex = Hex(d.data(), 10);
  std::string out;
  for (std::size_t i = 0; i < hex.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += '-';
    out += char(std::toupper(static_cast<unsigned char>(hex[i])));
  }
  return out;
}

bool Equal(const uint8_t* a, const uint8_t* b, std::size_t size) {
  Ready();
  return sodium_memcmp(a, b, size) == 0;
}

}  // namespace sealcrypto
