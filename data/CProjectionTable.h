#pragma once
// The projection items: one row per item with its columns (sSn, sTitle, sPhotoRtfName,
// nRichBackColor, nIndexSrc, bIsPlayStart, bIsPhoto) and the rich text of a rich-text item in
// the Projection blob.
//
// The rich text travels in memory as a std::string handed next to the record (richText); when
// none is given it is written from, and read into, the file named in the record's path.
#include <string>
#include <string_view>
#include <vector>

#include "data/MeetRecords.h"

class CAdoBase;
class CPhotoTable;

class CProjectionTable {
 public:
  explicit CProjectionTable(CAdoBase& base) : base_(base) {}

  int Count();
  bool MoveFirst();
  bool MoveNext();
  bool IsEnd();
  // Reads the current row. A rich-text item reads its blob into richText (cleared first) when
  // given, else into the file whose path the caller put into out.path; with neither, the blob
  // is not read.
  bool ReadCurrent(_tagProjAgendar& out, std::string* richText = nullptr);

  bool Exists(std::u16string_view serial);
  bool Exists(std::string_view serialUtf8);
  bool Load(std::u16string_view serial, _tagProjAgendar& out, std::string* richText = nullptr);
  bool Load(std::string_view serialUtf8, _tagProjAgendar& out, std::string* richText = nullptr);
  bool Save(const _tagProjAgendar& item, const std::string* richText = nullptr);
  bool Remove(std::u16string_view serial);
  bool Remove(std::string_view serialUtf8);

  // The first item marked to play when the projection starts.
  bool LoadPlayAtStart(_tagProjAgendar& out, std::string* richText = nullptr);
  bool PathOf(std::u16string_view serial, std::u16string& path);
  // The row's bIsPhoto; 0 when the row or the value cannot be read.
  int IsPicture(std::u16string_view serial);
  // Rewrites the serials as 1, 2, ... in row order. With photos, a picture item whose picture
  // is stored under its own name ("ProjectionImage" + serial) takes the picture to its new
  // name; movedPictures gets the names given up and taken (for the picture cache).
  bool Renumber(CPhotoTable* photos = nullptr, std::vector<std::string>* movedPictures = nullptr);
  // The name a picture item's picture is stored under.
  static std::string PictureName(long serial);

 private:
  bool OpenSerial(std::u16string_view serial);

  CAdoBase& base_;
};
