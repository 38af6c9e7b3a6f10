/*
 * Stores and reads projection items, found by serial or by their play-at-start mark, through the
 * one recordset of base_. OpenSerial replaces what that recordset holds, and ReadCurrent copies
 * its current row into a record. Walking with MoveFirst and MoveNext uses the same recordset, so a
 * call to Count, Load or Save in between ends the walk. Text is UTF-8 in the table and is
 * converted to and from UTF-16 here.
 */
#include "data/CProjectionTable.h"

#include <cstdlib>

#include "Ado/CAdoBase.h"
#include "data/Utf.h"

namespace {

constexpr char kSelectAll[] = "SELECT * FROM ZelProjection";
constexpr char kBlob[] = "Projection";

bool ReadText(CAdoRecordSet& rs, const char* field, std::u16string& out) {
  std::string utf8;
  if (!rs.GetText(field, utf8)) return false;
  out = Utf8ToUtf16(utf8);
  return true;
}

// The decimal value of a serial; -1 when it is not a plain decimal number.
long DecimalValue(const std::string& s) {
  // Nine digits at most, so the value fits a 32-bit long: 999999999 is below 2147483647.
  if (s.empty() || s.size() > 9) return -1;
  for (char c : s)
    if (c < '0' || c > '9') return -1;
  return std::strtol(s.c_str(), nullptr, 10);
}

}  // namespace

bool CProjectionTable::OpenSerial(std::u16string_view serial) {
  return base_.Open(std::string(kSelectAll) + " WHERE sSn = ?", {AdoParam(Utf16ToUtf8(serial))}) &&
         base_.MoveFirst();
}

int CProjectionTable::Count() {
  if (!base_.Open(kSelectAll)) return -1;
  return int(base_.RecordCount());
}

bool CProjectionTable::MoveFirst() { return base_.Open(kSelectAll) && base_.MoveFirst(); }

bool CProjectionTable::MoveNext() {
  CAdoRecordSet* rs = base_.Recordset();
  return rs != nullptr && rs->IsOpen() && rs->MoveNext() && !rs->IsEnd();
}

bool CProjectionTable::IsEnd() {
  CAdoRecordSet* rs = base_.Recordset();
  return rs == nullptr || !rs->IsOpen() || rs->IsEnd();
}

bool CProjectionTable::ReadCurrent(_tagProjAgendar& out, std::string* richText) {
  if (IsEnd()) return false;
  CAdoRecordSet& rs = *base_.Recordset();
  std::u16string text;
  if (!ReadText(rs, "sSn", text)) return false;
  out.sn.Set(text);
  int32_t v = 0;
  rs.GetInt("bIsPlayStart", v);
  out.playAtStart = uint8_t(v);
  rs.GetInt("bIsPhoto", v);
  out.isPhoto = uint8_t(v);
  ReadText(rs, "sTitle", text);
  out.title.Set(text);
  rs.GetInt("nIndexSrc", v);
  out.screenIndex = uint8_t(v);
  uint32_t colour = 0;
  rs.GetUint("nRichBackColor", colour);
  out.richBackColour = colour;
  out.streamHandle = 0;
  // A picture item has only a path; its blob is not read, and richText stays as the caller passed
  // it.
  if (out.isPhoto != 0) {
    ReadText(rs, "sPhotoRtfName", text);
    out.path.Set(text);
    return true;
  }
  if (richText != nullptr) {
    richText->clear();
    const int64_t size = rs.BlobSize(kBlob);
    // An empty blob is a valid empty text; a negative size is a failure.
    if (size <= 0) return size == 0;
    richText->resize(size_t(size));
    size_t copied = 0;
    const bool ok = rs.ReadBlob(kBlob, richText->data(), richText->size(), &copied);
    // Cuts the string to the bytes really delivered, so no zero filling from the resize is left at
    // its end.
    richText->resize(copied);
    return ok;
  }
  // Here path is input from the caller and is not read from the row, so a record reused after a
  // picture item needs its path set anew before this call.
  if (!out.path.Empty()) return rs.ReadBlobToFile(kBlob, out.path.Utf8());
  return true;
}

