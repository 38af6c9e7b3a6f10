#pragma once
// The connection attempt the "logo" thread runs while the logo window is shown: open the chosen
// interface, check the central unit's information block, read its parameter table (0x3F) and
// live-state table (0x41) block by block, fetch the unit lists (0x11).
//
// Both tables are read into a scratch copy; the program's blocks, the information and the unit
// lists are replaced only once everything was read, so a connection that breaks off half-way
// leaves what the program had untouched.
#include <atomic>
#include <cstdint>
#include <string>

#include "comm/CmdDecoder.h"
#include "comm/Protocol.h"
#include "comm/UsbDeviceMatch.h"

class CCommCmdAll;
class INotifyTarget;
struct _tagPar;
struct _tagNpar;
struct _tagCenterPar;

// Entries of the login window's interface list, by position.
enum LoginInterface : int { kLoginUsb = 0, kLoginTcp = 1, kLoginSim = 2, kLoginAuto = 3 };

// What the logo window offers the procedure (called from the connection thread).
class ILogoProgress {
 public:
  virtual ~ILogoProgress() = default;
  virtual void SetProgress(int value) = 0;
  // Ends the logo window with the connection result.
  virtual void Finish(int result) = 0;
};

struct ConnectRequest {
  int interfaceIndex = kLoginTcp;
  uint8_t ip[4] = {127, 0, 0, 1};
  uint16_t port = 6000;
  std::string netPassword;  // UTF-8; its first 6 bytes are the network password
  UsbDeviceMatch usb = CentralUnitUsbMatch();
};

// Where a successful connection leaves its results; null members are skipped.
struct ConnectTargets {
  uint8_t* centerInfo = nullptr;  // 28 bytes
  _tagCenterPar* center = nullptr;
  _tagNpar* npar = nullptr;
  _tagPar* par = nullptr;  // unit lists A and B
};

// What a reconnect reads before it is handed over on the user-interface thread.
struct ConnectScratch {
  uint8_t info[zelcmd::kCenterInfoBytes] = {};
  uint8_t center[zelproto::kCenterBlockBytes] = {};
  uint8_t state[zelproto::kCenterBlockBytes] = {};
  zelcmd::UnitList listA, listB;
  bool listsRead = false;
};

class CConnectProcedure {
 public:
  enum Result : int { kConnected = 0, kOpenFailed = -1, kReadFailed = -2, kKeyRefused = -3 };
  static constexpr int kProgressLast = 399;
  static constexpr int kBlocksPerTable = 127;  // 126 x 40 bytes + 1 x 32 bytes
  static constexpr int kTotalBlocks = 2 * kBlocksPerTable;
  static constexpr int kTriesPerBlock = 3;
  static constexpr int kOpenReplyBytes = 2048;

  CConnectProcedure(CCommCmdAll& engine, INotifyTarget* notify);

  // One attempt. `keepRunning` (the connection thread's running flag) ends it early with
  // kReadFailed when cleared. The logo window, when given, is finished with the result.
  int Run(const ConnectRequest& request, ILogoProgress* logo, const ConnectTargets& targets,
          const std::atomic<bool>* keepRunning = nullptr);

  // After the link came back on the open interface: the link check, the network password
  // exchange with the key of this session (kept by the engine), both tables and the unit lists,
  // all into `out`; nothing of the program's is touched. kKeyRefused when the unit now rejects
  // the key, kReadFailed when anything else fails. The link is not reopened.
  int Refresh(ConnectScratch& out, const std::atomic<bool>* keepRunning = nullptr);

  // Pauses of the procedure: after a failure before the logo closes (1000 ms), per progress
  // step of the simulation run (2 ms), after each block on the network link (2 ms).
  void SetFailurePauseMs(int ms) { failurePauseMs_ = ms; }
  void SetSimulationStepMs(int ms) { simulationStepMs_ = ms; }
  void SetBlockPauseMs(int ms) { blockPauseMs_ = ms; }

  // Statistics of the last run, for tests and the benchmark.
  int Reopens() const { return reopens_; }
  int BlockRequests() const { return blockRequests_; }

  // Progress after n good blocks of both tables.
  static int ProgressAfter(int blocks) { return 1 + blocks * 398 / kTotalBlocks; }

 private:
  int OpenAs(int index, const ConnectRequest& request, uint8_t* reply);
  bool reopenAllowed_ = true;
  bool ReadTable(uint8_t command, uint8_t* table, int& blocksDone, ILogoProgress* logo,
                 const std::atomic<bool>* keepRunning);
  bool Reopen();
  int Fail(int result, ILogoProgress* logo);
  void ProgressRun(ILogoProgress* logo);

  CCommCmdAll& engine_;
  INotifyTarget* notify_;
  int failurePauseMs_ = 1000;
  int simulationStepMs_ = 2;
  int blockPauseMs_ = 2;
  int reopens_ = 0;
  int blockRequests_ = 0;
};

// Closes the link and opens it again with the interface name and argument of its last open.
// False when the open fails. The heartbeat is not touched.
bool ReopenEngine(CCommCmdAll& engine, INotifyTarget* notify);
