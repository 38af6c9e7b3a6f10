/*
 * Rereads a range of the central unit's state block by block and copies it to the live parameters
 * only when the whole pass succeeded and something differs. The timer calls Begin, Step posts one
 * read at a time to the session's jobs, and Apply follows the last block. next_ is the block due,
 * or -1 between passes. reading_ marks a job still out, so a new pass cannot reset scratch_
 * beneath it. RunOnce does the same pass directly, without jobs or pauses.
 */
#include "app/CPresenceRefresh.h"

#include <algorithm>
#include <cstring>

#include "app/MainFrame.h"
#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/WindowMessages.h"
#include "session/CLiveSession.h"

namespace {
constexpr int kBlock = zelproto::kBlockReadBytes;
// Rounded up so that a remainder gets a shorter block of its own: 100 bytes in blocks of 48 would
// take 3 reads, the last of 4 bytes.
constexpr int kBlocks = (CPresenceRefresh::kBytes + kBlock - 1) / kBlock;
}  // namespace

CPresenceRefresh::CPresenceRefresh(MainFrame& frame) : frame_(frame) {
  period_.setInterval(kPeriodMs);
  connect(&period_, &QTimer::timeout, this, [this] { Begin(); });
}

void CPresenceRefresh::Start() { period_.start(); }

void CPresenceRefresh::Stop() {
  period_.stop();
  // A job already posted still runs; its completion finds -1 here and drops the result.
  next_ = -1;
}

bool CPresenceRefresh::ReadBlock(int index) {
  const int offset = kFirstByte + index * kBlock;
  const int count = std::min(kBlock, kFirstByte + kBytes - offset);
  uint8_t frame[zelproto::kMaxFrameBytes];
  uint8_t reply[zelproto::kParseBufferBytes] = {};
  const int len = zelcmd::BuildReadStateBlock(frame, uint16_t(offset), uint8_t(count));
  const int got = frame_.SendChecked(frame, len, reply);
  // A full reply is the data plus 3 bytes, so any other length fails before decoding.
  return got == count + 3 &&
         zelcmd::DecodeBlockRead(reply, got, zelproto::kCmdReadStateBlock, count,
                                 scratch_.data() + (offset - kFirstByte));
}

void CPresenceRefresh::Begin() {
  CCommCmdAll& engine = frame_.Engine();
  const int kind = engine.Kind();
  const bool linked = kind == kLinkNet || kind == kLinkUsb || kind == kLinkSerial;
  // Only on a healthy link with nothing else to do: the operator's commands come first.
  if (next_ >= 0 || reading_ || !linked || engine.GetLinkState() != LinkState::Connected ||
      !engine.LinkIdle())
    return;
  scratch_.assign(size_t(kBytes), 0);
  next_ = 0;
  Step();
}

void CPresenceRefresh::Step() {
  if (next_ < 0) return;
  if (frame_.Engine().GetLinkState() != LinkState::Connected) {
    next_ = -1;
    return;
  }
  // Each block is a job behind the operator's actions; the scratch is the job's alone until
  // its completion.
  const int index = next_;
  reading_ = true;
  frame_.Session()->Jobs().Post(
      QString(), [this, index] { return ReadBlock(index); },
      [this](bool ok) {
        reading_ = false;
        if (next_ < 0) return;  // stopped meanwhile
        if (!ok) {
          next_ = -1;  // a read that fails changes nothing
          return;
        }
        if (++next_ < kBlocks) {
          QTimer::singleShot(kBlockPauseMs, this, [this] { Step(); });
          return;
        }
        next_ = -1;
        Apply();
      });
}

void CPresenceRefresh::Apply() {
  uint8_t* live = frame_.Npar().bytes + kFirstByte;
  // Equal data posts nothing, which spares the windows a refresh on every period.
  if (std::memcmp(live, scratch_.data(), scratch_.size()) == 0) return;
  std::memcpy(live, scratch_.data(), scratch_.size());
  for (WorkSlot slot : {WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote})
    if (CWinImpComm* w = frame_.WorkWindow(slot)) CSkinWindow::PostMessage(w, UM_UNIT_LISTS, 0, 0);
}

bool CPresenceRefresh::RunOnce() {
  scratch_.assign(size_t(kBytes), 0);
  for (int i = 0; i < kBlocks; ++i)
    if (!ReadBlock(i)) return false;
  Apply();
  return true;
}
