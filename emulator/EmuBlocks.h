#pragma once
// The central unit's two 5072-byte blocks and the little-endian accessors the emulator uses.
#include <array>
#include <cstdint>

#include "comm/Protocol.h"

struct EmuConfig;

struct EmuBlocks {
  using Block = std::array<uint8_t, zelproto::kCenterBlockBytes>;
  Block center{};  // parameter block
  Block state{};   // live-state block

  static uint16_t Get16(const Block& b, int offset) {
    return static_cast<uint16_t>(b[offset] | (b[offset + 1] << 8));
  }
  static void Set16(Block& b, int offset, uint16_t v) {
    b[offset] = static_cast<uint8_t>(v & 0xFF);
    b[offset + 1] = static_cast<uint8_t>(v >> 8);
  }
  static void Set32(Block& b, int offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(v >> (8 * i));
  }

  // Factory contents for a hall of the configured size.
  static Block DefaultCenter(const EmuConfig& config);
  static Block DefaultState(const EmuConfig& config);
};
