/*
 * Stores copies of finished item records and gives them back. Keep creates the table on first use
 * and adds a row; Of lists an item's rows, whose ids Load takes to fetch one record. Reading does
 * not create the table: when it is absent, Of returns an empty list and Load fails.
 */
#include "data/CEarlierRuns.h"

#include <ctime>

#include "Ado/CAdoBase.h"

namespace {

// Two digits for every byte, as an SQL blob literal needs: 0x0A becomes "0A".
std::string HexOf(const void* bytes, std::size_t size) {
  static const char kHex[] = "0123456789ABCDEF";
  const auto* b = static_cast<const unsigned char*>(bytes);
  std::string hex;
  hex.reserve(2 * size);
  for (std::size_t i = 0; i < size; ++i) {
    hex += kHex[b[i] >> 4];
    hex += kHex[b[i] & 15];
  }
  return hex;
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

}  // namespace

bool CEarlierRuns::Ensure() {
  return base_.TableExists(kTable) ||
         base_.Execute(std::string("CREATE TABLE ") + kTable +
                       "(Id INTEGER PRIMARY KEY, Kind INTEGER, Serial TEXT, Replaced TEXT, "
                       "Record BLOB)");
}

bool CEarlierRuns::Keep(Kind kind, const std::string& serial, const void* record,
                        std::size_t size) {
  if (!Ensure()) return false;
  // A blob literal: the statement binds its text values and needs no blob parameter.
  const std::string insert = std::string("INSERT INTO ") + kTable +
                             "(Kind, Serial, Replaced, Record) VALUES (?, ?, ?, X'" +
                             HexOf(record, size) + "')";
  const AdoParams params = {AdoParam(int64_t(kind)), AdoParam(serial), AdoParam(UtcNow())};
  // A single insert is atomic by itself, so the savepoint is needed only with a hook.
  if (!hook_) return base_.Execute(insert, params);
  // The row and what the hook writes for it go together.
  if (!base_.Execute("SAVEPOINT earlier_keep")) return false;
  bool ok = base_.Execute(insert, params);
  if (ok) {
    // The id is read before the hook runs, since an insert made by the hook would change
    // last_insert_rowid. The local record set leaves the one of base_ alone.
    CAdoRecordSet rs;
    rs.SetConnection(base_.Connection());
    int32_t id = 0;
    ok = rs.Open("SELECT last_insert_rowid() + 0 AS i") && rs.MoveFirst() && !rs.IsEnd() &&
         rs.GetInt("i", id) && hook_(kind, serial, id, record, size);
  }
  // Undoes the insert and the hook's writes; the savepoint itself stays open until the RELEASE
  // below, which both outcomes need.
  if (!ok) base_.Execute("ROLLBACK TO earlier_keep");
  base_.Execute("RELEASE earlier_keep");
  return ok;
}

std::vector<CEarlierRuns::Entry> CEarlierRuns::Of(Kind kind, const std::string& serial) {
  std::vector<Entry> out;
  if (!base_.TableExists(kTable)) return out;
  if (!base_.Open(std::string("SELECT Id + 0 AS i, Replaced FROM ") + kTable +
                      " WHERE Kind = ? AND Serial = ? ORDER BY Id",
                  {AdoParam(int64_t(kind)), AdoParam(serial)}) ||
      !base_.MoveFirst())
    return out;
  CAdoRecordSet& rs = *base_.Recordset();
  for (; !rs.IsEnd(); rs.MoveNext()) {
    int32_t id = 0;
    Entry e;
    if (!rs.GetInt("i", id) || !rs.GetText("Replaced", e.replaced)) continue;
    e.id = id;
    out.push_back(e);
  }
  return out;
}

bool CEarlierRuns::Load(int64_t id, Kind kind, void* out, std::size_t size) {
  if (!base_.TableExists(kTable) ||
      !base_.Open(std::string("SELECT Record FROM ") + kTable + " WHERE Id = ? AND Kind = ?",
                  {AdoParam(id), AdoParam(int64_t(kind))}) ||
      !base_.MoveFirst())
    return false;
  CAdoRecordSet& rs = *base_.Recordset();
  // The size is compared before reading, so out is not touched when the stored record has another
  // length.
  return rs.BlobSize("Record") == int64_t(size) && rs.ReadBlob("Record", out, size);
}
