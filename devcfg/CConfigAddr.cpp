/*
 * Runs unit addressing from a window: it puts the central unit into addressing mode, lists units
 * as they report, and closes the mode again. Start sends the mode and starts a monitor thread,
 * which polls the unit counts and posts a message for each new address, so that rows are added in
 * HandleCustomMessage and not on the thread. End stops the monitor, stores the counts, waits for
 * the central unit to finish, reads its state block and switches to meeting mode with tracking.
 * The three counts are shared between thread and window, and inMode8_ tells the monitor whether to
 * go on.
 */
#include "devcfg/CConfigAddr.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/CWaitDlg.h"
#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/WindowMessages.h"
#include "data/MeetRecords.h"
#include "data/WorkMode.h"
#include "devcfg/BlockTransfer.h"
#include "devcfg/SettingsLayout.h"
#include "toolkit/CListUI.h"
#include "toolkit/CSliderUI.h"
#include "toolkit/CToolkit.h"

using namespace devcfg;

namespace {

std::atomic<int> g_monitorMs{500};
// Together with kPollEveryWait, the default of 100 ms gives one poll every 500 ms.
std::atomic<int> g_endWaitMs{100};
constexpr int kRowPauseMs = 50;    // a unit that just reported settles before its row shows
constexpr int kPollEveryWait = 5;  // 0x44 on every fifth wait
constexpr int kStopGraceMs = 1000;
using zelmode::kModeAddressClosing;
using zelmode::kModeAddressing;
using zelmode::kModeIdle;
using zelmode::kModeMeetingTracking;
constexpr int kReplyCountsLen = 6;  // LEN of a 0x64 reply: command, four data bytes, status

// Flag bits of the configured and the live flag byte, column by column (2..6).
constexpr uint8_t kFlagVip = 0x10;
constexpr uint8_t kColumnBits[] = {0x02, 0x08, 0x01, 0x04};  // columns 3, 4, 5, 6

// Sleeps in short steps so a stop request is seen at once. The thread reads its running flag
// itself: CThread::IsRunning also asks the thread object, which its starter is still writing.
void Pause(const std::atomic<bool>& running, int ms) {
  // The steady clock keeps the pause right when the wall clock is set. A step is at most 10 ms, so
  // a cleared flag ends a pause of 500 ms after about one step.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (running && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10)));
}

QString Text(const char* key) {
  IMainFrame* frame = GetMainFrame();
  return frame ? frame->GetText(QString::fromLatin1(key)) : QString();
}

}  // namespace

ZEL_BEGIN_NOTIFY_MAP(CConfigAddr, CWorkWindow)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_END_NOTIFY_MAP()

CConfigAddr::CConfigAddr() : CWorkWindow(QStringLiteral("ConfigAddr.xml")) {}

// The monitor's function holds this, so it has to be stopped while the members it uses still
// exist. The flags fall first to let its loop leave at the next check.
CConfigAddr::~CConfigAddr() {
  running_ = false;
  inMode8_ = false;
  monitor_.Stop(kStopGraceMs);
}

// The values belong to the process, not to one window, and are read anew before each wait, so a
// change also reaches a run in progress. The minimum of 1 ms keeps both loops from polling without
// a pause.
void CConfigAddr::SetPacing(int monitorMs, int endWaitMs) {
  g_monitorMs = std::max(1, monitorMs);
  g_endWaitMs = std::max(1, endWaitMs);
}

// --- Rows -------------------------------------------------------------------------------------

void CConfigAddr::Notify(TNotifyUI& msg) {
  // The test on list_ lets the setup run only once. The text callback is set before the rows are
  // added because a row holds nothing but its address.
  if (msg.sType == QLatin1String("windowinit") && !list_) {
    list_ = FindControl<CListUI>(QStringLiteral("cfgadr_unit_list"));
    if (list_) list_->SetTextCallback(this);
    FillRows();
    UpdateButtons();
  }
  CWorkWindow::Notify(msg);
}

// Rebuilds the list from the program's counts alone: delegates take addresses from 1 up, chairmen
// from kFirstChairman up. The limits keep an oversized stored count from producing addresses
// outside each range.
void CConfigAddr::FillRows() {
  IMainFrame* frame = GetMainFrame();
  if (!list_ || !frame) return;
  const _tagCenterPar& c = frame->Par().center;
  const int delegates = std::min<int>(c.U16(CenterParOffsets::kDelegateCount), kMaxDelegates);
  const int chairmen = std::min<int>(c.U8(CenterParOffsets::kChairmanCount), kMaxChairmen);
  list_->RemoveAll();
  for (int a = 1; a <= delegates; ++a) AddRow(a);
  for (int m = 1; m <= chairmen; ++m) AddRow(kFirstChairman - 1 + m);
}

