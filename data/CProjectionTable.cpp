/*
 * Stores the projection items, looked up by serial, and renumbers them together with their
 * pictures. Lookups run a query through base_ and then work on its current record set, which the
 * walk with MoveFirst, MoveNext and ReadCurrent shares. Another lookup in the middle of a walk
 * therefore replaces the rows being walked. Rich text lies in the item's own blob, while a picture
 * item holds only a path or picture name.
 */
#include "data/CProjectionTable.h"

#include <algorithm>
#include <cstdlib>

#include "Ado/CAdoBase.h"
#include "data/CPhotoTable.h"
#include "text/Utf.h"

namespace {

constexpr char kSelectAll[] = "SELECT * FROM ZelProjection";
constexpr char kBlob[] = "Projection";
constexpr char kPictureName[] = "ProjectionImage";

bool ReadText(CAdoRecordSet& rs, const char* field, std::u16string& out) {
  std::string utf8;
  if (!rs.GetText(field, utf8)) return false;
  out = Utf8ToUtf16(utf8);
  return true;
}

// The decimal value of a serial; -1 when it is not a plain decimal number.
long DecimalValue(const std::string& s) {
  // Nine digits at most keep the value below 1000000000, which fits a 32-bit long. Leading zeros
  // are accepted, so "007" gives 7.
  if (s.empty() || s.size() > 9) return -1;
  for (char c : s)
    if (c < '0' || c > '9') return -1;
  return std::strtol(s.c_str(), nullptr, 10);
}

}  // namespace

// The serial is bound as a parameter, never pasted into the SQL. Callers that need an existing row
// also test for the end, since success here is not taken as a match.
bool CProjectionTable::OpenSerial(std::u16string_view serial) {
  return base_.Open(std::string(kSelectAll) + " WHERE sSn = ?", {AdoParam(Utf16ToUtf8(serial))}) &&
         base_.MoveFirst();
}

int CProjectionTable::Count() {
  if (!base_.Open(kSelectAll)) return -1;
  return int(base_.RecordCount());
}

bool CProjectionTable::MoveFirst() { return base_.Open(kSelectAll) && base_.MoveFirst(); }

// Stepping past the last row gives false, so the result can drive a loop directly.
bool CProjectionTable::MoveNext() {
  CAdoRecordSet* rs = base_.Recordset();
  return rs != nullptr && rs->IsOpen() && rs->MoveNext() && !rs->IsEnd();
}

bool CProjectionTable::IsEnd() {
  CAdoRecordSet* rs = base_.Recordset();
  return rs == nullptr || !rs->IsOpen() || rs->IsEnd();
}

// For rich text, out.path is an input: without a richText buffer the blob is written to the file
// it names, and with an empty path no text is read. For a picture, out.path is overwritten with
// the stored name.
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
    richText->resize(copied);
    return ok;
  }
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
  // An empty serial is refused, as the item could not be addressed by it. When the query finds no
  // row, a new one is started below with this serial.
  if (serial.empty() || !OpenSerial(serial)) return false;
  CAdoRecordSet& rs = *base_.Recordset();
  bool ok = true;
  if (rs.IsEnd()) ok = rs.AddNew() && rs.PutText("sSn", Utf16ToUtf8(serial));
  // Text in memory takes precedence over the file at path. With neither, or for a picture, the
  // stored blob is left untouched.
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
    // Drops the fields already set, so a half-filled record is not left pending in the shared
    // record set.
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

// Gives 0 for a missing row as well as for an item that is no picture; otherwise the stored number
// is passed on as it is.
int CProjectionTable::IsPicture(std::u16string_view serial) {
  int32_t v = 0;
  if (!OpenSerial(serial) || IsEnd() || !base_.Recordset()->GetInt("bIsPhoto", v)) return 0;
  return v;
}

std::string CProjectionTable::PictureName(long serial) {
  return std::string(kPictureName) + std::to_string(serial);
}