bool CProjectionTable::Exists(std::u16string_view serial) { return OpenSerial(serial) && !IsEnd(); }
bool CProjectionTable::Exists(std::string_view serialUtf8) {
  return Exists(Utf8ToUtf16(serialUtf8));
}

bool CProjectionTable::Load(std::u16string_view serial, _tagProjAgendar& out,
                            std::string* richText) {
  if (!OpenSerial(serial)) return false;
  // The key match ignores letter case: take the row whose stored serial is exactly this one.
  CAdoRecordSet& rs = *base_.Recordset();
  // With stored serials "a1" and "A1", a request for "A1" passes over the first row and reads the
  // second.
  for (; !rs.IsEnd(); rs.MoveNext()) {
    std::string stored;
    if (rs.GetText("sSn", stored) && Utf8ToUtf16(stored) == serial)
      return ReadCurrent(out, richText);
  }
  return false;
}

bool CProjectionTable::Load(std::string_view serialUtf8, _tagProjAgendar& out,
                            std::string* richText) {
  return Load(Utf8ToUtf16(serialUtf8), out, richText);
}

bool CProjectionTable::Save(const _tagProjAgendar& item, const std::string* richText) {
  const std::u16string serial = item.sn.Str();
  if (serial.empty() || !OpenSerial(serial)) return false;
  CAdoRecordSet& rs = *base_.Recordset();
  bool ok = true;
  if (rs.IsEnd()) ok = rs.AddNew() && rs.PutText("sSn", Utf16ToUtf8(serial));
  // The blob belongs to rich-text items. A given richText wins over the file, even when it is
  // empty, and with neither the stored blob stays as it was.
  if (ok && item.isPhoto == 0) {
    if (richText != nullptr)
      ok = rs.WriteBlob(kBlob, richText->data(), richText->size());
    else if (!item.path.Empty())
      ok = rs.WriteBlobFromFile(kBlob, item.path.Utf8());
  }
  ok = ok && rs.PutInt("bIsPlayStart", item.playAtStart) && rs.PutInt("bIsPhoto", item.isPhoto) &&
       rs.PutInt("nIndexSrc", item.screenIndex) && rs.PutText("sTitle", item.title.Utf8()) &&
       rs.PutText("sPhotoRtfName", item.path.Utf8()) &&
       rs.PutUint("nRichBackColor", item.richBackColour);
  if (!ok) {
    rs.CancelUpdate();
    return false;
  }
  return rs.Update();
}

bool CProjectionTable::Remove(std::u16string_view serial) {
  return OpenSerial(serial) && !IsEnd() && base_.Recordset()->DeleteCurrent();
}
bool CProjectionTable::Remove(std::string_view serialUtf8) {
  return Remove(Utf8ToUtf16(serialUtf8));
}

bool CProjectionTable::LoadPlayAtStart(_tagProjAgendar& out, std::string* richText) {
  if (!base_.Open(std::string(kSelectAll) + " WHERE bIsPlayStart = ?", {AdoParam(int64_t(1))}) ||
      !base_.MoveFirst() || IsEnd())
    return false;
  return ReadCurrent(out, richText);
}

bool CProjectionTable::PathOf(std::u16string_view serial, std::u16string& path) {
  path.clear();
  return OpenSerial(serial) && !IsEnd() && ReadText(*base_.Recordset(), "sPhotoRtfName", path);
}

int CProjectionTable::IsPicture(std::u16string_view serial) {
  int32_t v = 0;
  if (!OpenSerial(serial) || IsEnd() || !base_.Recordset()->GetInt("bIsPhoto", v)) return 0;
  return v;
}

bool CProjectionTable::Renumber() {
  if (Count() < 0 || !MoveFirst()) return false;
  CAdoRecordSet& rs = *base_.Recordset();
  for (long i = 1; !rs.IsEnd(); ++i) {
    std::string sn;
    if (!rs.GetText("sSn", sn)) return false;
    // Rows with serials 1, 3, 4 become 1, 2, 3: the second and third are written, the first is
    // left alone. The comparison is by value, so "02" in second place stays "02".
    if (DecimalValue(sn) != i) {
      if (!rs.PutText("sSn", std::to_string(i)) || !rs.Update()) return false;
    }
    if (!rs.MoveNext()) return false;
  }
  return true;
}
