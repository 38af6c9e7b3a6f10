// The recordset's blob I/O: values of binary columns go between the table and a buffer, a file
// or a stream without a whole copy in between.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>

#include "Ado/CAdoConnection.h"
#include "Ado/CAdoRecordSet.h"
#include "Ado/CAdoRecordSetRows.h"
#include "Ado/CAdoStatement.h"
#include "Ado/SqlCipher.h"

namespace {

// Buffer size for the copy and compare loops, and the length above which WriteBlob first tries to
// rewrite only the changed parts.
constexpr size_t kChunk = 64 * 1024;

}  // namespace

// A zero length is passed on as a null pointer, which makes UpdateBlobCell bind a zero blob of
// length 0. The cell then holds an empty blob rather than NULL, even when the caller's pointer was
// null.
bool CAdoRecordSet::SetBlob(const Column& c, const void* bytes, size_t length) {
  return UpdateBlobCell(c, length == 0 ? nullptr : bytes, int64_t(length));
}

// Gives the cell its final size first, because a blob handle can overwrite bytes but never
// lengthen or shorten the value. WriteBlobFromStream then fills the zeros piece by piece.
bool CAdoRecordSet::SetZeroBlob(const Column& c, int64_t length) {
  return UpdateBlobCell(c, nullptr, length);
}

// The bytes are bound with SQLITE_STATIC, so they must stay valid until the local statement is
// finalized on return. WriteBlobFromFile relies on this and unmaps the file only after SetBlob is
// back.
bool CAdoRecordSet::UpdateBlobCell(const Column& c, const void* bytes, int64_t length) {
  if (!BeginEdit()) return false;
  int64_t rowid = 0;
  CurrentRowid(rowid);
  sqlite3* db = connection_->Handle();
  // Identifiers cannot be bound as parameters, so they are quoted into the text, while the value
  // and row id are bound. The column is c.origin, not c.name: for "SELECT data AS d" the name is
  // d, but the table column to update is data.
  CAdoStatement stmt(db, "UPDATE " + AdoQuoteIdent(c.database) + "." + AdoQuoteIdent(table_) +
                             " SET " + AdoQuoteIdent(c.origin) + " = ? WHERE _rowid_ = ?");
  if (!stmt) return Fail(sqlite3_errcode(db));
  // Bound in place: the engine copies the caller's bytes once, into its pages.
  const int rc = bytes == nullptr ? sqlite3_bind_zeroblob64(stmt.Get(), 1, sqlite3_uint64(length))
                                  : sqlite3_bind_blob64(stmt.Get(), 1, bytes,
                                                        sqlite3_uint64(length), SQLITE_STATIC);
  if (rc != SQLITE_OK) return Fail(rc);
  sqlite3_bind_int64(stmt.Get(), 2, rowid);
  const int step = sqlite3_step(stmt.Get());
  return step == SQLITE_DONE ? true : Fail(step);
}

// On success the caller owns the handle and must close it. SQLite refuses to open one on a NULL
// cell, so callers that accept NULL look at BlobSize first.
bool CAdoRecordSet::OpenBlobHandle(const Column& c, bool write, sqlite3_blob** out) {
  *out = nullptr;
  int64_t rowid = 0;
  if (!CurrentRowid(rowid)) return false;
  const int rc = sqlite3_blob_open(connection_->Handle(), c.database.c_str(), table_.c_str(),
                                   c.origin.c_str(), rowid, write ? 1 : 0, out);
  if (rc != SQLITE_OK) {
    // sqlite3_blob_close accepts null, so this also covers an open that produced no handle.
    sqlite3_blob_close(*out);
    *out = nullptr;
    return Fail(rc);
  }
  return true;
}

