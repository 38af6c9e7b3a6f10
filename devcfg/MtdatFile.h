#pragma once
// Central-unit settings files "*.mtdat": exactly the 5072-byte parameter block, starting with
// its magic word; no header, no checksum.
#include <QString>
#include <cstdint>

namespace devcfg {

constexpr int kMtdatBytes = 5072;

enum class MtdatRead {
  Ok,
  CannotOpen,
  WrongSize,      // shorter or longer than one block
  NotParameters,  // does not start with the block's magic word
};

// Reads the block; `block` is written only when the whole file is a parameter block.
MtdatRead ReadMtdat(const QString& path, uint8_t block[kMtdatBytes]);
// Writes the block, replacing the file; false when it could not be written whole.
bool WriteMtdat(const QString& path, const uint8_t block[kMtdatBytes]);
// The name with ".mtdat" appended unless it ends with it already.
QString WithMtdatSuffix(const QString& path);

}  // namespace devcfg
