/*
 * Counts the units a sign-in or vote can expect and sends the frames that prepare the central unit
 * for one. The senders build a frame, pass it to SendChecked and return false at the first
 * failure. SendSignedUnits takes its list from SignedUnitsOf, and SendIdleMode is SendWorkMode
 * with zeroed parameters. Nothing is kept here between calls.
 */
#include "session/SignVoteLink.h"

#include <algorithm>

#include "app/IMainFrame.h"
#include "comm/CmdBuilder.h"
#include "comm/Protocol.h"
#include "session/UnitState.h"

namespace signvote {

int PresentUnits(const _tagNpar& npar) {
  int n = 0;
  for (int a = 1; a <= kMaxUnitAddress; ++a) n += unitstate::IsPresent(npar, a) ? 1 : 0;
  return n;
}

int ExpectedSignIns(const _tagSignAgendar& item, const _tagPar& par, const _tagNpar& npar) {
  const int present = PresentUnits(npar);
  int n = 0;
  if (item.fixedExpected != 0) {
    n = item.expectedTotal;
  } else {
    for (int a = 1; a <= kMaxUnitAddress; ++a)
      if (item.expected[a] != 0 && par.seats[a].address != 0 && unitstate::IsPresent(npar, a)) ++n;
  }
  // The cap applies to a fixed total as well: 200 configured with 150 units present gives 150.
  return std::min(n, present);
}

void StoreWorkParams(_tagNpar& npar, const uint8_t params[8]) {
  std::copy(params, params + 8, npar.bytes + NparOffsets::kWorkParams);
}

bool SendWorkMode(IMainFrame& frame, uint8_t mode, const uint8_t params[8]) {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildWorkMode(cmd, mode, params);
  return len > 0 && frame.SendChecked(cmd, len) > 0;
}

bool SendIdleMode(IMainFrame& frame) {
  const uint8_t zeros[8] = {};
  return SendWorkMode(frame, kModeIdle, zeros);
}

bool SendExpectedUnits(IMainFrame& frame, const _tagSignAgendar& item) {
  // 248 bits are 31 whole bytes, so first / 8 lands on a byte boundary, and the count fits in a
  // uint8_t. kMaxUnitAddress must be a multiple of 8, or the bitmap would be too short.
  constexpr int kBits = kMaxUnitAddress, kChunkBits = 248;
  // Unit 1 is bit 0 of byte 0; unit 10 is bit 1 of byte 1.
  uint8_t bitmap[kBits / 8] = {};
  for (int a = 1; a <= kMaxUnitAddress; ++a)
    if (item.expected[a] != 0) bitmap[(a - 1) / 8] |= uint8_t(1u << ((a - 1) % 8));
  for (int first = 0; first < kBits; first += kChunkBits) {
    const int count = std::min(kChunkBits, kBits - first);
    uint8_t cmd[zelproto::kMaxFrameBytes];
    const int len =
        zelcmd::BuildExpectedUnits(cmd, uint16_t(first), uint8_t(count), 0, bitmap + first / 8);
    if (len <= 0 || frame.SendChecked(cmd, len) == 0) return false;
  }
  return true;
}

std::vector<uint16_t> SignedUnitsOf(const _tagSignAgendar& item) {
  std::vector<uint16_t> out;
  for (int a = 1; a <= kMaxUnitAddress; ++a)
    if (item.expected[a] != 0 && item.finalSigned[a] != 0) out.push_back(uint16_t(a));
  return out;
}

bool SendSignedUnits(IMainFrame& frame, const _tagSignAgendar& item, std::vector<uint16_t>* out) {
  const std::vector<uint16_t> units = SignedUnitsOf(item);
  const int count = int(units.size());
  // An empty list sends no frame and still succeeds.
  for (int first = 0; first < count; first += zelcmd::kMaxSignedUnitsPerFrame) {
    const int n = std::min(zelcmd::kMaxSignedUnitsPerFrame, count - first);
    uint8_t cmd[zelproto::kMaxFrameBytes];
    const int len = zelcmd::BuildSendSignedUnits(cmd, uint16_t(first), units.data() + first, n);
    if (len == 0 || frame.SendChecked(cmd, len) == 0) return false;
  }
  // Filled only after all frames went out; on failure the caller's list stays as it was.
  if (out) *out = units;
  return true;
}

QString CountdownText(int seconds) {
  if (seconds < 0) seconds = 0;
  // 125 seconds give 02:05. Two digits are a minimum, so 6,000 seconds give 100:00.
  return QStringLiteral("%1:%2")
      .arg(seconds / 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

uint8_t CenterVersion(IMainFrame& frame) {
  const uint8_t* info = frame.CenterInfo();
  return info ? info[1] : 0;
}

}  // namespace signvote
