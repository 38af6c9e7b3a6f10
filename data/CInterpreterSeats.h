#pragma once
// The seats of the interpreter units (addresses 513..528). The parameter block has seat slots
// for addresses 1..512 only and its layout is fixed, so these live in a table of their own
// beside it, "ZelInterpreterSeat" (Address INTEGER PRIMARY KEY, Seat BLOB: one _tagSeatProp),
// read when the database opens and written with the blocks.
#include <array>

#include "data/MeetRecords.h"

class CAdoBase;

class CInterpreterSeats {
 public:
  static constexpr int kCount = kLastInterpreterAddress - kFirstInterpreterAddress + 1;
  static constexpr const char* kTable = "ZelInterpreterSeat";

  static bool IsInterpreterAddress(int a) {
    return a >= kFirstInterpreterAddress && a <= kLastInterpreterAddress;
  }
  // The seat of an interpreter address (address 0 in it: no seat there). Other addresses are
  // refused by the caller; they get a scratch record nobody stores.
  _tagSeatProp& Seat(int address);
  const _tagSeatProp& Seat(int address) const;
  void Clear();

  // Creates the table when missing and reads it; a row of the wrong size is skipped.
  bool Load(CAdoBase& base);
  // Rewrites the table: one row per placed seat (inside the caller's transaction).
  bool Save(CAdoBase& base) const;
  // Whether the seats differ from what the table held at the last Load or MarkSaved.
  bool Changed() const;
  void MarkSaved();

 private:
  std::array<_tagSeatProp, kCount> seats_{};
  std::array<_tagSeatProp, kCount> saved_{};
  bool savedKnown_ = false;
  _tagSeatProp scratch_{};
};
