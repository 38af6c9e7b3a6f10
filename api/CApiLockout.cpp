/*
 * Keeps a sliding window of wrong-token times and a lockout end for each address. Wrong writes
 * both, while WaitMs only reads them, so both need times from the same clock.
 */
#include "api/CApiLockout.h"

qint64 CApiLockout::WaitMs(const QString& address, qint64 nowMs) const {
  const auto it = entries_.constFind(address);
  if (it == entries_.constEnd() || it->lockedUntil <= nowMs) return 0;
  return it->lockedUntil - nowMs;
}

bool CApiLockout::Wrong(const QString& address, qint64 nowMs) {
  // Runs before the insertion below, so the map stays within kMaxAddresses and the new address
  // cannot itself be evicted.
  if (!entries_.contains(address) && entries_.size() >= kMaxAddresses) Forget(nowMs);
  Entry& e = entries_[address];
  e.lastSeen = nowMs;
  while (!e.wrongAt.empty() && e.wrongAt.front() <= nowMs - kWindowMs) e.wrongAt.pop_front();
  e.wrongAt.push_back(nowMs);
  // Ten wrong tokens at 0, 1000, ... 9000 ms lock the address until 69000.
  if (int(e.wrongAt.size()) < kMaxWrong) return false;
  e.wrongAt.clear();  // the wait starts a new count
  e.lockedUntil = nowMs + kLockMs;
  return true;
}

void CApiLockout::Forget(qint64 nowMs) {
  // First whatever no longer counts, then the address seen longest ago.
  for (auto it = entries_.begin(); it != entries_.end();) {
    const bool idle = it->lockedUntil <= nowMs &&
                      (it->wrongAt.empty() || it->wrongAt.back() <= nowMs - kWindowMs);
    it = idle ? entries_.erase(it) : std::next(it);
  }
  if (entries_.size() < kMaxAddresses) return;
  // A locked-out address is kept while any other can go.
  auto oldest = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    const bool locked = it->lockedUntil > nowMs;
    // Unlocked beats locked, then the smaller lastSeen wins; if all are locked, one still goes.
    if (oldest == entries_.end() || (oldest->lockedUntil > nowMs && !locked) ||
        ((oldest->lockedUntil > nowMs) == locked && it->lastSeen < oldest->lastSeen))
      oldest = it;
  }
  entries_.erase(oldest);
}
