/*
 * Copies the projection list with its pictures into memory and writes it back later. Take walks
 * the table, then completes the records with their paths and pictures; Restore takes a second
 * snapshot of the present state, removes those items and saves its own in their stored order. Rows
 * are held as raw record bytes, which RecordOf turns back into a record.
 */
#include "premeet/ProjectionSnapshot.h"

#include <cstring>

#include "data/CPhotoTable.h"
#include "data/CProjectionTable.h"

namespace {
_tagProjAgendar RecordOf(const QByteArray& bytes) {
  _tagProjAgendar r{};
  std::memcpy(&r, bytes.constData(), std::min<std::size_t>(sizeof r, std::size_t(bytes.size())));
  return r;
}
}  // namespace

bool CProjectionSnapshot::Take(CProjectionTable& table, CPhotoTable& photos) {
  items_.clear();
  if (table.MoveFirst()) {
    while (!table.IsEnd()) {
      // Starts from {} for each row, so nothing carries over from the row before into the bytes
      // operator== compares.
      _tagProjAgendar r{};
      Item item;
      if (!table.ReadCurrent(r, &item.richText)) return false;
      item.record = QByteArray(reinterpret_cast<const char*>(&r), int(sizeof r));
      items_.push_back(std::move(item));
      if (!table.MoveNext()) break;
    }
  }
  // Paths and pictures after the walk: reading them moves the table's cursor.
  for (Item& item : items_) {
    _tagProjAgendar r = RecordOf(item.record);
    std::u16string path;
    if (table.PathOf(r.sn.Str(), path)) r.path.Set(path);
    item.record = QByteArray(reinterpret_cast<const char*>(&r), int(sizeof r));
    const std::string name = r.path.Utf8();
    // Such an item keeps picture empty, and Restore then neither removes nor stores a picture for
    // it.
    if (r.isPhoto == 0 || name.empty() || !photos.Exists(name)) continue;
    const int64_t size = photos.Size(name);
    if (size <= 0) continue;
    item.pictureBytes = QByteArray(qsizetype(size), '\0');
    if (!photos.Read(name, item.pictureBytes.data(), std::size_t(size))) return false;
    item.picture = name;
  }
  return true;
}

bool CProjectionSnapshot::Restore(CProjectionTable& table, CPhotoTable& photos,
                                  std::vector<std::string>* touched) const {
  // Read in full before the first removal, so a failed read returns with the table's items still
  // in place.
  CProjectionSnapshot now;
  if (!now.Take(table, photos)) return false;
  for (const Item& item : now.items_) {
    if (!table.Remove(RecordOf(item.record).sn.Str())) return false;
    if (!item.picture.empty()) {
      photos.Remove(item.picture);
      if (touched) touched->push_back(item.picture);
    }
  }
  for (const Item& item : items_) {
    const _tagProjAgendar r = RecordOf(item.record);
    if (!table.Save(r, &item.richText)) return false;
    if (item.picture.empty()) continue;
    if (!photos.StoreBytes(item.picture, item.pictureBytes.constData(),
                           std::size_t(item.pictureBytes.size())))
      return false;
    // A name both removed above and stored here appears twice in touched.
    if (touched) touched->push_back(item.picture);
  }
  return true;
}

bool CProjectionSnapshot::operator==(const CProjectionSnapshot& other) const {
  return items_ == other.items_;
}