bool CAdoRecordSet::WriteBlob(std::string_view field, const void* bytes, size_t length) {
  if (!Ready() || table_.empty()) return false;
  const Column* c = BlobColumn(field);
  if (c == nullptr || (bytes == nullptr && length != 0)) return false;
  // The upper bound keeps offsets and sizes within the int arguments of the blob calls. With 65536
  // bytes the value goes straight to SetBlob; with 65537 the comparison is tried. A false from
  // WriteChangedParts is not final: a different stored length or a failed step falls through to
  // the full update.
  if (edit_ != Edit::Add && length > kChunk && length < size_t(INT32_MAX)) {
    int changed = 0;
    if (WriteChangedParts(*c, bytes, length, changed)) return true;
  }
  return SetBlob(*c, bytes, length);
}

// A stored blob of the same length is rewritten in place, and only where it differs: saving
// a 6.5 MB block in which a few fields changed touches a few pages, not all of them.
bool CAdoRecordSet::WriteChangedParts(const Column& c, const void* bytes, size_t length,
                                      int& changedParts) {
  changedParts = 0;
  // Tested before BeginEdit, so a length mismatch costs no edit here. A NULL cell reports 0 and a
  // non-blob -1, and neither can equal the lengths WriteBlob passes.
  if (BlobSize(c.name) != int64_t(length)) return false;
  if (!BeginEdit()) return false;
  sqlite3_blob* blob = nullptr;
  if (!OpenBlobHandle(c, true, &blob)) return false;
  // Granularity of the comparison: one changed byte causes its whole 1024-byte part to be written.
  // kChunk is a multiple of it, so parts line up across chunks.
  constexpr size_t kPart = 1024;
  const auto* src = static_cast<const unsigned char*>(bytes);
  std::vector<unsigned char> stored(kChunk);
  bool ok = true;
  // Runs end at the chunk border, so a change spanning byte 65536 is written as two pieces.
  for (size_t at = 0; ok && at < length; at += kChunk) {
    const size_t n = std::min(kChunk, length - at);
    ok = sqlite3_blob_read(blob, stored.data(), int(n), int(at)) == SQLITE_OK;
    // Runs of differing parts are written as one piece.
    for (size_t p = 0; ok && p < n;) {
      if (std::memcmp(stored.data() + p, src + at + p, std::min(kPart, n - p)) == 0) {
        p += kPart;
        continue;
      }
      // Extends the run while the following parts differ too. If bytes 2048 to 4095 differ, p is
      // 2048, q moves from 3072 to 4096, and one write of 2048 bytes goes to at + 2048.
      size_t q = p + kPart;
      while (q < n && std::memcmp(stored.data() + q, src + at + q, std::min(kPart, n - q)) != 0)
        q += kPart;
      // The last part may be short: with n = 1500 and p = 1024, q is 2048 and is cut to 1500,
      // giving a write of 476 bytes.
      q = std::min(q, n);
      ok = sqlite3_blob_write(blob, src + at + p, int(q - p), int(at + p)) == SQLITE_OK;
      ++changedParts;
      p = q;
    }
  }
  sqlite3_blob_close(blob);
  return ok;
}

bool CAdoRecordSet::WriteBlobFromFile(std::string_view field, const std::string& path) {
  if (!Ready() || table_.empty()) return false;
  const Column* c = BlobColumn(field);
  if (c == nullptr) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = false;
  // Only a regular file has an st_size that describes its content and can serve as the mapping
  // length.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // mmap rejects a zero length, so an empty file is stored without mapping.
    if (st.st_size == 0) {
      ok = SetBlob(*c, nullptr, 0);
    } else {
      // The file's pages are handed to the engine directly, without a copy in between.
      void* map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (map != MAP_FAILED) {
        ok = SetBlob(*c, map, size_t(st.st_size));
        munmap(map, size_t(st.st_size));
      }
    }
  }
  ::close(fd);
  return ok;
}

