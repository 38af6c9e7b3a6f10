#pragma once
// The logo window shown while the connection thread connects: an animated message (LogoInfo
// with 1..6 dots, every second), the progress bar (LogoProg, 0..399) and the animation host.
// It ends with the connection result, or with 1 when its time limit (15 s) runs out.
// Escape is swallowed; the close command ends it with 1.
#include <mutex>
#include <optional>

#include "app/CConnectProcedure.h"
#include "app/CWinImpComm.h"

class CLabelUI;
class CProgressUI;

class CLogoDlg : public CWinImpComm, public ILogoProgress {
  Q_OBJECT
 public:
  static constexpr int kTimedOut = 1;
  static constexpr int kDotTimer = 1;
  static constexpr int kLimitTimer = 2;
  static constexpr int kDefaultLimitMs = 15000;

  // skinFile empty: "logo.xml". deleteSelf: delete the object after the final message.
  explicit CLogoDlg(const QString& skinFile = {}, bool deleteSelf = false);
  QString GetWindowClassName() const override { return QStringLiteral("TXLogin"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // The time limit (set before the window is created; tests shorten it).
  static void SetTimeLimitMs(int ms);
  static int TimeLimitMs();

  // ILogoProgress, from any thread.
  void SetProgress(int value) override;
  void Finish(int result) override;

  int Progress() const;
  int DotCount() const { return dots_ + 1; }
  QString InfoText() const;

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;
  void OnTimer(TNotifyUI& msg);

 protected:
  void OnSysCommand(SysCommand cmd) override;
  bool ResponseDefaultKeyEvent(int key) override;
  void OnFinalMessage() override;

 private:
  void OnInit();

  bool deleteSelf_;
  QString baseText_;
  int dots_ = 0;
};
