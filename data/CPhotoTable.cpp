/*
 * Keeps pictures as blobs under a name and copies them between the table, files and memory. Each
 * operation first runs OpenName, which selects the row on the recordset that base_ shares, then
 * works on that current row. A caller walking the same recordset therefore loses its place.
 */
#include "data/CPhotoTable.h"

#include <sys/stat.h>

#include "Ado/CAdoBase.h"

namespace {
constexpr char kSelectByName[] = "SELECT * FROM ZelPhoto WHERE Name = ?";
constexpr char kBlob[] = "Photo";
}  // namespace

// Success does not mean that a row was found: the callers test IsEnd themselves, and the two store
// methods take an empty result as the sign to add a row.
bool CPhotoTable::OpenName(std::string_view name) {
  return base_.Open(kSelectByName, {AdoParam(std::string(name))}) && base_.MoveFirst();
}

bool CPhotoTable::StoreFile(const std::string& path, std::string_view name) {
  if (name.empty() || !OpenName(name)) return false;
  CAdoRecordSet& rs = *base_.Recordset();
  struct stat st {};
  // The row is already selected here, so it can be deleted at once. A directory at path counts as
  // no picture too.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    // The picture is gone: so is its stored copy.
    if (!rs.IsEnd()) rs.DeleteCurrent();
    return false;
  }
  bool ok = true;
  if (rs.IsEnd()) ok = rs.AddNew() && rs.PutText("Name", name);
  ok = ok && rs.WriteBlobFromFile(kBlob, path);
  if (!ok) {
    rs.CancelUpdate();
    return false;
  }
  return rs.Update();
}

bool CPhotoTable::StoreBytes(std::string_view name, const void* bytes, std::size_t length) {
  if (name.empty() || !OpenName(name)) return false;
  CAdoRecordSet& rs = *base_.Recordset();
  bool ok = true;
  if (rs.IsEnd()) ok = rs.AddNew() && rs.PutText("Name", name);
  ok = ok && rs.WriteBlob(kBlob, bytes, length);
  // Without the cancel, a half-filled new row would stay pending on the shared recordset.
  if (!ok) {
    rs.CancelUpdate();
    return false;
  }
  return rs.Update();
}

bool CPhotoTable::Extract(const std::string& path, std::string_view name) {
  return OpenName(name) && !base_.Recordset()->IsEnd() &&
         base_.Recordset()->ReadBlobToFile(kBlob, path);
}

int64_t CPhotoTable::Size(std::string_view name) {
  if (!OpenName(name)) return 0;
  if (base_.Recordset()->IsEnd()) return -1;
  return base_.Recordset()->BlobSize(kBlob);
}

bool CPhotoTable::Read(std::string_view name, void* buffer, std::size_t capacity) {
  return OpenName(name) && !base_.Recordset()->IsEnd() &&
         base_.Recordset()->ReadBlob(kBlob, buffer, capacity);
}

bool CPhotoTable::Exists(std::string_view name) {
  return OpenName(name) && !base_.Recordset()->IsEnd();
}

bool CPhotoTable::Remove(std::string_view name) {
  return OpenName(name) && !base_.Recordset()->IsEnd() && base_.Recordset()->DeleteCurrent();
}
