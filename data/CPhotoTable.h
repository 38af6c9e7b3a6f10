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
  explicit CPhotoTable(CAdoBase& base) : m_base(base) {}

  // The row named name holds the file's bytes afterwards; when no file exists at path the row
  // is deleted instead (and the result is false).
  bool storeFile(const std::string& path, std::string_view name);
  // Stores bytes directly (pictures made in memory).
  bool storeBytes(std::string_view name, const void* bytes, std::size_t length);
  // The file at path becomes exactly the stored picture.
  bool extract(const std::string& path, std::string_view name);
  // Byte count; -1 when no row has that name; 0 when the table cannot be opened.
  int64_t size(std::string_view name);
  bool read(std::string_view name, void* buffer, std::size_t capacity);
  bool exists(std::string_view name);
  bool remove(std::string_view name);

 private:
  bool openName(std::string_view name);

  CAdoBase& m_base;
};
