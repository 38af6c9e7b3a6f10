#include "data/CProjectionTable.h"

#include <cstdlib>

#include "Ado/CAdoBase.h"
#include "data/Utf.h"

namespace {

constexpr char kSelectAll[] = "SELECT * FROM ZelProjection";
constexpr char kBlob[] = "Projection";

bool readText(CAdoRecordSet& rs, const char* field, std::u16string& out) {
  std::string utf8;
  if (!rs.getText(field, utf8)) return false;
  out = Utf8ToUtf16(utf8);
  return true;
}

// The decimal value of a serial; -1 when it is not a plain decimal number.
long decimalValue(const std::string& s) {
  if (s.empty() || s.size() > 9) return -1;
  for (char c : s)
    if (c < '0' || c > '9') return -1;
  return std::strtol(s.c_str(), nullptr, 10);
}

}  // namespace

bool CProjectionTable::openSerial(std::u16string_view serial) {
  return m_base.open(std::string(kSelectAll) + " WHERE sSn = ?", {AdoParam(Utf16ToUtf8(serial))}) &&
         m_base.moveFirst();
}

int CProjectionTable::count() {
  if (!m_base.open(kSelectAll)) return -1;
  return int(m_base.recordCount());
}

bool CProjectionTable::moveFirst() { return m_base.open(kSelectAll) && m_base.moveFirst(); }

bool CProjectionTable::moveNext() {
  CAdoRecordSet* rs = m_base.recordset();
  return rs != nullptr && rs->isOpen() && rs->moveNext() && !rs->isEnd();
}

bool CProjectionTable::isEnd() {
  CAdoRecordSet* rs = m_base.recordset();
  return rs == nullptr || !rs->isOpen() || rs->isEnd();
}

bool CProjectionTable::readCurrent(_tagProjAgendar& out, std::string* richText) {
  if (isEnd()) return false;
  CAdoRecordSet& rs = *m_base.recordset();
  std::u16string text;
  if (!readText(rs, "sSn", text)) return false;
  out.sn.set(text);
  int32_t v = 0;
  rs.getInt("bIsPlayStart", v);
  out.playAtStart = uint8_t(v);
  rs.getInt("bIsPhoto", v);
  out.isPhoto = uint8_t(v);
  readText(rs, "sTitle", text);
  out.title.set(text);
  rs.getInt("nIndexSrc", v);
  out.screenIndex = uint8_t(v);
  uint32_t colour = 0;
  rs.getUint("nRichBackColor", colour);
  out.richBackColour = colour;
  out.streamHandle = 0;
  if (out.isPhoto != 0) {
    readText(rs, "sPhotoRtfName", text);
    out.path.set(text);
    return true;
  }
  if (richText != nullptr) {
    richText->clear();
    const int64_t size = rs.blobSize(kBlob);
    if (size <= 0) return size == 0;
    richText->resize(size_t(size));
    size_t copied = 0;
    const bool ok = rs.readBlob(kBlob, richText->data(), richText->size(), &copied);
    richText->resize(copied);
    return ok;
  }
  if (!out.path.empty()) return rs.readBlobToFile(kBlob, out.path.utf8());
  return true;
}

bool CProjectionTable::exists(std::u16string_view serial) { return openSerial(serial) && !isEnd(); }
bool CProjectionTable::exists(std::string_view serialUtf8) {
  return exists(Utf8ToUtf16(serialUtf8));
}

bool CProjectionTable::load(std::u16string_view serial, _tagProjAgendar& out,
                            std::string* richText) {
  if (!openSerial(serial)) return false;
  // The key match ignores letter case: take the row whose stored serial is exactly this one.
  CAdoRecordSet& rs = *m_base.recordset();
  for (; !rs.isEnd(); rs.moveNext()) {
    std::string stored;
    if (rs.getText("sSn", stored) && Utf8ToUtf16(stored) == serial)
      return readCurrent(out, richText);
  }
  return false;
}

bool CProjectionTable::load(std::string_view serialUtf8, _tagProjAgendar& out,
                            std::string* richText) {
  return load(Utf8ToUtf16(serialUtf8), out, richText);
}

bool CProjectionTable::save(const _tagProjAgendar& item, const std::string* richText) {
  const std::u16string serial = item.sn.str();
  if (serial.empty() || !openSerial(serial)) return false;
  CAdoRecordSet& rs = *m_base.recordset();
  bool ok = true;
  if (rs.isEnd()) ok = rs.addNew() && rs.putText("sSn", Utf16ToUtf8(serial));
  if (ok && item.isPhoto == 0) {
    if (richText != nullptr)
      ok = rs.writeBlob(kBlob, richText->data(), richText->size());
    else if (!item.path.empty())
      ok = rs.writeBlobFromFile(kBlob, item.path.utf8());
  }
  ok = ok && rs.putInt("bIsPlayStart", item.playAtStart) && rs.putInt("bIsPhoto", item.isPhoto) &&
       rs.putInt("nIndexSrc", item.screenIndex) && rs.putText("sTitle", item.title.utf8()) &&
       rs.putText("sPhotoRtfName", item.path.utf8()) &&
       rs.putUint("nRichBackColor", item.richBackColour);
  if (!ok) {
    rs.cancelUpdate();
    return false;
  }
  return rs.update();
}

bool CProjectionTable::remove(std::u16string_view serial) {
  return openSerial(serial) && !isEnd() && m_base.recordset()->deleteCurrent();
}
bool CProjectionTable::remove(std::string_view serialUtf8) {
  return remove(Utf8ToUtf16(serialUtf8));
}

bool CProjectionTable::loadPlayAtStart(_tagProjAgendar& out, std::string* richText) {
  if (!m_base.open(std::string(kSelectAll) + " WHERE bIsPlayStart = ?", {AdoParam(int64_t(1))}) ||
      !m_base.moveFirst() || isEnd())
    return false;
  return readCurrent(out, richText);
}

bool CProjectionTable::pathOf(std::u16string_view serial, std::u16string& path) {
  path.clear();
  return openSerial(serial) && !isEnd() && readText(*m_base.recordset(), "sPhotoRtfName", path);
}

int CProjectionTable::isPicture(std::u16string_view serial) {
  int32_t v = 0;
  if (!openSerial(serial) || isEnd() || !m_base.recordset()->getInt("bIsPhoto", v)) return 0;
  return v;
}

bool CProjectionTable::renumber() {
  if (count() < 0 || !moveFirst()) return false;
  CAdoRecordSet& rs = *m_base.recordset();
  for (long i = 1; !rs.isEnd(); ++i) {
    std::string sn;
    if (!rs.getText("sSn", sn)) return false;
    if (decimalValue(sn) != i) {
      if (!rs.putText("sSn", std::to_string(i)) || !rs.update()) return false;
    }
    if (!rs.moveNext()) return false;
  }
  return true;
}
