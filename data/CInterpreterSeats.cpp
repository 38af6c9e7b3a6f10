/*
 * Keeps the interpreter seats in memory as an array indexed by address and moves them to and from
 * their own table as raw record bytes. Load fills the array and takes a snapshot of it; Changed
 * compares the two. Save leaves the snapshot alone, so the caller runs MarkSaved once its
 * transaction has committed.
 */
#include "data/CInterpreterSeats.h"

#include <cstring>
#include <string>

#include "Ado/CAdoBase.h"

_tagSeatProp& CInterpreterSeats::Seat(int address) {
  if (!IsInterpreterAddress(address)) {
    // Cleared on each call, so nothing written through an earlier refused address is read back.
    // For valid ones, 513 gives index 0 and 528 index 15.
    ClearRecord(scratch_);
    return scratch_;
  }
  return seats_[std::size_t(address - kFirstInterpreterAddress)];
}

const _tagSeatProp& CInterpreterSeats::Seat(int address) const {
  return const_cast<CInterpreterSeats*>(this)->Seat(address);
}

void CInterpreterSeats::Clear() {
  for (_tagSeatProp& s : seats_) ClearRecord(s);
}

bool CInterpreterSeats::Changed() const {
  return !savedKnown_ || std::memcmp(saved_.data(), seats_.data(), sizeof seats_) != 0;
}

void CInterpreterSeats::MarkSaved() {
  saved_ = seats_;
  savedKnown_ = true;
}

bool CInterpreterSeats::Load(CAdoBase& base) {
  Clear();
  // Stays false if a step below fails, and Changed then reports true whatever the seats hold.
  savedKnown_ = false;
  if (!base.TableExists(kTable) && !base.Execute(std::string("CREATE TABLE ") + kTable +
                                                 "(Address INTEGER PRIMARY KEY, Seat BLOB)"))
    return false;
  if (!base.Open(std::string("SELECT Address + 0 AS a, Seat FROM ") + kTable)) return false;
  if (!base.MoveFirst()) {  // no rows
    MarkSaved();
    return true;
  }
  CAdoRecordSet& rs = *base.Recordset();
  for (; !rs.IsEnd(); rs.MoveNext()) {
    int32_t a = 0;
    if (!rs.GetInt("a", a) || !IsInterpreterAddress(a)) continue;
    _tagSeatProp seat{};
    if (rs.BlobSize("Seat") != int64_t(sizeof seat) || !rs.ReadBlob("Seat", &seat, sizeof seat))
      continue;
    if (seat.address != a) continue;  // a row that names another unit is no seat of this one
    Seat(a) = seat;
  }
  MarkSaved();
  return true;
}

bool CInterpreterSeats::Save(CAdoBase& base) const {
  if (!base.TableExists(kTable)) return false;
  // The loop only inserts, so this is what drops the rows of seats since cleared.
  if (!base.Execute(std::string("DELETE FROM ") + kTable)) return false;
  for (int a = kFirstInterpreterAddress; a <= kLastInterpreterAddress; ++a) {
    const _tagSeatProp& seat = Seat(a);
    if (seat.address != a) continue;
    // A blob literal: the record is small, and the statement needs no blob parameter.
    static const char kHex[] = "0123456789ABCDEF";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&seat);
    std::string hex;
    hex.reserve(2 * sizeof seat);
    for (std::size_t i = 0; i < sizeof seat; ++i) {
      // High half first: byte 181 gives 11 and 5, written as "B5".
      hex += kHex[bytes[i] >> 4];
      hex += kHex[bytes[i] & 15];
    }
    if (!base.Execute(
            std::string("INSERT INTO ") + kTable + "(Address, Seat) VALUES (?, X'" + hex + "')",
            {AdoParam(int64_t(a))}))
      return false;
  }
  return true;
}
