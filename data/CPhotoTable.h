#pragma once
// Named pictures (ZelPhoto): "MemberImage<n>", "MemberBackImage", "ProjectionImage<n>", or the
// full path of a picture file chosen for a seat. Names are matched exactly (paths on this
// system are case-sensitive).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CAdoBase;

class CPhotoTable {
 public:
  explicit CPhotoTable(CAdoBase& base) : base_(base) {}

  // The row named name holds the file's bytes afterwards; when no file exists at path the row
  // is deleted instead (and the result is false).
  bool StoreFile(const std::string& path, std::string_view name);
  // Stores bytes directly (pictures made in memory).
  bool StoreBytes(std::string_view name, const void* bytes, std::size_t length);
  // The file at path becomes exactly the stored picture.
  bool Extract(const std::string& path, std::string_view name);
  // Byte count; -1 when no row has that name; 0 when the table cannot be opened.
  int64_t Size(std::string_view name);
  bool Read(std::string_view name, void* buffer, std::size_t capacity);
  bool Exists(std::string_view name);
  bool Remove(std::string_view name);

 private:
  bool OpenName(std::string_view name);

  CAdoBase& base_;
};