void CConfigAddr::AddRow(int address) {
  if (!list_) return;
  for (int i = 0; i < list_->GetCount(); ++i)
    if (RowAddress(i) == address) return;  // a unit reported twice keeps one row
  auto* row = new CListTextElementUI;
  ApplyStyle(row, QStringLiteral("ListTextElement"));
  // The tag is the row's only data; RowAddress and GetItemText get the address back from it.
  row->SetTag(uintptr_t(address));
  list_->Add(row);
}

int CConfigAddr::RowAddress(int row) const {
  CControlUI* item = list_ ? list_->GetItemAt(row) : nullptr;
  // 0 stands for "no such row", which cannot clash with a unit because addresses start at 1.
  return item ? int(item->GetTag()) : 0;
}

// Cell texts are worked out on request from the parameter and live-state blocks, so changed flags
// need only a repaint and no new rows. Address and type come before the running_ test and stay
// readable during a run; the other columns wait until it has ended.
QString CConfigAddr::GetItemText(CControlUI* row, int, int column) {
  IMainFrame* frame = GetMainFrame();
  const int a = row ? int(row->GetTag()) : 0;
  if (!frame || a < 1 || a > kLastSeatAddress) return {};
  if (column == 0) return QString::number(a);
  if (column == 1) return Text(a >= kFirstChairman ? "cfgadr_txt_chair" : "cfgadr_txt_dele");
  if (column >= kColumns) return {};
  if (running_) return Text("cfgadr_txt_wait_check");
  const uint8_t configured = frame->Par().center.UnitFlag(a);
  const uint8_t live = frame->Npar().UnitFlag(a);
  bool yes;
  if (column == 2) {
    // For this flag one source is enough, whereas columns 3 to 6 need the bit in both the
    // configured and the live byte.
    yes = ((configured | live) & kFlagVip) != 0;
  } else if (column <= 6) {
    // Column 4 takes entry 1, the bit 0x08: configured 0x08 with live 0x00 shows "no".
    const uint8_t bit = kColumnBits[column - 3];
    yes = (configured & bit) && (live & bit);
  } else {
    // Each address has two bytes, indexed by the address itself: address 5 uses offsets 10 and 11
    // from kUnitState. Both must be nonzero for "yes".
    const std::size_t off = NparOffsets::kUnitState + 2 * std::size_t(a);
    yes = frame->Npar().bytes[off] != 0 && frame->Npar().bytes[off + 1] != 0;
  }
  return Text(yes ? "cfgadr_txt_yes" : "cfgadr_txt_no");
}

// Brings every control in line with running_, so it has to be called after each change of that
// flag or of the number of rows. Controls the skin lacks are passed over.
void CConfigAddr::UpdateButtons() {
  const bool running = running_;
  if (CControlUI* b = FindControl(QStringLiteral("cfgadr_btn_renew"))) b->SetEnabled(!running);
  if (CControlUI* b = FindControl(QStringLiteral("cfgadr_btn_new"))) b->SetEnabled(!running);
  if (CControlUI* b = FindControl(QStringLiteral("cfgadr_btn_end"))) b->SetEnabled(running);
  if (CControlUI* state = FindControl(QStringLiteral("cfgadr_lab_state"))) {
    state->SetText(
        GetText(QString::fromLatin1(running ? "cfgadr_txt_running" : "cfgadr_txt_idle")));
    state->SetRole(QString::fromLatin1(running ? "warning" : "muted"));
  }
  if (auto* busy = FindControl<CProgressUI>(QStringLiteral("Cfgadr_prog"))) {
    // No end is known while units are pressed: the bar only shows that the mode runs.
    busy->SetMinValue(0);
    busy->SetMaxValue(running ? 0 : 100);
    busy->SetValue(0);
  }
  if (CControlUI* count = FindControl(QStringLiteral("cfgadr_lab_count")))
    count->SetText(GetText(QStringLiteral("cfgadr_txt_count")).arg(list_ ? list_->GetCount() : 0));
  // The cells' texts depend on running_ too, so the list is repainted even when no row was added.
  if (list_) list_->update();
  if (list_ && list_->GetBody()) list_->GetBody()->update();
}

// --- Start, monitor, end ----------------------------------------------------------------------

