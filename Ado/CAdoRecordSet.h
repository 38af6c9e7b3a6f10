#pragma once
// A query result over one table, walked and edited row by row.
//
// A single-table SELECT gives an editable recordset: the rows are the row ids that matched at
// open (a static cursor) and every value is read from the table when asked, so a 6.5 MB blob is
// copied once, straight into the caller's buffer, and written once, straight from it (a stored
// blob of the same length is rewritten only where it differs). Edits of a row go to the table
// at once, inside a savepoint: Update() releases it, a failure or a cancel rolls it back.
// Any other query (joins, aggregates) gives a read-only recordset of copied values.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ado/AdoValue.h"

class CAdoConnection;
struct sqlite3_stmt;

class CAdoRecordSet {
 public:
  CAdoRecordSet();
  ~CAdoRecordSet();
  CAdoRecordSet(const CAdoRecordSet&) = delete;
  CAdoRecordSet& operator=(const CAdoRecordSet&) = delete;

  void SetConnection(CAdoConnection* connection) { connection_ = connection; }

  // A non-empty query replaces the stored one (with its parameters); an empty one re-runs it.
  bool Open(std::string_view query = {}, const AdoParams& params = {});
  bool IsOpen() const { return open_; }
  void Close();
  const std::string& LastQuery() const { return query_; }

  bool MoveFirst();
  bool MoveNext();
  bool IsEnd() const;
  long RecordCount() const;  // -1 on error

  bool AddNew();
  bool Update();
  bool CancelUpdate();
  bool DeleteCurrent();

  bool GetValue(std::string_view field, AdoValue& out);
  bool GetText(std::string_view field, std::string& out);  // UTF-8
  bool GetInt(std::string_view field, int32_t& out);
  bool GetUint(std::string_view field, uint32_t& out);
  bool PutInt(std::string_view field, int32_t v);
  bool PutUint(std::string_view field, uint32_t v);
  bool PutText(std::string_view field, std::string_view utf8);  // empty writes null

  int64_t BlobSize(std::string_view field);  // -1 on error
  bool WriteBlob(std::string_view field, const void* bytes, size_t length);
  bool WriteBlobFromFile(std::string_view field, const std::string& path);
  bool WriteBlobFromStream(std::string_view field, std::istream& stream);
  // Copies at most capacity bytes; *copied gets the count.
  bool ReadBlob(std::string_view field, void* buffer, size_t capacity, size_t* copied = nullptr);
  // Copies length bytes from offset (partial reads of large records).
  bool ReadBlobAt(std::string_view field, size_t offset, void* buffer, size_t length);
  // Overwrites length bytes at offset inside the stored blob (which keeps its size), as an
  // edit of the current row; false when the range is not inside the blob.
  bool WriteBlobAt(std::string_view field, size_t offset, const void* bytes, size_t length);
  bool ReadBlobToStream(std::string_view field, std::ostream& stream);
  bool ReadBlobToFile(std::string_view field, const std::string& path);

 private:
  struct Column;
  struct Cached;
  enum class Edit { None, Change, Add };

  bool Ready() const;
  const Column* FindColumn(std::string_view field) const;
  const Column* BlobColumn(std::string_view field) const;
  bool CurrentRowid(int64_t& rowid) const;
  bool BeginEdit();
  bool SetField(std::string_view field, const AdoParam& value);
  bool SetBlob(const Column& c, const void* bytes, size_t length);
  bool SetZeroBlob(const Column& c, int64_t length);
  // Writes the blob cell of the current row: the bytes, or length zero bytes when bytes is null.
  bool UpdateBlobCell(const Column& c, const void* bytes, int64_t length);
  bool WriteChangedParts(const Column& c, const void* bytes, size_t length, int& changedParts);
  bool OpenBlobHandle(const Column& c, bool write, struct sqlite3_blob** out);
  bool Fail(int code);
  void SkipDeleted();
  void EndEdit(bool commit);

  CAdoConnection* connection_ = nullptr;
  std::string query_;
  AdoParams params_;
  bool open_ = false;
  std::string table_;  // empty: read-only copied rows
  std::vector<Column> columns_;
  std::vector<int64_t> rowids_;
  std::vector<bool> deleted_;
  std::unique_ptr<Cached> cached_;
  size_t pos_ = 0;
  Edit edit_ = Edit::None;
};
