#pragma once
// Drives an EmuCore with raw frames and collects what it sends.
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "emulator/EmuCore.h"

using Bytes = std::vector<uint8_t>;

inline Bytes Frame(uint8_t code, const Bytes& payload = {}) {
  Bytes f{0xE1, static_cast<uint8_t>(payload.size() + 1), code};
  for (uint8_t b : payload) f.push_back(b);
  f.push_back(0x1E);
  return f;
}

inline Bytes Le16(int v) { return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)}; }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline EmuConfig HallOf(int delegates, int chairmen = 2, int maxMics = 4) {
  EmuConfig c;
  c.delegates = delegates;
  c.chairmen = chairmen;
  c.maxOpenMics = maxMics;
  return c;
}

inline EmuConfig WithVersion(uint8_t version) {
  EmuConfig c;
  c.version = version;
  return c;
}

inline EmuConfig WithPassword(const char* password) {
  EmuConfig c;
  c.netPassword = password;
  return c;
}

struct EmuHarness {
  explicit EmuHarness(EmuConfig config = {}) : core(config) {
    core.SetOutput([this](const uint8_t* d, size_t n) {
      std::lock_guard lock(mutex);
      sent.emplace_back(d, d + n);
    });
  }

  std::vector<Bytes> Take() {
    std::lock_guard lock(mutex);
    auto out = std::move(sent);
    sent.clear();
    return out;
  }

  // Sends one command and returns the decoded reply (LEN, code, data..., status), dropping any
  // unsolicited event frames. Empty when nothing or more than one reply came.
  Bytes Cmd(uint8_t code, const Bytes& payload = {}) {
    Take();
    Bytes f = Frame(code, payload);
    core.Input(f.data(), f.size());
    Bytes reply;
    int replies = 0;
    for (const Bytes& d : Take()) {
      if (d.size() < 4 || d[0] != 0xE1 || d.back() != 0x1E || d[2] == 0x17) continue;
      reply.assign(d.begin() + 1, d.end() - 1);
      ++replies;
    }
    return replies == 1 ? reply : Bytes{};
  }

  uint8_t Status(uint8_t code, const Bytes& payload = {}) {
    Bytes r = Cmd(code, payload);
    return r.size() >= 3 ? r.back() : 0xFF;
  }

  // Data bytes of a reply (between the code and the status byte).
  Bytes Data(uint8_t code, const Bytes& payload = {}) {
    Bytes r = Cmd(code, payload);
    return r.size() >= 3 ? Bytes(r.begin() + 2, r.end() - 1) : Bytes{};
  }

  bool SetMode(uint8_t mode, Bytes params = Bytes(8, 0)) {
    params.insert(params.begin(), mode);
    return Status(0x5A, params) == 0;
  }

  // Event records fetched with 0x07 as (type, address) pairs.
  std::vector<std::pair<int, int>> Events() {
    Bytes d = Data(0x07);
    std::vector<std::pair<int, int>> ev;
    for (size_t i = 0; i + 4 <= d.size(); i += 4) ev.push_back({d[i], d[i + 2] | (d[i + 3] << 8)});
    return ev;
  }

  std::vector<int> List(uint8_t code) {
    Bytes d = Data(code);
    std::vector<int> out;
    for (size_t i = 1; i + 1 < d.size(); i += 2) out.push_back(d[i] | (d[i + 1] << 8));
    return out;
  }

  std::mutex mutex;
  std::vector<Bytes> sent;
  EmuCore core;
};
