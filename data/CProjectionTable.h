#pragma once
// The projection items: one row per item with its columns (sSn, sTitle, sPhotoRtfName,
// nRichBackColor, nIndexSrc, bIsPlayStart, bIsPhoto) and the rich text of a rich-text item in
// the Projection blob.
//
// The rich text travels in memory as a std::string handed next to the record (richText); when
// none is given it is written from, and read into, the file named in the record's path.
#include <string>
#include <string_view>

#include "data/MeetRecords.h"

class CAdoBase;

class CProjectionTable {
 public:
  explicit CProjectionTable(CAdoBase& base) : m_base(base) {}

  int count();
  bool moveFirst();
  bool moveNext();
  bool isEnd();
  // Reads the current row. A rich-text item reads its blob into richText (cleared first) when
  // given, else into the file whose path the caller put into out.path; with neither, the blob
  // is not read.
  bool readCurrent(_tagProjAgendar& out, std::string* richText = nullptr);

  bool exists(std::u16string_view serial);
  bool exists(std::string_view serialUtf8);
  bool load(std::u16string_view serial, _tagProjAgendar& out, std::string* richText = nullptr);
  bool load(std::string_view serialUtf8, _tagProjAgendar& out, std::string* richText = nullptr);
  bool save(const _tagProjAgendar& item, const std::string* richText = nullptr);
  bool remove(std::u16string_view serial);
  bool remove(std::string_view serialUtf8);

  // The first item marked to play when the projection starts.
  bool loadPlayAtStart(_tagProjAgendar& out, std::string* richText = nullptr);
  bool pathOf(std::u16string_view serial, std::u16string& path);
  // The row's bIsPhoto; 0 when the row or the value cannot be read.
  int isPicture(std::u16string_view serial);
  // Rewrites the serials as 1, 2, ... in row order.
  bool renumber();

 private:
  bool openSerial(std::u16string_view serial);

  CAdoBase& m_base;
};
