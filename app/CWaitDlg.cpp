#include "app/CWaitDlg.h"

#include "toolkit/CLabelUI.h"
#include "toolkit/CSliderUI.h"

#include <QPointer>
#include <thread>

namespace {
// The wait window's own messages (private to it, far from the shared numbers).
constexpr uint32_t kMsgProgress = 0x7A01;
constexpr uint32_t kMsgFinish = 0x7A02;
}  // namespace

CWaitDlg::CWaitDlg(const QString& skinFile) {
  SetSkinFile(skinFile.isEmpty() ? QStringLiteral("logo.xml") : skinFile);
}

CWaitDlg::~CWaitDlg() = default;

void CWaitDlg::SetProgress(int value) { PostMessage(kMsgProgress, uintptr_t(value), 0); }

void CWaitDlg::Finish(int result) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = result;
  }
  PostMessage(kMsgFinish, 0, intptr_t(result));
}

void CWaitDlg::OnInit() {
  if (inited_ || !IsCreated()) return;
  inited_ = true;
  info_ = FindControl<CLabelUI>(QStringLiteral("LogoInfo"));
  progress_ = FindControl<CProgressUI>(QStringLiteral("LogoProg"));
  if (info_) {
    baseText_ = info_->GetText();
    info_->SetTimer(1, 1000);
  }
}

void CWaitDlg::Tick() {
  dots_ = (dots_ + 1) % 6;  // 1, 2, 3, 4, 5, 0, 1, ...
  if (info_) info_->SetText(baseText_ + QString(dots_ + 1, QLatin1Char('.')));
}

void CWaitDlg::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) {
    OnInit();
  } else if (msg.sType == QLatin1String("timer")) {
    if (msg.pSender && msg.pSender == info_ && msg.wParam == 1) Tick();
  } else if (msg.sType == QLatin1String("click")) {
    if (msg.sSenderName == QLatin1String("closebtn")) {
      cancelled_ = true;
      Close(0);
    } else if (msg.sSenderName == QLatin1String("loginBtn")) {
      cancelled_ = true;
      Close(1);
    }
  }
}

bool CWaitDlg::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == kMsgProgress) {
    if (!inited_) OnInit();
    if (progress_) progress_->SetValue(int(wParam));
    return true;
  }
  if (message == kMsgFinish) {
    // Only a shown window ends; otherwise showEvent ends it with the kept result.
    if (IsCreated() && isVisible()) Close(int(lParam));
    return true;
  }
  return false;
}

void CWaitDlg::showEvent(QShowEvent* e) {
  CSkinWindow::showEvent(e);
  OnInit();
  std::optional<int> result;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    result = pending_;
  }
  if (result) {
    QPointer<CWaitDlg> self(this);
    const int code = *result;
    QMetaObject::invokeMethod(
        this,
        [self, code] {
          if (self) self->Close(code);
        },
        Qt::QueuedConnection);
  }
}

bool CWaitDlg::ResponseDefaultKeyEvent(int key) {
  // Neither Escape nor Enter ends a running operation.
  return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

void CWaitDlg::OnSysCommand(SysCommand cmd) {
  if (cmd == SysCommand::Close) {
    cancelled_ = true;
    Close(0);
    return;
  }
  CSkinWindow::OnSysCommand(cmd);
}

void CWaitDlg::OnFinalMessage() {
  // The object itself stays: a worker may still report progress to it (Run deletes it after
  // the worker has ended).
  if (info_) info_->KillTimer(1);
}

int CWaitDlg::Run(CSkinWindow* owner, const std::function<int(CWaitDlg&)>& work,
                  const QString& skinFile) {
  auto* dlg = new CWaitDlg(skinFile);
  if (owner) dlg->SetParentResource(owner->GetResource());
  // The worker starts first, as callers always did; an early result is kept until shown.
  std::thread worker([dlg, &work] { dlg->Finish(work(*dlg)); });
  int code = -1;
  if (dlg->Create(owner, QString(), WindowKind::Popup)) {
    dlg->CenterWindow();
    code = dlg->ShowModal();
  }
  worker.join();
  delete dlg;
  return code;
}
