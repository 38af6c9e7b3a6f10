/*
 * Stores the key pair as a random seed on disk and expands it in memory. LoadOrCreate reads and
 * checks the seed file or makes a new one; either way Take derives the pair and WritePublicFile
 * brings the text file into line with it. A non-null secret_ is the one sign that a key is loaded,
 * and Sign depends on it. PublicLine and ParsePublic write and read the text form of the public
 * key.
 */
#include "data/CSealKey.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The key file: this mark, then the 32-byte seed the pair is made from.
constexpr char kMagic[8] = {'Z', 'E', 'L', 'S', 'K', '1', '\n', '\0'};
constexpr std::size_t kSeedBytes = crypto_sign_SEEDBYTES;
// 8 bytes of mark and 32 of seed: a key file is exactly 40 bytes long.
constexpr std::size_t kFileBytes = sizeof kMagic + kSeedBytes;

std::string Join(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Makes each level in turn: "/a/b" gives "/a", then "/a/b". EEXIST is also what a plain file of
// that name causes, so the stat at the end confirms that the result is a folder.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  for (std::size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    const std::string part = folder.substr(0, i);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// write may take only part of the bytes, so the loop goes on from where it stopped.
bool WriteAll(int fd, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= std::size_t(n);
  }
  return true;
}

// The public file is rewritten when it is missing or names another key.
void WritePublicFile(const std::string& folder, const sealcrypto::PublicKey& key) {
  const std::string path = Join(folder, CSealKey::kPublicFile);
  const std::string line = CSealKey::PublicLine(key) + "\n";
  sealcrypto::PublicKey stored{};
  if (CSealKey::ReadPublic(folder, stored) && stored == key) {
    // ReadPublic follows links, so a link to a file with the right key gets this far; it is
    // replaced by a regular file.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return;
  }
  // Written aside and renamed, so a reader does not meet half a line. Failures stay silent because
  // the loaded key does not depend on this file.
  const std::string part = path + ".part";
  ::unlink(part.c_str());
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return;
  const bool ok = WriteAll(fd, line.data(), line.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(part.c_str(), path.c_str()) != 0) ::unlink(part.c_str());
}

}  // namespace

CSealKey::~CSealKey() { Forget(); }

// Can be called repeatedly, as the destructor does after an explicit call: the null pointer marks
// the key as already released.
void CSealKey::Forget() {
  if (secret_ != nullptr) sodium_free(secret_);  // zeroes it first
  secret_ = nullptr;
  public_ = {};
}

// secret_ is set only once the pair is complete, so Loaded() cannot be true for a failed
// derivation. Wiping the seed is left to the caller.
bool CSealKey::Take(const unsigned char seed[32]) {
  Forget();
  auto* secret = static_cast<unsigned char*>(sodium_malloc(crypto_sign_SECRETKEYBYTES));
  if (secret == nullptr) return false;
  if (crypto_sign_seed_keypair(public_.data(), secret, seed) != 0) {
    sodium_free(secret);
    public_ = {};
    return false;
  }
  secret_ = secret;
  return true;
}

CSealKey::LoadResult CSealKey::LoadOrCreate(const std::string& folder) {
  Forget();
  if (!sealcrypto::Ready()) return LoadResult::NoRandom;
  const std::string path = Join(folder, kPrivateFile);
  unsigned char file[kFileBytes];
  // The second round is for a lost race: no file at the open, another program's file by the time
  // of the link, and that file read on the next round.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Never followed through a link: the key is the user's own regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
      struct stat st {};
      // Checks the opened descriptor, not the path, so the file examined is the file read.
      // O_NONBLOCK keeps the open from waiting on a pipe, which S_ISREG then turns away.
      if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return LoadResult::NotPrivate;
      }
      // Readable by others (copied by hand, another umask): the owner's alone from now on.
      if ((st.st_mode & 077) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
      const ssize_t n = ::read(fd, file, sizeof file);
      char extra = 0;
      // One byte more is tried to catch a file that is too long: 41 bytes fill the buffer and
      // still leave one.
      const bool more = n == ssize_t(sizeof file) && ::read(fd, &extra, 1) > 0;
      ::close(fd);
      const bool ok =
          n == ssize_t(sizeof file) && !more && std::memcmp(file, kMagic, sizeof kMagic) == 0;
      if (ok && Take(file + sizeof kMagic)) {
        sodium_memzero(file, sizeof file);
        WritePublicFile(folder, public_);
        return LoadResult::Loaded;
      }
      sodium_memzero(file, sizeof file);
      return LoadResult::Damaged;
    }
    if (errno == ELOOP) return LoadResult::NotPrivate;
    // Only a file that does not exist leads to a new key. One that cannot be opened, for lack of
    // rights for instance, must not be taken for absent.
    if (errno != ENOENT) return LoadResult::Unreadable;
    if (!MakeFolders(folder)) return LoadResult::Unreadable;
    // A new pair: written whole beside its name, then linked to it, so a second program
    // starting at the same moment takes the first one's key rather than replacing it.
    std::memcpy(file, kMagic, sizeof kMagic);
    randombytes_buf(file + sizeof kMagic, kSeedBytes);
    std::string part = path + ".XXXXXX";
    const int out = ::mkstemp(part.data());  // 0600
    if (out < 0) {
      sodium_memzero(file, sizeof file);
      return LoadResult::Unreadable;
    }
    const bool written = WriteAll(out, file, sizeof file) && ::fsync(out) == 0;
    ::close(out);
    // link fails when the name exists, where rename would replace the other program's key.
    const bool linked = written && ::link(part.c_str(), path.c_str()) == 0;
    ::unlink(part.c_str());
    if (linked && Take(file + sizeof kMagic)) {
      sodium_memzero(file, sizeof file);
      WritePublicFile(folder, public_);
      return LoadResult::Created;
    }
    sodium_memzero(file, sizeof file);
    if (!written) return LoadResult::Unreadable;
    // Another start made it first: read that one.
  }
  // Reached when the link failed twice and no key file appeared, as on a file system without hard
  // links.
  return LoadResult::Unreadable;
}

sealcrypto::Signature CSealKey::Sign(std::string_view message) const {
  sealcrypto::Signature s{};
  if (secret_ == nullptr) return s;
  crypto_sign_detached(s.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), secret_);
  return s;
}

std::string CSealKey::PublicLine(const sealcrypto::PublicKey& key) {
  return std::string(kPublicWord) + " " + sealcrypto::Base64(key);
}

bool CSealKey::ParsePublic(std::string_view text, sealcrypto::PublicKey& out) {
  const std::string_view word = kPublicWord;
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  text.remove_prefix(start);
  // The word is optional, which lets a bare key through. Only the first line counts, and the space
  // after the word is still in the text passed to FromText.
  if (text.substr(0, word.size()) == word) text.remove_prefix(word.size());
  const std::size_t end = text.find('\n');
  if (end != std::string_view::npos) text = text.substr(0, end);
  return sealcrypto::FromText(text, out);
}

bool CSealKey::ReadPublic(const std::string& folder, sealcrypto::PublicKey& out) {
  const std::string path = Join(folder, kPublicFile);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  char text[256] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  return n > 0 && ParsePublic(std::string_view(text, std::size_t(n)), out);
}
