#pragma once
// Wire constants of the central-unit protocol, shared by the program and the emulator.
#include <cstddef>
#include <cstdint>

namespace zelproto {

constexpr uint8_t kFrameStart = 0xE1;   // first byte of every frame
constexpr uint8_t kFrameEnd = 0x1E;     // last byte of every frame
constexpr int kMaxRecvLen = 43;         // a received frame with a larger LEN is dropped
constexpr int kMaxFrameBytes = 60;      // no frame longer than this is ever sent
constexpr int kParseBufferBytes = 44;   // LEN byte + up to 43 bytes

constexpr uint8_t kOn = 0xAA;           // on/off values inside commands
constexpr uint8_t kOff = 0x55;
constexpr uint8_t kStatusErrorMask = 0x7F;  // status bits 0-6: error code, 0 = accepted
constexpr uint8_t kStatusFlag = 0x80;       // status bit 7: per-command flag (0x3B: events waiting)

// Guard bytes that the central unit expects in front of the data of some commands.
constexpr uint8_t kShutdownGuard[2] = {0x5A, 0xC3};  // command 0x05
constexpr uint8_t kPresetGuard[2] = {0xA7, 0x3D};    // commands 0x58 and 0x59

constexpr int kCenterBlockBytes = 5072;  // _tagCenterPar and _tagNpar
constexpr int kBlockReadBytes = 40;      // block size of 0x3F / 0x41 reads and 0x40 writes

}  // namespace zelproto