void CConfigAddr::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  const bool renew = n == QLatin1String("cfgadr_btn_renew");
  if (renew) {
    // Every address is given again: the question says how many units lose theirs, and Cancel
    // is the default.
    const QString ask =
        GetText(QStringLiteral("cfgadr_txt_renew_ask")).arg(list_ ? list_->GetCount() : 0);
    // Only IDOK goes on; any other way of closing the question leaves the addresses as they are.
    if (CToolkit::Dialogs().MessageBoxNamed(
            this, ask, LookupText(this, QString::fromLatin1(msgkey::kTips)),
            MsgButtons::OkCancelSafe, MsgIcon::Question,
            GetText(QStringLiteral("cfgadr_btn_renew_confirm"))) == IDOK)
      Start(true);
    return;
  }
  if (n == QLatin1String("cfgadr_btn_new")) {
    if (ShowMessage(this, QString::fromLatin1(msgkey::kSureExec),
                    QString::fromLatin1(msgkey::kTips), MsgButtons::OkCancel,
                    MsgIcon::Question) == IDOK)
      Start(false);
    return;
  }
  if (n == QLatin1String("cfgadr_btn_end")) {
    End();
    return;
  }
  CWorkWindow::OnClick(msg);
}

// Changes the mode at the central unit only and is true once the reply has passed the check. The
// program's own mode byte is set separately with SetMode, after success. Callers must have made
// sure that the main frame exists.
bool CConfigAddr::SendWorkMode(uint8_t mode, const uint8_t params[8]) {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildWorkMode(cmd, mode, params);
  return len > 0 && GetMainFrame()->SendChecked(cmd, len, nullptr, -1) > 0;
}

void CConfigAddr::SetMode(uint8_t mode) {
  GetMainFrame()->Npar().bytes[NparOffsets::kWorkMode] = mode;
}

void CConfigAddr::StopMonitor() { monitor_.Stop(kStopGraceMs); }

// Begins a run, either from zero (renew) or on top of the stored counts. The program's copy of the
// mode and its parameters changes only after the central unit has accepted the mode and the
// monitor has started; otherwise the flags are taken back and false is returned.
bool CConfigAddr::Start(bool renew) {
  IMainFrame* frame = GetMainFrame();
  if (!frame || running_) return false;
  // An earlier monitor must not write the counts while they are set anew below.
  StopMonitor();
  _tagNpar& npar = frame->Npar();
  if (renew) {
    params_.fill(0);
    // From zero, the monitor takes every reported unit as new and posts a row for it.
    delegates_ = chairmen_ = third_ = 0;
  } else {
    const _tagCenterPar& c = frame->Par().center;
    // Starting from the stored counts, the monitor posts rows only for units beyond them.
    delegates_ = c.U16(CenterParOffsets::kDelegateCount);
    chairmen_ = c.U8(CenterParOffsets::kChairmanCount);
    third_ = c.U8(CenterParOffsets::kThirdUnitCount);
    // The parameters of this window's last start, with byte 0 = 1 (number further units: the
    // central unit keeps the addresses it gave).
    params_[0] = 1;
  }
  running_ = true;
  // Must be set before the thread starts: Monitor tests it at once and would otherwise leave its
  // loop without a single poll.
  inMode8_ = true;
  const bool sent = SendWorkMode(kModeAddressing, params_.data());
  if (!sent || !monitor_.Start([this] { Monitor(); })) {
    running_ = false;
    inMode8_ = false;
    UpdateButtons();
    PostMessage(kMsgFailed);
    return false;
  }
  std::copy(params_.begin(), params_.end(), npar.bytes + NparOffsets::kWorkParams);
  // With no units known, old rows must go, or AddRow would take a newly reported address for a
  // duplicate.
  if (delegates_ == 0 && chairmen_ == 0 && third_ == 0 && list_) list_->RemoveAll();
  const uint8_t old = npar.bytes[NparOffsets::kWorkMode];
  SetMode(kModeAddressing);
  // The byte is set before this message goes out because handlers read it, as HandleCustomMessage
  // does here. The last argument holds the old mode in the low byte and the new one above it: from
  // 5 to 8 gives 0x0805.
  frame->PostToMain(UM_WORK_MODE, reinterpret_cast<uintptr_t>(this),
                    intptr_t(old | (kModeAddressing << 8)));
  UpdateButtons();
  return true;
}

