/*
 * Connects to the central unit and reads its state, for a first connection (Run) and for a link
 * that came back (Refresh). Run opens an interface, checks the information block from the open's
 * reply, reads both tables through ReadTable, asks for the unit lists and then copies everything
 * to the targets. Refresh repeats the reading on the open engine and leaves the result in the
 * caller's scratch. The logo calls and the pauses run on the calling thread, so both functions
 * block until they have a result.
 */
#include "app/CConnectProcedure.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "app/UnitLists.h"
#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/SendChecked.h"
#include "data/MeetRecords.h"

namespace {
// A table is 126 x 40 + 32 = 5072 bytes; ReadTable's block sizes and the size check on the
// information block both rest on this.
constexpr int kTableBytes = zelproto::kCenterBlockBytes;
constexpr int kBlockBytes = zelproto::kBlockReadBytes;

void Pause(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Without a flag the run cannot be cancelled. ReadTable asks before each attempt, so a request
// already sent is still waited for.
bool Cancelled(const std::atomic<bool>* keepRunning) {
  return keepRunning != nullptr && !keepRunning->load();
}

// Everything one attempt reads before it is handed over.
using Scratch = ConnectScratch;
}  // namespace

bool ReopenEngine(CCommCmdAll& engine, INotifyTarget* notify) {
  // The engine's own copies are rewritten by Open, so take them first.
  const std::string name = engine.InterfaceName();
  const int argLen = engine.OpenArgumentLength();
  std::unique_ptr<uint8_t[]> arg(new uint8_t[CCommCmdBase::kOpenArgumentBytes]);
  std::memcpy(arg.get(), engine.OpenArgument(), CCommCmdBase::kOpenArgumentBytes);
  // An engine without an interface name has no open to repeat; returning here leaves it as it is,
  // before Close.
  if (name.empty()) return false;
  engine.Close();
  std::unique_ptr<uint8_t[]> reply(new uint8_t[CConnectProcedure::kOpenReplyBytes]());
  // A length of 0 goes back in as a null argument, the way the simulation is opened.
  return engine.Open(name.c_str(), argLen > 0 ? arg.get() : nullptr, argLen, reply.get(),
                     CConnectProcedure::kOpenReplyBytes, notify) == kOpenOk;
}

CConnectProcedure::CConnectProcedure(CCommCmdAll& engine, INotifyTarget* notify)
    : engine_(engine), notify_(notify) {}

int CConnectProcedure::OpenAs(int index, const ConnectRequest& request, uint8_t* reply) {
  switch (index) {
    case kLoginUsb:
      return engine_.Open("USB", &request.usb, int(sizeof request.usb), reply, kOpenReplyBytes,
                          notify_);
    case kLoginTcp:
      // The peer is set ahead of Open because Open's argument carries just the password.
      engine_.SetNetPeer(request.ip, request.port);
      return engine_.Open("TCP", request.netPassword.c_str(), int(request.netPassword.size()),
                          reply, kOpenReplyBytes, notify_);
    case kLoginSim:
      return engine_.Open("SIM", nullptr, 0, reply, kOpenReplyBytes, notify_);
    default:
      return kOpenBadArgument;
  }
}

// Walks the bar through its 400 values for runs that read nothing; at 2 ms a step that takes about
// 0.8 s.
void CConnectProcedure::ProgressRun(ILogoProgress* logo) {
  for (int step = 0; step <= kProgressLast; ++step) {
    if (logo) logo->SetProgress(step);
    Pause(simulationStepMs_);
  }
}

// The link is closed before the pause, so it is not held while the logo stays up. Finish comes
// last because it ends the logo window.
int CConnectProcedure::Fail(int result, ILogoProgress* logo) {
  engine_.Close();
  Pause(failurePauseMs_);
  if (logo) logo->Finish(result);
  return result;
}

bool CConnectProcedure::Reopen() {
  ++reopens_;
  return ReopenEngine(engine_, notify_);
}

// Fills one table in ascending blocks. A block has kTriesPerBlock attempts, and the first one that
// uses them up ends the read, leaving the earlier blocks in `table`; the caller must therefore
// pass scratch memory. blocksDone is the caller's and runs on across both tables, so the progress
// bar does not start again with the second.
bool CConnectProcedure::ReadTable(uint8_t command, uint8_t* table, int& blocksDone,
                                  ILogoProgress* logo, const std::atomic<bool>* keepRunning) {
  for (int block = 0; block < kBlocksPerTable; ++block) {
    const int offset = block * kBlockBytes;
    // The last block, 126, starts at 5040 and takes the remaining 5072 - 5040 = 32 bytes; asking
    // for 40 would run past the table.
    const int count = block + 1 < kBlocksPerTable ? kBlockBytes : kTableBytes - offset;  // 40 or 32
    uint8_t frame[zelproto::kMaxFrameBytes];
    const int len = command == zelproto::kCmdReadCenterBlock
                        ? zelcmd::BuildReadCenterBlock(frame, uint16_t(offset), uint8_t(count))
                        : zelcmd::BuildReadStateBlock(frame, uint16_t(offset), uint8_t(count));
    if (len == 0) return false;
    bool good = false;
    for (int attempt = 0; attempt < kTriesPerBlock && !good; ++attempt) {
      if (Cancelled(keepRunning)) return false;
      // A retry in Run starts on a fresh link, so one block can cost two reopens; a reopen that
      // fails ends the read at once.
      if (attempt > 0 && reopenAllowed_ && !Reopen()) return false;
      uint8_t reply[zelproto::kParseBufferBytes] = {};
      int replyLen = 0;
      ++blockRequests_;
      const int got = engine_.SendCmd(frame, len, reply, &replyLen, -1, true);
      // The block must come back whole (LEN, command, its bytes, status) and accepted; the bytes
      // of a refused read are no table content.
      good = got == count + 3 && ReplyAccepted(reply, got) &&
             zelcmd::DecodeBlockRead(reply, got, command, count, table + offset);
    }
    if (!good) return false;
    ++blocksDone;
    // After the first table this shows 1 + 127 * 398 / 254 = 200, after the second 399, which is
    // kProgressLast.
    if (logo) logo->SetProgress(ProgressAfter(blocksDone));
    if (engine_.Kind() == kLinkNet) Pause(blockPauseMs_);
  }
  return true;
}

int CConnectProcedure::Run(const ConnectRequest& request, ILogoProgress* logo,
                           const ConnectTargets& targets, const std::atomic<bool>* keepRunning) {
  reopens_ = 0;
  blockRequests_ = 0;
  std::unique_ptr<uint8_t[]> reply(new uint8_t[kOpenReplyBytes]());

  // 1. The interface.
  int opened = kOpenBadArgument;
  if (request.interfaceIndex == kLoginSim) {
    OpenAs(kLoginSim, request, reply.get());  // simulation needs no device
    ProgressRun(logo);
    if (logo) logo->Finish(kConnected);
    return kConnected;
  }
  if (request.interfaceIndex == kLoginAuto) {
    opened = OpenAs(kLoginUsb, request, reply.get());
    // USB is tried first, TCP only when it fails. When both fail the result is still kConnected
    // and no target is written, so callers must ask the engine whether a link is open.
    if (opened != kOpenOk) opened = OpenAs(kLoginTcp, request, reply.get());
    if (opened != kOpenOk) {
      // The program goes on without a link.
      ProgressRun(logo);
      if (logo) logo->Finish(kConnected);
      return kConnected;
    }
  } else {
    opened = OpenAs(request.interfaceIndex, request, reply.get());
  }
  if (opened != kOpenOk) return Fail(kOpenFailed, logo);
  if (logo) logo->SetProgress(1);

  // 2-3. The information block and the table sizes.
  auto scratch = std::make_unique<Scratch>();
  // LEN counts the bytes after itself, so LEN 30 means a 31-byte reply with 29 bytes behind the
  // command, cut to the 28 that fit. LEN 0 gives -1 and copies nothing, leaving the zeroed block
  // for the check below.
  const int infoLen = int(reply[0]) + 1 - 2;  // after LEN and command
  const int copied =
      infoLen < 0 ? 0 : (infoLen > zelcmd::kCenterInfoBytes ? zelcmd::kCenterInfoBytes : infoLen);
  std::memcpy(scratch->info, reply.get() + 2, size_t(copied));
  zelcmd::CenterInfo info{};
  zelcmd::CenterInfoFromRaw(scratch->info, &info);
  // The total must match exactly because the block layout is fixed; the used part may be shorter.
  // Checking here rejects a unit with another table size before any block is requested.
  if (info.totalTableLength != kTableBytes || info.usedTableLength > kTableBytes)
    return Fail(kOpenFailed, logo);

  // 4-5. Both tables, block by block.
  int blocksDone = 0;
  if (!ReadTable(zelproto::kCmdReadCenterBlock, scratch->center, blocksDone, logo, keepRunning) ||
      !ReadTable(zelproto::kCmdReadStateBlock, scratch->state, blocksDone, logo, keepRunning)) {
    if (!Cancelled(keepRunning)) return Fail(kReadFailed, logo);
    engine_.Close();  // the login loop is waiting for this thread: no pause
    if (logo) logo->Finish(kReadFailed);
    return kReadFailed;
  }

  // 6. The unit lists; a failed command keeps the lists the program had.
  uint8_t frame[zelproto::kMaxFrameBytes];
  uint8_t listReply[zelproto::kParseBufferBytes] = {};
  const int len = zelcmd::BuildReadBothLists(frame);
  const int got = SendChecked(&engine_, frame, len, -1, true, true, listReply);
  // The lists do not decide the connection: without them the run still succeeds, and listsRead
  // keeps the empty scratch lists from replacing the program's.
  scratch->listsRead =
      got > 0 && zelcmd::DecodeBothLists(listReply, got, &scratch->listA, &scratch->listB);

  // Everything is there: hand it over in one go.
  if (targets.centerInfo) std::memcpy(targets.centerInfo, scratch->info, zelcmd::kCenterInfoBytes);
  if (targets.center) std::memcpy(targets.center->bytes, scratch->center, kTableBytes);
  if (targets.npar) std::memcpy(targets.npar->bytes, scratch->state, kTableBytes);
  if (targets.par && scratch->listsRead) {
    StoreListA(*targets.par, scratch->listA);
    StoreListB(*targets.par, scratch->listB);
  }
  if (logo) {
    logo->SetProgress(kProgressLast);
    logo->Finish(kConnected);
  }
  return kConnected;
}

// `out` is filled as the replies arrive, so after a failure it may hold a mix of new and old
// parts; use it only when the result is kConnected, and the lists only when listsRead is set.
int CConnectProcedure::Refresh(ConnectScratch& out, const std::atomic<bool>* keepRunning) {
  reopens_ = 0;
  blockRequests_ = 0;
  uint8_t frame[zelproto::kMaxFrameBytes];
  uint8_t reply[zelproto::kParseBufferBytes] = {};
  int replyLen = 0;
  // The link check, as at the open: its reply carries the information block.
  int got = engine_.SendCmdEvenIfLost(frame, zelcmd::BuildLinkCheck(frame), reply, &replyLen, -1);
  if (!zelcmd::IsLinkCheckReply(reply, got)) return kReadFailed;
  const int infoLen = std::min(int(reply[0]) + 1 - 2, zelcmd::kCenterInfoBytes);
  std::memcpy(out.info, reply + 2, size_t(infoLen));
  zelcmd::CenterInfo info{};
  zelcmd::CenterInfoFromRaw(out.info, &info);
  if (info.totalTableLength != kTableBytes || info.usedTableLength > kTableBytes)
    return kReadFailed;

  if (engine_.Kind() == kLinkNet) {
    // The key of this session, as the open sent it: a restarted unit wants it again.
    uint8_t password[CCommCmdAll::kNetPasswordBytes] = {};
    const char* key = reinterpret_cast<const char*>(engine_.OpenArgument());
    // The key ends at its first zero byte or at the argument length, whichever comes first. The
    // copy is capped at the password field, and a shorter key stays padded with zeros.
    const size_t keyLen = strnlen(key, size_t(std::max(0, engine_.OpenArgumentLength())));
    std::memcpy(password, key, std::min(keyLen, sizeof password));
    got = engine_.SendCmdEvenIfLost(frame, zelcmd::BuildNetLogin(frame, password), reply, &replyLen,
                                    -1);
    // The refusal is tested first: the general check below would turn it into kReadFailed, and the
    // caller could not tell a changed key from a bad link.
    if (zelcmd::IsRefusalOf(reply, got, zelproto::kCmdNetLogin)) return kKeyRefused;
    if (!zelcmd::DecodeStatusReply(reply, got, zelproto::kCmdNetLogin, nullptr)) return kReadFailed;
  }

  int blocksDone = 0;
  reopenAllowed_ = false;  // the engine is shared with the open windows: retried, not reopened
  const bool tables =
      ReadTable(zelproto::kCmdReadCenterBlock, out.center, blocksDone, nullptr, keepRunning) &&
      ReadTable(zelproto::kCmdReadStateBlock, out.state, blocksDone, nullptr, keepRunning);
  // Restored before the result is looked at, so a failed refresh does not leave a later Run
  // without its reopens.
  reopenAllowed_ = true;
  if (!tables) return kReadFailed;

  uint8_t listReply[zelproto::kParseBufferBytes] = {};
  got = SendChecked(&engine_, frame, zelcmd::BuildReadBothLists(frame), -1, true, true, listReply);
  out.listsRead = got > 0 && zelcmd::DecodeBothLists(listReply, got, &out.listA, &out.listB);
  return kConnected;
}
