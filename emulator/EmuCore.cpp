/*
 * Answers command bytes from a host and applies actions to the hall, both under mutex_. Input
 * feeds the parser, and each complete command goes through Handle, which queues one reply; Act
 * runs an action on the hall instead. Both then call CollectEvents, which may queue an event
 * frame, and pass the queue to Emit after releasing the lock. Emit applies the configured faults
 * to replies and hands the bytes to the output callback.
 */
#include "emulator/EmuCore.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

#include "emulator/EmuLayout.h"

using namespace emulayout;

namespace {

// Keeps the first 6 bytes and fills a shorter text with zeros: abc becomes three letters and three
// zero bytes.
std::array<uint8_t, 6> PasswordField(const std::string& text) {
  std::array<uint8_t, 6> field{};
  std::memcpy(field.data(), text.data(), std::min<size_t>(6, text.size()));
  return field;
}

constexpr uint8_t kEventCode = zelproto::kCmdEventsWaiting;

}  // namespace

// config is moved from at once, so the other members read config_, which therefore has to be
// declared before them. The seed makes the random draws for the faults repeatable.
EmuCore::EmuCore(EmuConfig config)
    : config_(std::move(config)),
      blocks_{EmuBlocks::DefaultCenter(config_), EmuBlocks::DefaultState(config_)},
      hall_(blocks_, config_.delegates, config_.chairmen, config_.endPollsBusy),
      rng_(config_.seed) {
  passwords_[2] = PasswordField(config_.netPassword);
}

void EmuCore::SetOutput(Output output) {
  std::lock_guard lock(mutex_);
  output_ = std::move(output);
}

void EmuCore::SetLog(Log log) {
  std::lock_guard lock(mutex_);
  log_ = std::move(log);
}

void EmuCore::Note(const std::string& text) {
  if (log_) log_(text);
}

void EmuCore::ResetSession() {
  std::lock_guard lock(mutex_);
  loggedIn_ = false;
  parser_.Reset();
}

void EmuCore::Input(const uint8_t* data, size_t len) {
  if (faults_.silent) return;  // a unit that is not there hears nothing
  std::vector<Outgoing> out;
  {
    std::lock_guard lock(mutex_);
    EmuCommand cmd;
    // The parser keeps its state between calls, so a command may arrive split over several of
    // them. One call may also complete several commands, whose replies keep their order.
    for (size_t i = 0; i < len; ++i) {
      if (parser_.Feed(data[i], cmd)) Handle(cmd, out);
    }
    CollectEvents(out);
  }
  Emit(out);
}

// Queues exactly one reply per command; the caller holds mutex_. The command code is kept beside
// the bytes so that Emit can limit faults to one command.
void EmuCore::Handle(const EmuCommand& cmd, std::vector<Outgoing>& out) {
  Data data;
  uint8_t status;
  bool passwordSet = passwords_[2] != std::array<uint8_t, 6>{};
  if (passwordSet && !loggedIn_ && cmd.code != zelproto::kCmdLinkCheck &&
      cmd.code != zelproto::kCmdNetLogin) {
    status = kEmuRefused;  // nothing but the handshake and the login before the password
  } else {
    status = Dispatch(cmd, data);
  }
  if (status != kEmuOk) data.clear();
  out.push_back({EmuMakeReply(cmd.code, data, status), cmd.code});
}

// Queues at most one event frame per call, however many changes came before it. Command -1 marks a
// frame that answers no command.
void EmuCore::CollectEvents(std::vector<Outgoing>& out) {
  TrackSpeaker();
  if (hall_.TakeRaise()) out.push_back({EmuMakeFrame(kEventCode, nullptr, 0), -1});
}

