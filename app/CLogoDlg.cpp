/*
 * Shows the progress of a connection that runs on another thread and ends with its result.
 * SetProgress and Finish only queue work to the window's own thread, where the controls may be
 * touched. Two timers started in OnInit drive the dots and the time limit. Whichever comes first,
 * Finish, the limit or the close command, closes the window.
 */
#include "app/CLogoDlg.h"

#include <QPointer>
#include <atomic>

#include "toolkit/CLabelUI.h"
#include "toolkit/CSliderUI.h"

namespace {
std::atomic<int> g_limitMs{CLogoDlg::kDefaultLimitMs};
}

ZEL_BEGIN_NOTIFY_MAP(CLogoDlg, CWinImpComm)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("timer", OnTimer)
ZEL_END_NOTIFY_MAP()

CLogoDlg::CLogoDlg(const QString& skinFile, bool deleteSelf)
    : CWinImpComm(skinFile.isEmpty() ? QStringLiteral("logo.xml") : skinFile),
      deleteSelf_(deleteSelf) {}

// Zero or a negative value restores the default of 15000 ms. The limit is read in OnInit, so a
// window already shown keeps its old one.
void CLogoDlg::SetTimeLimitMs(int ms) { g_limitMs = ms > 0 ? ms : kDefaultLimitMs; }
int CLogoDlg::TimeLimitMs() { return g_limitMs; }

void CLogoDlg::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) {
    OnInit();
    return;
  }
  CWinImpComm::Notify(msg);
}

void CLogoDlg::OnInit() {
  if (auto* info = FindControl<CLabelUI>(QStringLiteral("LogoInfo"))) {
    // Kept without dots, because each tick builds the text anew from it.
    baseText_ = info->GetText();
    info->SetTimer(kDotTimer, 1000);
  }
  if (auto* prog = FindControl<CProgressUI>(QStringLiteral("LogoProg"))) {
    prog->SetMinValue(0);
    prog->SetMaxValue(CConnectProcedure::kProgressLast);
    // The limit timer belongs to the progress bar, so a skin without LogoProg has no time limit.
    prog->SetTimer(kLimitTimer, TimeLimitMs());
  }
}

void CLogoDlg::OnTimer(TNotifyUI& msg) {
  if (msg.wParam == uintptr_t(kDotTimer)) {
    // dots_ runs 0..5 and one more dot is shown: the first tick gives 1 and two dots, 5 gives six,
    // then 0 gives one.
    dots_ = (dots_ + 1) % 6;  // 1, 2, 3, 4, 5, 0, ...
    if (auto* info = FindControl<CLabelUI>(QStringLiteral("LogoInfo")))
      info->SetText(baseText_ + QString(dots_ + 1, QLatin1Char('.')));
  } else if (msg.wParam == uintptr_t(kLimitTimer)) {
    Close(kTimedOut);
  }
}

void CLogoDlg::SetProgress(int value) {
  // The window may be gone before the queued call runs; the guarded pointer is then null and the
  // value is dropped.
  QPointer<CLogoDlg> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, value] {
        if (!self) return;
        if (auto* prog = self->FindControl<CProgressUI>(QStringLiteral("LogoProg")))
          prog->SetValue(value);
      },
      Qt::QueuedConnection);
}

// Queued like SetProgress, so progress sent earlier from the same thread is shown before the
// window closes.
void CLogoDlg::Finish(int result) {
  QPointer<CLogoDlg> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, result] {
        if (self) self->Close(result);
      },
      Qt::QueuedConnection);
}

int CLogoDlg::Progress() const {
  auto* prog = FindControl<CProgressUI>(QStringLiteral("LogoProg"));
  // -1 tells a missing bar from one standing at 0.
  return prog ? prog->GetValue() : -1;
}

QString CLogoDlg::InfoText() const {
  auto* info = FindControl<CLabelUI>(QStringLiteral("LogoInfo"));
  return info ? info->GetText() : QString();
}

void CLogoDlg::OnClick(TNotifyUI& msg) {
  if (msg.sSenderName == QLatin1String("closebtn")) return;  // the connection decides
  CWinImpComm::OnClick(msg);
}

void CLogoDlg::OnSysCommand(SysCommand cmd) {
  if (cmd == SysCommand::Close) {
    Close(kTimedOut);
    return;
  }
  CWinImpComm::OnSysCommand(cmd);
}

bool CLogoDlg::ResponseDefaultKeyEvent(int key) {
  if (key == Qt::Key_Escape) return true;  // swallowed: the connection is under way
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void CLogoDlg::OnFinalMessage() {
  // Deletion waits for the event loop, as this object's own code is still running here.
  if (deleteSelf_) deleteLater();
}
