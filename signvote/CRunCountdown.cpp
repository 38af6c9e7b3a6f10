/*
 * Counts a run down in seconds on the label's one-second timer: Start sets the time and the end
 * callback, OnTimer passes the label's own ticks to Tick, and Tick runs the callback at 0.
 */
#include "signvote/CRunCountdown.h"

#include "signvote/SignVoteLink.h"
#include "toolkit/CControlUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/TNotifyUI.h"

void CRunCountdown::Attach(CLabelUI* label, CControlUI* panel) {
  label_ = label;
  panel_ = panel;
  if (label_) label_->SetVisible(false);
}

void CRunCountdown::Start(int minutes, std::function<void()> onEnd) {
  // The first second is taken off at once: 5 minutes give 299, shown as 04:59. Expects at least 1
  // minute.
  remaining_ = minutes * 60 - 1;
  onEnd_ = std::move(onEnd);
  if (label_ == nullptr) return;
  label_->SetText(QStringLiteral("%1:59").arg(minutes - 1, 2, 10, QLatin1Char('0')));
  Show(true);
  label_->SetTimer(kTimerId, 1000);
}

void CRunCountdown::Stop() {
  if (label_ == nullptr) return;
  label_->KillTimer(kTimerId);
  Show(false);
}

void CRunCountdown::Hide() {
  if (label_) label_->SetVisible(false);
}

void CRunCountdown::Tick() {
  // Ticks after 0 do nothing, so the end cannot run twice.
  if (remaining_ <= 0) return;
  --remaining_;
  if (label_) label_->SetText(signvote::CountdownText(remaining_));
  if (remaining_ == 0 && onEnd_) onEnd_();
}

bool CRunCountdown::OnTimer(const TNotifyUI& msg) {
  if (msg.pSender == nullptr || msg.pSender != label_ || msg.wParam != uintptr_t(kTimerId))
    return false;
  Tick();
  return true;
}

void CRunCountdown::Show(bool visible) {
  label_->SetVisible(visible);
  if (panel_) panel_->SetVisible(visible);
}