// Runs on the monitor's thread and touches no control; it only posts messages and raises the
// counts. A poll that fails or makes no sense is dropped, and the next round asks again.
void CConfigAddr::Monitor() {
  IMainFrame* frame = GetMainFrame();
  const std::atomic<bool>& running = monitor_.RunningFlag();
  while (running && inMode8_) {
    Pause(running, g_monitorMs);
    // Either flag may have fallen during the pause, and then no further command should go out.
    if (!running || !inMode8_) break;
    uint8_t cmd[zelproto::kMaxFrameBytes];
    uint8_t reply[zelproto::kParseBufferBytes] = {};
    const int len = zelcmd::BuildReadUnitCounts(cmd);
    const int got = frame->SendChecked(cmd, len, reply, -1);
    zelcmd::UnitCounts counts;
    // reply[0] carries the frame's length, so a reply of another kind is turned away before it is
    // decoded.
    if (got == 0 || reply[0] != kReplyCountsLen || !zelcmd::DecodeUnitCounts(reply, got, &counts))
      continue;
    // A count below what is shown is not the central unit's latest word: the reply is ignored.
    if (counts.delegates < delegates_ || counts.chairmen < chairmen_ || counts.third < third_)
      continue;
    // Limited before the comparison, so no row is posted for an address beyond the range. The test
    // above uses the raw counts, and one lower count among the three discards the whole reply.
    const int delegates = std::min<int>(counts.delegates, kMaxDelegates);
    const int chairmen = std::min<int>(counts.chairmen, kMaxChairmen);
    if (delegates > delegates_) {
      Pause(running, kRowPauseMs);
      // With 30 known and 32 reported, addresses 31 and 32 are posted. The count is then raised to
      // 32, so the same reply next time adds nothing.
      for (int a = delegates_ + 1; a <= delegates; ++a) PostMessage(kMsgAddRow, uintptr_t(a));
      delegates_ = delegates;
    }
    if (chairmen > chairmen_) {
      Pause(running, kRowPauseMs);
      for (int m = chairmen_ + 1; m <= chairmen; ++m)
        PostMessage(kMsgAddRow, uintptr_t(kFirstChairman - 1 + m));
      chairmen_ = chairmen;
    }
    // These units get no row; their count is only kept for End to store.
    third_ = counts.third;
  }
}

// Closes the run in a fixed order: idle mode, store the counts, closing mode, wait and read, then
// meeting mode. Returns 0 when the state block was read, 1 when the end was not reported in time,
// 2 when the read failed, and -1 when the main frame is absent or one of the first three commands
// failed.
int CConfigAddr::End() {
  IMainFrame* frame = GetMainFrame();
  if (!frame) return -1;
  running_ = false;
  inMode8_ = false;
  // Comes before the counts are read, since the monitor is what raises them.
  StopMonitor();
  params_.fill(0);
  _tagNpar& npar = frame->Npar();
  std::fill_n(npar.bytes + NparOffsets::kWorkParams, 8, uint8_t(0));
  // The counts this run saw, also those whose rows are still on their way.
  _tagCenterPar& c = frame->Par().center;
  c.SetU16(CenterParOffsets::kDelegateCount, uint16_t(delegates_.load()));
  c.SetU8(CenterParOffsets::kChairmanCount, uint8_t(chairmen_.load()));
  c.SetU8(CenterParOffsets::kThirdUnitCount, uint8_t(third_.load()));
  UpdateButtons();

  const auto fail = [this] {
    PostMessage(kMsgFailed);
    UpdateButtons();
    return -1;
  };
  if (!SendWorkMode(kModeIdle, params_.data())) return fail();
  const uint8_t old = npar.bytes[NparOffsets::kWorkMode];
  SetMode(kModeIdle);
  frame->PostToMain(UM_WORK_MODE, reinterpret_cast<uintptr_t>(this),
                    intptr_t(old | (kModeIdle << 8)));
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildStoreUnitCounts(cmd, uint16_t(delegates_.load()),
                                               uint8_t(chairmen_.load()), uint8_t(third_.load()));
  if (len == 0 || frame->SendChecked(cmd, len, nullptr, -1) == 0) return fail();
  // SetMode is not called for the closing mode, so the program goes on seeing idle while the
  // central unit finishes.
  if (!SendWorkMode(kModeAddressClosing, params_.data())) return fail();

  // The worker fills a scratch copy; the program's table changes only after a complete read.
  auto state = std::make_unique<uint8_t[]>(kStateBytesRead);
  // Starts as a failure, so only a worker that reports 0 lets the state be taken over.
  int result = 1;
  // The worker uses state and result by reference, so both must outlive it; they are read right
  // after Run returns.
  CWaitDlg::Run(this, [this, &state, &result](CWaitDlg& wait) {
    result = EndWorker(wait, state.get());
    return result;
  });
  if (result == 0) std::copy_n(state.get(), kStateBytesRead, npar.bytes);
  // Done after a failure as well: the counts were already written above, and the rows have to
  // match them.
  FillRows();
  frame->PostToMain(UM_UNITS_CHANGED, 0, 0);
  if (result == 0) {
    params_[0] = 1;
    if (SendWorkMode(kModeMeetingTracking, params_.data())) {
      std::copy(params_.begin(), params_.end(), npar.bytes + NparOffsets::kWorkParams);
      SetMode(kModeMeetingTracking);
      // The old mode is given as kModeIdle, the last one this method announced, which makes the
      // value 0x0600.
      frame->PostToMain(UM_WORK_MODE, reinterpret_cast<uintptr_t>(this),
                        intptr_t(kModeIdle | (kModeMeetingTracking << 8)));
    }
  } else {
    PostMessage(kMsgFailed);
  }
  UpdateButtons();
  return result;
}

