#pragma once
// A query result over one table, walked and edited row by row.
//
// A single-table SELECT gives an editable recordset: the rows are the row ids that matched at
// open (a static cursor) and every value is read from the table when asked, so a 6.5 MB blob is
// copied once, straight into the caller's buffer, and written once, straight from it (a stored
// blob of the same length is rewritten only where it differs). Edits of a row go to the table
// at once, inside a savepoint: update() releases it, a failure or a cancel rolls it back.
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

  void setConnection(CAdoConnection* connection) { m_connection = connection; }

  // A non-empty query replaces the stored one (with its parameters); an empty one re-runs it.
  bool open(std::string_view query = {}, const AdoParams& params = {});
  bool isOpen() const { return m_open; }
  void close();
  const std::string& lastQuery() const { return m_query; }

  bool moveFirst();
  bool moveNext();
  bool isEnd() const;
  long recordCount() const;  // -1 on error

  bool addNew();
  bool update();
  bool cancelUpdate();
  bool deleteCurrent();

  bool getValue(std::string_view field, AdoValue& out);
  bool getText(std::string_view field, std::string& out);  // UTF-8
  bool getInt(std::string_view field, int32_t& out);
  bool getUint(std::string_view field, uint32_t& out);
  bool putInt(std::string_view field, int32_t v);
  bool putUint(std::string_view field, uint32_t v);
  bool putText(std::string_view field, std::string_view utf8);  // empty writes null

  int64_t blobSize(std::string_view field);  // -1 on error
  bool writeBlob(std::string_view field, const void* bytes, size_t length);
  bool writeBlobFromFile(std::string_view field, const std::string& path);
  bool writeBlobFromStream(std::string_view field, std::istream& stream);
  // Copies at most capacity bytes; *copied gets the count.
  bool readBlob(std::string_view field, void* buffer, size_t capacity, size_t* copied = nullptr);
  // Copies length bytes from offset (partial reads of large records).
  bool readBlobAt(std::string_view field, size_t offset, void* buffer, size_t length);
  // Overwrites length bytes at offset inside the stored blob (which keeps its size), as an
  // edit of the current row; false when the range is not inside the blob.
  bool writeBlobAt(std::string_view field, size_t offset, const void* bytes, size_t length);
  bool readBlobToStream(std::string_view field, std::ostream& stream);
  bool readBlobToFile(std::string_view field, const std::string& path);

 private:
  struct Column;
  struct Cached;
  enum class Edit { None, Change, Add };

  bool ready() const;
  const Column* column(std::string_view field) const;
  const Column* blobColumn(std::string_view field) const;
  bool currentRowid(int64_t& rowid) const;
  bool beginEdit();
  bool setField(std::string_view field, const AdoParam& value);
  bool setBlob(const Column& c, const void* bytes, size_t length);
  bool setZeroBlob(const Column& c, int64_t length);
  // Writes the blob cell of the current row: the bytes, or length zero bytes when bytes is null.
  bool updateBlobCell(const Column& c, const void* bytes, int64_t length);
  bool writeChangedParts(const Column& c, const void* bytes, size_t length, int& changedParts);
  bool openBlobHandle(const Column& c, bool write, struct sqlite3_blob** out);
  bool fail(int code);
  void skipDeleted();
  void endEdit(bool commit);

  CAdoConnection* m_connection = nullptr;
  std::string m_query;
  AdoParams m_params;
  bool m_open = false;
  std::string m_table;  // empty: read-only copied rows
  std::vector<Column> m_columns;
  std::vector<int64_t> m_rowids;
  std::vector<bool> m_deleted;
  std::unique_ptr<Cached> m_cached;
  size_t m_pos = 0;
  Edit m_edit = Edit::None;
};