// Serials become 1, 2, 3 and so on in the order the rows are read. Example: items 1, 3, 4 with own
// pictures become 1, 2, 3, so ProjectionImage3 is stored as ProjectionImage2 and ProjectionImage4
// as ProjectionImage3.
bool CProjectionTable::Renumber(CPhotoTable* photos, std::vector<std::string>* movedPictures) {
  struct Row {
    std::string sn, path;
    bool photo = false;
  };
  std::vector<Row> rows;
  // An empty table needs no work and counts as success; one that cannot be opened gives -1 and so
  // false.
  if (Count() < 0 || !MoveFirst()) return Count() == 0;
  for (CAdoRecordSet& rs = *base_.Recordset(); !rs.IsEnd(); rs.MoveNext()) {
    Row r;
    int32_t v = 0;
    if (!rs.GetText("sSn", r.sn)) return false;
    rs.GetText("sPhotoRtfName", r.path);
    r.photo = rs.GetInt("bIsPhoto", v) && v != 0;
    rows.push_back(std::move(r));
  }
  // A picture stored under the item's own name moves with it: the name always follows the
  // serial, so the next new item cannot take a kept item's picture. Every picture is read
  // before the first is written, since new names can be old names of other items.
  std::vector<std::pair<std::string, std::string>> moves;  // new name, bytes
  std::vector<std::string> oldNames;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    const long serial = long(i) + 1;
    if (!photos || !r.photo || DecimalValue(r.sn) == serial) continue;
    // A path that is not the item's own picture name, such as a file elsewhere, stays as it is. So
    // does one whose picture is missing, empty or unreadable.
    if (r.path != PictureName(DecimalValue(r.sn))) continue;
    const int64_t size = photos->Size(r.path);
    std::string bytes(std::size_t(std::max<int64_t>(size, 0)), '\0');
    if (size <= 0 || !photos->Read(r.path, bytes.data(), bytes.size())) continue;
    oldNames.push_back(r.path);
    r.path = PictureName(serial);
    moves.emplace_back(r.path, std::move(bytes));
  }
  // Up to here everything was only read. Rows and pictures now change in one transaction, so no
  // item is left pointing at a name its picture does not have.
  if (!base_.BeginTrans()) return false;
  bool ok = MoveFirst();
  CAdoRecordSet& rs = *base_.Recordset();
  // Row i is paired with rows[i] by position, so this pass depends on the same row order as the
  // first one.
  for (std::size_t i = 0; ok && i < rows.size() && !rs.IsEnd(); ++i, rs.MoveNext()) {
    const long serial = long(i) + 1;
    std::string path;
    rs.GetText("sPhotoRtfName", path);
    // Rows that are already right are not written. The compare is by value, so a serial "01" in
    // first place stays "01".
    if (DecimalValue(rows[i].sn) == serial && path == rows[i].path) continue;
    ok = rs.PutText("sSn", std::to_string(serial)) && rs.PutText("sPhotoRtfName", rows[i].path) &&
         rs.Update();
  }
  for (const auto& [name, bytes] : moves)
    ok = ok && photos->StoreBytes(name, bytes.data(), bytes.size());
  for (const std::string& old : oldNames) {
    bool stillUsed = false;
    for (const Row& r : rows) stillUsed = stillUsed || r.path == old;
    // An old name may have just received another item's picture. In the example ProjectionImage3
    // is in use again and stays, and only ProjectionImage4 is removed.
    if (!stillUsed && ok && photos->Exists(old)) ok = photos->Remove(old);
  }
  if (!ok || !base_.CommitTrans()) {
    base_.RollbackTrans();
    return false;
  }
  if (movedPictures) {
    *movedPictures = oldNames;
    // Old names come first, then new ones, and a name can appear twice: the example lists 3, 4, 2,
    // 3. Both kinds now hold other bytes or none.
    for (const auto& m : moves) movedPictures->push_back(m.first);
  }
  return true;
}
