#include "data/CPhotoTable.h"

#include <sys/stat.h>

#include "Ado/CAdoBase.h"

namespace {
constexpr char kSelectByName[] = "SELECT * FROM ZelPhoto WHERE Name = ?";
constexpr char kBlob[] = "Photo";
}  // namespace

bool CPhotoTable::openName(std::string_view name) {
  return m_base.open(kSelectByName, {AdoParam(std::string(name))}) && m_base.moveFirst();
}

bool CPhotoTable::storeFile(const std::string& path, std::string_view name) {
  if (name.empty() || !openName(name)) return false;
  CAdoRecordSet& rs = *m_base.recordset();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    // The picture is gone: so is its stored copy.
    if (!rs.isEnd()) rs.deleteCurrent();
    return false;
  }
  bool ok = true;
  if (rs.isEnd()) ok = rs.addNew() && rs.putText("Name", name);
  ok = ok && rs.writeBlobFromFile(kBlob, path);
  if (!ok) {
    rs.cancelUpdate();
    return false;
  }
  return rs.update();
}

bool CPhotoTable::storeBytes(std::string_view name, const void* bytes, std::size_t length) {
  if (name.empty() || !openName(name)) return false;
  CAdoRecordSet& rs = *m_base.recordset();
  bool ok = true;
  if (rs.isEnd()) ok = rs.addNew() && rs.putText("Name", name);
  ok = ok && rs.writeBlob(kBlob, bytes, length);
  if (!ok) {
    rs.cancelUpdate();
    return false;
  }
  return rs.update();
}

bool CPhotoTable::extract(const std::string& path, std::string_view name) {
  return openName(name) && !m_base.recordset()->isEnd() &&
         m_base.recordset()->readBlobToFile(kBlob, path);
}

int64_t CPhotoTable::size(std::string_view name) {
  if (!openName(name)) return 0;
  if (m_base.recordset()->isEnd()) return -1;
  return m_base.recordset()->blobSize(kBlob);
}

bool CPhotoTable::read(std::string_view name, void* buffer, std::size_t capacity) {
  return openName(name) && !m_base.recordset()->isEnd() &&
         m_base.recordset()->readBlob(kBlob, buffer, capacity);
}

bool CPhotoTable::exists(std::string_view name) {
  return openName(name) && !m_base.recordset()->isEnd();
}

bool CPhotoTable::remove(std::string_view name) {
  return openName(name) && !m_base.recordset()->isEnd() && m_base.recordset()->deleteCurrent();
}
