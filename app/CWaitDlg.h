#pragma once
// The small borderless wait window of long device operations: an animated message (LogoInfo),
// a progress bar (LogoProg), a caption band that drags it. A worker thread reports progress and
// finally its result; closebtn ends it with 0, loginBtn with 1.
#include "toolkit/CSkinWindow.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

class CLabelUI;
class CProgressUI;

class CWaitDlg : public CSkinWindow {
  Q_OBJECT
 public:
  explicit CWaitDlg(const QString& skinFile = {});  // "logo.xml" when empty
  ~CWaitDlg() override;
  QString GetWindowClassName() const override { return QStringLiteral("UIWaitDlg"); }

  // Any thread: sets LogoProg when the skin has it.
  void SetProgress(int value);
  // Any thread: the worker's result. It ends the modal run; a result that comes before the
  // window exists or is shown is kept and ends the run as soon as the window is shown.
  void Finish(int result);

  // The caller's pattern in one call: give the window the owner's resources, start `work` on a
  // worker thread, show the window centred over the owner as a modal popup, wait for the worker
  // and return its result (or the button's result when the operator closed the window first;
  // the worker is still waited for).
  static int Run(CSkinWindow* owner, const std::function<int(CWaitDlg&)>& work,
                 const QString& skinFile = QStringLiteral("wait.xml"));

  // Set when the operator ended the window with a button (the worker may stop early).
  bool IsCancelled() const { return cancelled_.load(); }

  int DotCount() const { return dots_ + 1; }
  QString BaseText() const { return baseText_; }

  void Notify(TNotifyUI& msg) override;

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  bool ResponseDefaultKeyEvent(int key) override;
  void showEvent(QShowEvent* e) override;
  void OnSysCommand(SysCommand cmd) override;
  void OnFinalMessage() override;

 private:
  void OnInit();
  void Tick();

  CLabelUI* info_ = nullptr;
  CProgressUI* progress_ = nullptr;
  QString baseText_;
  int dots_ = 0;
  std::mutex mutex_;
  std::optional<int> pending_;
  std::atomic<bool> cancelled_{false};
  bool inited_ = false;
};
