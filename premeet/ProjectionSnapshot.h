#pragma once
// The projection items as stored: every row in order with its rich text, and the pictures the
// items keep in the database. A delete renumbers the items behind it (and renames their
// pictures), so the deleted rows alone could not be put back where they were: the undo of a
// delete puts back the whole list as it was taken.
#include <QByteArray>
#include <string>
#include <vector>

#include "data/MeetRecords.h"

class CPhotoTable;
class CProjectionTable;

class CProjectionSnapshot {
 public:
  bool Take(CProjectionTable& table, CPhotoTable& photos);
  // Replaces what is stored now by the snapshot; touched gets every picture name written or
  // removed (for the picture cache).
  bool Restore(CProjectionTable& table, CPhotoTable& photos,
               std::vector<std::string>* touched = nullptr) const;
  int Size() const { return int(items_.size()); }
  bool operator==(const CProjectionSnapshot& other) const;

 private:
  struct Item {
    QByteArray record;  // the _tagProjAgendar bytes
    std::string richText;
    std::string picture;  // the picture's name in the database, empty when none is kept there
    QByteArray pictureBytes;
    bool operator==(const Item&) const = default;
  };
  std::vector<Item> items_;
};