bool CAdoRecordSet::WriteBlobFromStream(std::string_view field, std::istream& stream) {
  if (!Ready() || table_.empty()) return false;
  const Column* c = BlobColumn(field);
  if (c == nullptr) return false;
  // A failbit left from earlier reading would make the seeks below fail. The value is the whole
  // stream from its beginning, wherever it was positioned on entry.
  stream.clear();
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  stream.seekg(0, std::ios::beg);
  if (size < 0 || !stream) {
    // Not seekable: read it all, then write once.
    stream.clear();
    std::string all((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return SetBlob(*c, all.data(), all.size());
  }
  // Must come before the handle is opened, since the handle sees the cell at its current size.
  if (!SetZeroBlob(*c, size)) return false;
  sqlite3_blob* blob = nullptr;
  if (!OpenBlobHandle(*c, true, &blob)) return false;
  std::vector<char> chunk(kChunk);
  std::streamoff done = 0;
  bool ok = true;
  while (ok && done < size) {
    const auto want = static_cast<std::streamsize>(std::min<std::streamoff>(size - done, kChunk));
    stream.read(chunk.data(), want);
    // A stream that delivers less than its measured size is a failure; otherwise the tail would
    // silently stay zero.
    if (stream.gcount() != want)
      ok = false;
    else
      ok = sqlite3_blob_write(blob, chunk.data(), int(want), int(done)) == SQLITE_OK;
    done += want;
  }
  sqlite3_blob_close(blob);
  return ok;
}

int64_t CAdoRecordSet::BlobSize(std::string_view field) {
  if (!Ready() || IsEnd()) return -1;
  if (BlobColumn(field) == nullptr) return -1;
  AdoValue v;
  if (!GetValue(field, v)) return -1;
  // NULL counts as length 0, so a caller cannot tell it from an empty blob here; -1 covers errors
  // and values of other types.
  if (v.type == AdoValue::Type::Null) return 0;
  return v.type == AdoValue::Type::Blob ? v.blobBytes : -1;
}

// A buffer smaller than the value still gives true with the first capacity bytes, so callers
// needing the whole value compare against BlobSize.
bool CAdoRecordSet::ReadBlob(std::string_view field, void* buffer, size_t capacity,
                             size_t* copied) {
  if (copied != nullptr) *copied = 0;
  if (!Ready() || IsEnd() || (buffer == nullptr && capacity != 0)) return false;
  const Column* c = BlobColumn(field);
  if (c == nullptr) return false;
  // Copied rows have no table cell behind them to open, so the bytes come from memory.
  if (cached_) {
    const std::string& bytes = cached_->rows[pos_][size_t(c->index)].bytes;
    if (cached_->rows[pos_][size_t(c->index)].storage != SQLITE_BLOB) return false;
    const size_t n = std::min(capacity, bytes.size());
    std::memcpy(buffer, bytes.data(), n);
    if (copied != nullptr) *copied = n;
    return true;
  }
  sqlite3_blob* blob = nullptr;
  if (!OpenBlobHandle(*c, false, &blob)) return false;
  const size_t n = std::min(capacity, size_t(sqlite3_blob_bytes(blob)));
  const int rc = n == 0 ? SQLITE_OK : sqlite3_blob_read(blob, buffer, int(n), 0);
  sqlite3_blob_close(blob);
  if (rc != SQLITE_OK) return Fail(rc);
  if (copied != nullptr) *copied = n;
  return true;
}

bool CAdoRecordSet::ReadBlobAt(std::string_view field, size_t offset, void* buffer, size_t length) {
  if (!Ready() || IsEnd() || cached_ || buffer == nullptr) return false;
  const Column* c = BlobColumn(field);
  if (c == nullptr) return false;
  sqlite3_blob* blob = nullptr;
  if (!OpenBlobHandle(*c, false, &blob)) return false;
  const size_t size = size_t(sqlite3_blob_bytes(blob));
  // Written as a subtraction because offset + length could wrap around. Testing offset first keeps
  // size - offset from underflowing: for size 100, offset 90 and length 20, the test is 20 <= 10
  // and fails. Passing also proves that both int casts fit.
  const bool inside = offset <= size && length <= size - offset;
  const int rc = inside ? sqlite3_blob_read(blob, buffer, int(length), int(offset)) : SQLITE_RANGE;
  sqlite3_blob_close(blob);
  return rc == SQLITE_OK;
}

bool CAdoRecordSet::WriteBlobAt(std::string_view field, size_t offset, const void* bytes,
                                size_t length) {
  if (!Ready() || IsEnd() || table_.empty() || bytes == nullptr) return false;
  const Column* c = BlobColumn(field);
  // The column is looked up before BeginEdit, so an unknown or non-blob field starts no edit.
  if (c == nullptr || !BeginEdit()) return false;
  sqlite3_blob* blob = nullptr;
  if (!OpenBlobHandle(*c, true, &blob)) return false;
  const size_t size = size_t(sqlite3_blob_bytes(blob));
  const bool inside = offset <= size && length <= size - offset;
  const int rc = inside ? sqlite3_blob_write(blob, bytes, int(length), int(offset)) : SQLITE_RANGE;
  sqlite3_blob_close(blob);
  return rc == SQLITE_OK;
}

bool CAdoRecordSet::ReadBlobToStream(std::string_view field, std::ostream& stream) {
  if (!Ready() || IsEnd()) return false;
  const Column* c = BlobColumn(field);
  if (c == nullptr) return false;
  if (cached_) {
    const std::string& bytes = cached_->rows[pos_][size_t(c->index)].bytes;
    stream.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(stream);
  }
  // NULL and empty values both succeed with nothing written; without this exit, a NULL cell would
  // fail at the handle.
  if (BlobSize(field) == 0) return true;
  sqlite3_blob* blob = nullptr;
  if (!OpenBlobHandle(*c, false, &blob)) return false;
  const int size = sqlite3_blob_bytes(blob);
  std::vector<char> chunk(kChunk);
  bool ok = true;
  for (int done = 0; ok && done < size;) {
    const int n = std::min<int>(size - done, int(kChunk));
    ok = sqlite3_blob_read(blob, chunk.data(), n, done) == SQLITE_OK;
    if (ok) ok = bool(stream.write(chunk.data(), n));
    done += n;
  }
  sqlite3_blob_close(blob);
  return ok;
}

bool CAdoRecordSet::ReadBlobToFile(std::string_view field, const std::string& path) {
  if (!Ready() || IsEnd()) return false;
  const Column* c = BlobColumn(field);
  if (c == nullptr) return false;
  const int64_t size = BlobSize(field);
  // The value is checked and its handle opened before the file, so a failure in either leaves an
  // existing file untouched.
  if (size < 0) return false;
  sqlite3_blob* blob = nullptr;
  if (size > 0 && !cached_ && !OpenBlobHandle(*c, false, &blob)) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    sqlite3_blob_close(blob);
    return false;
  }
  bool ok = true;
  std::vector<char> chunk(kChunk);
  for (int64_t done = 0; ok && done < size;) {
    const int n = int(std::min<int64_t>(size - done, int64_t(kChunk)));
    const char* src = chunk.data();
    if (cached_)
      src = cached_->rows[pos_][size_t(c->index)].bytes.data() + done;
    else
      ok = sqlite3_blob_read(blob, chunk.data(), n, int(done)) == SQLITE_OK;
    // pwrite may accept fewer bytes than asked. If 40000 of 65536 are taken, the next pass writes
    // the remaining 25536 at done + 40000.
    for (int w = 0; ok && w < n;) {
      const ssize_t k = ::pwrite(fd, src + w, size_t(n - w), off_t(done + w));
      if (k <= 0)
        ok = false;
      else
        w += int(k);
    }
    done += n;
  }
  // The file is opened without O_TRUNC, so this cut sets the final length; for a size of 0 it is
  // what empties an old file.
  if (ok) ok = ::ftruncate(fd, off_t(size)) == 0;  // a longer old file is cut to the value
  ::close(fd);
  sqlite3_blob_close(blob);
  return ok;
}