void EmuCore::Emit(std::vector<Outgoing>& out) {
  if (out.empty() || faults_.silent) return;
  Output output;
  {
    std::lock_guard lock(mutex_);
    output = output_;
  }
  if (!output) return;
  for (Outgoing& o : out) {
    // Event frames skip the reply faults; only muteEvents, and silent above, hold them back.
    if (o.command < 0) {
      if (!faults_.muteEvents) output(o.bytes.data(), o.bytes.size());
      continue;
    }
    int only = faults_.onlyCommand;
    bool faulty = only < 0 || only == o.command;
    if (!faulty) {
      output(o.bytes.data(), o.bytes.size());
      continue;
    }
    std::vector<uint8_t> bytes = o.bytes;
    bool drop, twice;
    {
      std::lock_guard lock(emitMutex_);
      std::uniform_int_distribution<int> percent(0, 99);
      // Draws run from 0 to 99, so 25 hits on 0 to 24 and 100 always hits. Both draws happen even
      // at 0 percent, so changing one setting does not shift the other's numbers.
      drop = percent(rng_) < faults_.dropPercent;
      twice = percent(rng_) < faults_.duplicatePercent;
      int status = faults_.wrongStatus;
      if (status >= 0 && bytes.size() >= 5) bytes[bytes.size() - 2] = static_cast<uint8_t>(status);
      if (faults_.overlong) {
        // LEN 44: one more than any receiver accepts.
        std::vector<uint8_t> body(bytes.begin() + 3, bytes.end() - 1);
        body.resize(zelproto::kMaxRecvLen, 0);
        bytes = EmuMakeFrame(bytes[2], body.data(), body.size());
      }
      int junk = faults_.garbageBytes;
      if (junk > 0) {
        std::uniform_int_distribution<int> anyByte(0, 255);
        std::vector<uint8_t> prefix;
        while (static_cast<int>(prefix.size()) < junk) {
          auto b = static_cast<uint8_t>(anyByte(rng_));
          // A frame-start byte is drawn again, so the receiver cannot take the junk for the start
          // of a frame.
          if (b != zelproto::kFrameStart) prefix.push_back(b);
        }
        bytes.insert(bytes.begin(), prefix.begin(), prefix.end());
      }
      if (faults_.twoFrames || faults_.eventFirst) {
        auto event = EmuMakeFrame(kEventCode, nullptr, 0);
        // Joined to the reply, so both reach the output in one call. If both flags are set,
        // eventFirst wins, and the event then also precedes the garbage.
        bytes.insert(faults_.eventFirst ? bytes.begin() : bytes.end(), event.begin(), event.end());
      }
    }
    // Drop wins over duplicate and takes the attached event frame along.
    if (drop) continue;
    int delay = faults_.delayMs;
    // No lock is held while sleeping, so other threads can go on using the core.
    if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    output(bytes.data(), bytes.size());
    if (twice) output(bytes.data(), bytes.size());
  }
}

// ---- snapshots ----

bool EmuCore::SetBlockBytes(bool state, int offset, const uint8_t* data, int len) {
  std::lock_guard lock(mutex_);
  EmuBlocks::Block& block = state ? blocks_.state : blocks_.center;
  // offset is known to be non-negative before the cast. A write either fits completely or changes
  // nothing.
  if (!data || offset < 0 || len < 0 || size_t(offset) + size_t(len) > block.size()) return false;
  std::copy(data, data + len, block.begin() + offset);
  return true;
}

uint8_t EmuCore::WorkMode() const {
  std::lock_guard lock(mutex_);
  return hall_.WorkMode();
}

EmuBlocks::Block EmuCore::CenterCopy() const {
  std::lock_guard lock(mutex_);
  return blocks_.center;
}

EmuBlocks::Block EmuCore::StateCopy() const {
  std::lock_guard lock(mutex_);
  return blocks_.state;
}

std::array<uint8_t, 28> EmuCore::Information() const {
  std::array<uint8_t, 28> info{};
  info[0] = 1;
  info[1] = config_.version;
  info[2] = 1;
  info[3] = 0;
  info[4] = 4;  // four-part number 1.2.3.4, stored lowest part first
  info[5] = 3;
  info[6] = 2;
  info[7] = 1;
  info[8] = 0;
  info[9] = 2;
  info[10] = 1;
  info[11] = 0;
  info[12] = zelproto::kCenterBlockBytes & 0xFF;  // used length of the tables
  info[13] = zelproto::kCenterBlockBytes >> 8;
  info[14] = zelproto::kCenterBlockBytes & 0xFF;  // total length
  info[15] = zelproto::kCenterBlockBytes >> 8;
  const uint32_t builds = 1207;
  // Lowest byte first: 1207 is 0x04B7 and becomes B7 04 00 00.
  for (int i = 0; i < 4; ++i) info[16 + i] = static_cast<uint8_t>(builds >> (8 * i));
  info[20] = 2026 & 0xFF;
  info[21] = 2026 >> 8;
  info[22] = 12;  // month
  info[23] = 1;   // day
  info[24] = 9;   // hour
  info[25] = 30;  // minute
  info[26] = 0;   // second
  info[27] = 1;   // edition "A"
  return info;
}

