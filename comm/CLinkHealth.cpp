/*
 * Judges the link purely from the times and outcomes passed in, reading no clock itself, so
 * callers must use one time base throughout. Evidence of failure gathers in two counters and the
 * time of the first unanswered attempt, and a valid reply wipes it all. That reply lifts Lost only
 * to Reconnecting; apart from Reset, ReconnectDone alone restores Connected.
 */
#include "comm/CLinkHealth.h"

bool CLinkHealth::Become(LinkState state, int64_t nowMs) {
  if (state == state_) return false;
  // A failed new login keeps the earlier time, so the outage counts from its start.
  if (state == LinkState::Lost && state_ != LinkState::Reconnecting) lostSinceMs_ = nowMs;
  state_ = state;
  return true;
}

bool CLinkHealth::ValidReply(int64_t nowMs) {
  failedRequests_ = 0;
  failedAttempts_ = 0;
  lastValidMs_ = nowMs;
  asked_ = false;
  if (state_ == LinkState::Lost) return Become(LinkState::Reconnecting, nowMs);
  return false;
}

void CLinkHealth::Asked(int64_t nowMs) {
  // Retries must not move the start, or each would put off the two-second limit.
  if (asked_) return;
  asked_ = true;
  askedSinceMs_ = nowMs;
}

bool CLinkHealth::StillUnanswered(int64_t nowMs) {
  if (state_ != LinkState::Connected || !asked_) return false;
  // Last reply at 1000, asked at 2500: lost at 5000, when the silence reaches 4000.
  if (nowMs - askedSinceMs_ >= kUnansweredForLossMs && nowMs - lastValidMs_ >= kSilenceForLossMs)
    return Become(LinkState::Lost, nowMs);
  return false;
}

bool CLinkHealth::AttemptTimedOut(int64_t nowMs) {
  if (state_ == LinkState::Simulation) return false;
  ++failedAttempts_;
  // A unit that went silent is seen before the status poll's three attempts are over.
  if (state_ == LinkState::Connected && failedAttempts_ >= kFailuresForLoss &&
      nowMs - lastValidMs_ >= kSilenceForLossMs) {
    return Become(LinkState::Lost, nowMs);
  }
  return false;
}

bool CLinkHealth::RequestFailed(int64_t nowMs) {
  if (state_ == LinkState::Simulation) return false;
  ++failedRequests_;
  if (state_ == LinkState::Reconnecting) return Become(LinkState::Lost, nowMs);
  if (state_ == LinkState::Connected && failedRequests_ >= kFailuresForLoss) {
    return Become(LinkState::Lost, nowMs);
  }
  return false;
}

bool CLinkHealth::ReconnectDone(bool ok) {
  if (state_ != LinkState::Reconnecting) return false;
  failedRequests_ = failedAttempts_ = 0;
  asked_ = false;
  return Become(ok ? LinkState::Connected : LinkState::Lost, lostSinceMs_);
}

bool CLinkHealth::Reset(LinkState state, int64_t nowMs) {
  failedRequests_ = failedAttempts_ = 0;
  asked_ = false;
  lastValidMs_ = nowMs;
  const bool changed = state != state_;
  state_ = state;
  if (state == LinkState::Lost) lostSinceMs_ = nowMs;
  return changed;
}

bool CLinkHealth::PollRefused(int64_t nowMs) {
  lastValidMs_ = nowMs;
  asked_ = false;
  failedRequests_ = failedAttempts_ = 0;
  if (state_ != LinkState::Connected) return false;
  // Set here because Become stamps the time only on entering Lost, and not from Reconnecting.
  lostSinceMs_ = nowMs;
  return Become(LinkState::Reconnecting, nowMs);
}
