#pragma once
// The few cryptographic pieces the result seals need, over libsodium: SHA-256, Ed25519
// signatures, and the text forms of keys and digests (hex, base64, a short fingerprint).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sealcrypto {

using Digest = std::array<uint8_t, 32>;
using PublicKey = std::array<uint8_t, 32>;
using Signature = std::array<uint8_t, 64>;

// False when libsodium cannot start (no entropy source): nothing can be sealed then.
bool Ready();

Digest Sha256(std::string_view bytes);
// SHA-256 of a file's bytes; false when it cannot be read.
bool Sha256OfFile(const std::string& path, Digest& out);

bool Verify(const PublicKey& key, std::string_view message, const Signature& signature);

std::string Hex(const uint8_t* bytes, std::size_t size);
template <std::size_t N>
std::string Hex(const std::array<uint8_t, N>& a) {
  return Hex(a.data(), N);
}
// Exactly N bytes from hex (either case) or base64; false for anything else.
template <std::size_t N>
bool FromText(std::string_view text, std::array<uint8_t, N>& out);
std::string Base64(const uint8_t* bytes, std::size_t size);
template <std::size_t N>
std::string Base64(const std::array<uint8_t, N>& a) {
  return Base64(a.data(), N);
}

// What the operator compares by eye: the first 10 bytes of the key's SHA-256 in five groups of
// four hex digits ("3F2A-9C1B-…").
std::string Fingerprint(const PublicKey& key);

// Compares without leaking where the first difference is.
bool Equal(const uint8_t* a, const uint8_t* b, std::size_t size);

}  // namespace sealcrypto