// Works for the wait dialog in two stages, first polling for the end of addressing and then
// reading the state block. Progress runs on a scale of 200 and is shown as a percentage, so 199
// appears as 99. It writes only into the buffer it is given.
int CConfigAddr::EndWorker(CWaitDlg& wait, uint8_t* state) {
  IMainFrame* frame = GetMainFrame();
  int progress = 1;
  const auto show = [&wait, &progress] { wait.SetProgress(progress * 100 / kProgressScale); };
  show();
  bool finished = false;
  int waits = 0;
  while (waits < kEndWaits && !finished) {
    std::this_thread::sleep_for(std::chrono::milliseconds(g_endWaitMs.load()));
    ++waits;
    progress = waits + 1;
    show();
    // Only waits 5, 10, 15 and so on send a poll; the others just move the bar.
    if (waits % kPollEveryWait != 0) continue;
    uint8_t cmd[zelproto::kMaxFrameBytes];
    uint8_t reply[zelproto::kParseBufferBytes] = {};
    const int got = frame->SendChecked(cmd, zelcmd::BuildAddressEndPoll(cmd), reply, -1);
    bool done = false;
    // No answer, or one that cannot be decoded, counts as "not yet", and the waiting goes on.
    if (got > 0 && zelcmd::DecodeEndPoll(reply, got, &done) && done) finished = true;
  }
  if (!finished) return 1;
  const SendFn send = [frame](const uint8_t* f, int len, uint8_t* reply) {
    return frame->SendChecked(f, len, reply, -1);
  };
  // After 10 waits, 190 / 98 gives a step of 1. Past 102 waits the division gives 0, and the
  // minimum keeps the bar moving.
  const int step = std::max(1, (kProgressScale - waits) / 98);
  const bool read = ReadBlock(send, zelproto::kCmdReadStateBlock, 0, kStateBytesRead, state, [&] {
    progress = std::min(kProgressScale - 1, progress + step);
    show();
  });
  // The buffer may be partly filled here; End copies it only on 0.
  if (!read) return 2;
  progress = kProgressScale - 1;
  show();
  return 0;
}

bool CConfigAddr::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == kMsgAddRow) {
    const int a = int(wParam);
    if (a >= 1 && a <= kLastSeatAddress) {
      AddRow(a);
      // The program's copy follows what the central unit reported.
      _tagCenterPar& c = GetMainFrame()->Par().center;
      // Taking the larger value keeps a late message from lowering the count: if End has stored 32
      // and the row for 31 arrives afterwards, 32 stays. The chairman branch turns the address
      // back into a number, so kFirstChairman counts as 1.
      if (a < kFirstChairman)
        c.SetU16(CenterParOffsets::kDelegateCount,
                 uint16_t(std::max<int>(a, c.U16(CenterParOffsets::kDelegateCount))));
      else
        c.SetU8(
            CenterParOffsets::kChairmanCount,
            uint8_t(std::max<int>(a - kFirstChairman + 1, c.U8(CenterParOffsets::kChairmanCount))));
      UpdateButtons();
    }
    return true;
  }
  // Start and End post this message instead of opening the box themselves, so they can finish
  // their own work first.
  if (message == kMsgFailed) {
    ShowMessage(this, QString::fromLatin1(msgkey::kExecFail), QString::fromLatin1(msgkey::kTips),
                MsgButtons::Ok, MsgIcon::Error);
    return true;
  }
  // The message Start posts arrives here with the byte already at kModeAddressing and changes
  // nothing. For another mode only the polling ends; running_ stays set, so the End button remains
  // available.
  if (message == UM_WORK_MODE) {
    // Another window changed the mode: the monitor has nothing more to watch.
    if (GetMainFrame() && GetMainFrame()->Npar().bytes[NparOffsets::kWorkMode] != kModeAddressing)
      inMode8_ = false;
    return true;
  }
  return CWorkWindow::HandleCustomMessage(message, wParam, lParam);
}