std::vector<uint16_t> EmuCore::ListA() const {
  std::lock_guard lock(mutex_);
  return hall_.ListA();
}

std::vector<uint16_t> EmuCore::ListB() const {
  std::lock_guard lock(mutex_);
  return hall_.ListB();
}

std::vector<uint16_t> EmuCore::SignEntries() const {
  std::lock_guard lock(mutex_);
  return hall_.SignEntries();
}

std::vector<EmuVoteEntry> EmuCore::VoteEntries() const {
  std::lock_guard lock(mutex_);
  return hall_.VoteEntries();
}

bool EmuCore::LoggedIn() const {
  std::lock_guard lock(mutex_);
  return loggedIn_;
}

// Reads hall_ and loggedIn_ directly under one lock, so the whole line describes one moment;
// WorkMode() or LoggedIn() would lock mutex_ again.
std::string EmuCore::StatusText() const {
  std::lock_guard lock(mutex_);
  std::ostringstream s;
  auto list = [&](const std::vector<uint16_t>& l) {
    s << "[";
    for (size_t i = 0; i < l.size(); ++i) s << (i ? " " : "") << l[i];
    s << "]";
  };
  s << "work mode " << int(hall_.WorkMode()) << ", units " << hall_.Delegates() << "+"
    << hall_.Chairmen() << ", max open " << hall_.MaxOpen() << ", speaking ";
  list(hall_.ListA());
  s << ", requests ";
  list(hall_.ListB());
  s << ", signed " << hall_.SignEntries().size() << ", votes " << hall_.VoteEntries().size()
    << ", logged in " << (loggedIn_ ? "yes" : "no");
  if (hall_.WorkMode() == zelmode::kModeAddressing)
    s << ", numbered " << hall_.ConfigDelegates() << "+" << int(hall_.ConfigChairmen());
  return s.str();
}

// ---- hall actions ----

void EmuCore::Act(const std::function<void(EmuHall&)>& action) {
  std::vector<Outgoing> out;
  {
    std::lock_guard lock(mutex_);
    action(hall_);
    CollectEvents(out);
  }
  Emit(out);
}

// Sends the frame without asking the hall, but still through Emit, so silent and muteEvents can
// suppress it.
void EmuCore::NotifyEvents() {
  std::vector<Outgoing> out{{EmuMakeFrame(kEventCode, nullptr, 0), -1}};
  Emit(out);
}

bool EmuCore::PressMicKey(int address) {
  bool ok = false;
  Act([&](EmuHall& h) { ok = h.PressMicKey(address); });
  return ok;
}

bool EmuCore::Request(int address) {
  bool ok = false;
  Act([&](EmuHall& h) { ok = h.Request(address); });
  return ok;
}

bool EmuCore::CancelRequest(int address) {
  bool ok = false;
  Act([&](EmuHall& h) { ok = h.CancelRequest(address); });
  return ok;
}

bool EmuCore::PressPriorityKey(int address) {
  bool ok = false;
  Act([&](EmuHall& h) { ok = h.PressPriorityKey(address); });
  return ok;
}

bool EmuCore::SignIn(int address) {
  bool ok = false;
  Act([&](EmuHall& h) { ok = h.SignIn(address); });
  return ok;
}

// The whole range runs inside one Act, so it yields at most one event frame. If first is above
// last, the result is 0.
int EmuCore::SignIn(int first, int last) {
  int n = 0;
  Act([&](EmuHall& h) {
    for (int a = first; a <= last; ++a) n += h.SignIn(a) ? 1 : 0;
  });
  return n;
}

bool EmuCore::Vote(int address, int value) {
  bool ok = false;
  Act([&](EmuHall& h) { ok = h.Vote(address, value); });
  return ok;
}

bool EmuCore::SetPresent(int address, bool present) {
  bool ok = false;
  Act([&](EmuHall& h) { ok = h.SetPresent(address, present); });
  return ok;
}

bool EmuCore::SetUnitFlag(int address, uint8_t value) {
  bool ok = false;
  Act([&](EmuHall& h) { ok = h.SetUnitFlag(address, value); });
  return ok;
}

int EmuCore::AddressPress(bool chairman) {
  int a = 0;
  Act([&](EmuHall& h) { a = h.AddressPress(chairman); });
  return a;
}
