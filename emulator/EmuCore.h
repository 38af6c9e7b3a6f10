#pragma once
// The central unit's protocol core: bytes in, frames out. It keeps the parameter and live-state
// blocks, answers every command with its reply layout, checks the network password, models the
// hall and reports its events (an unsolicited 0x17 frame and the flag in the 0x3B reply).
// It has no transport: EmuUdpServer (or a test) feeds Input and carries what SetOutput receives.
//
// Thread-safe: one mutex guards the state. The output callback is called outside that mutex,
// from the thread that caused the output (Input's caller, or the caller of a hall action).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "emulator/EmuBlocks.h"
#include "emulator/EmuFaults.h"
#include "emulator/EmuFrame.h"
#include "emulator/EmuHall.h"

struct EmuConfig {
  int delegates = 40;       // addresses 1..delegates
  int chairmen = 2;         // addresses 501..500+chairmen
  uint8_t version = 20;     // version byte of the information block
  uint8_t model = 3;        // model byte of the live-state block
  std::string netPassword;  // empty = any password is accepted
  int maxOpenMics = 4;      // initial maximum of open microphones (1..9)
  uint16_t udpPort = 6000;  // port shown in the parameter block
  int endPollsBusy = 2;     // 0x44 polls answered "still working" after mode 9
  uint32_t seed = 1;        // random source of the fault injection
};

// Error codes in the status byte (bits 0-6).
constexpr uint8_t kEmuOk = 0x00;
constexpr uint8_t kEmuRefused = 0x01;     // wrong password, guard bytes or state
constexpr uint8_t kEmuBadLength = 0x02;   // payload shorter or longer than the command needs
constexpr uint8_t kEmuOutOfRange = 0x40;  // an argument outside its range
constexpr uint8_t kEmuUnknown = 0x7F;     // a command the central unit does not know

class EmuCore {
 public:
  using Output = std::function<void(const uint8_t*, size_t)>;
  using Log = std::function<void(const std::string&)>;

  explicit EmuCore(EmuConfig config = {});

  void SetOutput(Output output);
  void SetLog(Log log);  // short human-readable notes (mode changes, microphones)
  // One received datagram or chunk; frames may span chunks.
  void Input(const uint8_t* data, size_t len);
  // A new peer: the password must be given again and a half-received frame is dropped.
  void ResetSession();

  // Direct access without the lock: for single-threaded tests and set-up only.
  EmuHall& Hall() { return hall_; }
  const uint8_t* CenterBlock() { return blocks_.center.data(); }
  const uint8_t* StateBlock() { return blocks_.state.data(); }
  EmuFaults& Faults() { return faults_; }
  const EmuConfig& Config() const { return config_; }

  // Overwrites bytes of the parameter (state false) or live-state block, locked; false when the
  // range does not fit. Test harnesses fill the blocks with patterns they can recognise.
  bool SetBlockBytes(bool state, int offset, const uint8_t* data, int len);

  // Locked snapshots.
  uint8_t WorkMode() const;
  EmuBlocks::Block CenterCopy() const;
  EmuBlocks::Block StateCopy() const;
  std::array<uint8_t, 28> Information() const;
  std::vector<uint16_t> ListA() const;
  std::vector<uint16_t> ListB() const;
  std::vector<uint16_t> SignEntries() const;
  std::vector<EmuVoteEntry> VoteEntries() const;
  bool LoggedIn() const;
  // Camera: the unit whose preset the camera was last sent to (0x58 or tracking), -1 for none;
  // the one unit kept active while presets are set (0x66), -1 for none.
  int LastCalledPreset() const;
  int ActiveUnit() const;
  std::string CameraText() const;  // type, address, output, tracking, units with presets
  std::string StatusText() const;

  // Hall actions, locked; each raises the events the central unit raises.
  bool PressMicKey(int address);
  bool Request(int address);
  bool CancelRequest(int address);
  bool PressPriorityKey(int address);
  bool SignIn(int address);
  int SignIn(int first, int last);  // units of the range that signed in
  bool Vote(int address,
            int value);  // resolution key (1 agree, 2 oppose, 3 abstain), mask or score
  bool SetPresent(int address, bool present);
  bool SetUnitFlag(int address, uint8_t value);
  int AddressPress(bool chairman);  // address configuration: the address handed out, or 0
  // Any other locked change of the hall; events it raises are reported.
  void Act(const std::function<void(EmuHall&)>& action);
  // Sends an unsolicited 0x17 now, whether events are pending or not.
  void NotifyEvents();

 private:
  struct Outgoing {
    std::vector<uint8_t> bytes;
    int command = -1;  // the command answered, -1 for an unsolicited frame
  };
  using Data = std::vector<uint8_t>;

  void Handle(const EmuCommand& cmd, std::vector<Outgoing>& out);
  uint8_t Dispatch(const EmuCommand& cmd, Data& data);
  void CollectEvents(std::vector<Outgoing>& out);
  void Emit(std::vector<Outgoing>& out);
  void Note(const std::string& text);

  // Command groups (EmuCommands.cpp, EmuCameraCommands.cpp).
  uint8_t Info(Data& data);
  uint8_t Events(Data& data);
  uint8_t Lists(uint8_t code, Data& data);
  uint8_t Login(const Data& p);
  uint8_t ChangePassword(const Data& p);
  uint8_t BlockRead(const EmuBlocks::Block& block, const Data& p, Data& data);
  uint8_t BlockWrite(const Data& p);
  uint8_t UnitAttribute(const Data& p);
  uint8_t Microphone(const Data& p);
  uint8_t MeetingParameters(const Data& p);
  uint8_t NetworkIdentity(const Data& p);
  uint8_t UnitSetting(const Data& p);
  uint8_t WorkModeCommand(const Data& p);
  uint8_t SignedUnits(const Data& p);
  uint8_t ExpectedUnits(const Data& p);
  uint8_t Clock(const Data& p);
  uint8_t Groups(uint8_t code, const Data& p);
  uint8_t CameraMove(const Data& p);
  uint8_t CameraSavePreset(const Data& p);
  uint8_t CameraPreset(uint8_t code, const Data& p);
  uint8_t CameraSelect(const Data& p);
  uint8_t CameraTypeSetting(uint8_t code, const Data& p);
  uint8_t CameraActivate(const Data& p);
  void TrackSpeaker();  // after every change: the camera follows the newest speaker
  uint8_t StoreByte(const Data& p, int offset, int max);
  uint8_t StoreOnOff(const Data& p, int offset);

  EmuConfig config_;
  mutable std::mutex mutex_;
  EmuBlocks blocks_;
  EmuHall hall_;
  EmuFaults faults_;
  EmuFrameParser parser_;
  Output output_;
  Log log_;
  bool loggedIn_ = false;
  std::array<uint8_t, 6> passwords_[3] = {};  // system, use, network (zero-filled)
  std::map<int, EmuBlocks::Block> groups_;
  std::array<uint8_t, 7> clock_ = {};
  int activeUnit_ = -1;
  int lastCalledPreset_ = -1;
  int trackedSpeaker_ = 0;  // the unit whose preset the tracking aims at (0: overview)
  std::mt19937 rng_;
  std::mutex emitMutex_;
};
