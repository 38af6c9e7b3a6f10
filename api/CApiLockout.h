#pragma once
// Wrong tokens counted per client address, across its connections: after kMaxWrong within
// kWindowMs the address is locked out for kLockMs, whatever token it sends. A reconnecting
// guesser thus gets at most kMaxWrong guesses a minute instead of three per connection. Time
// is passed in (milliseconds of a monotonic clock) so that the rule can be checked without
// waiting.
#include <QHash>
#include <QString>
#include <deque>

class CApiLockout {
 public:
  static constexpr int kMaxWrong = 10;
  static constexpr qint64 kWindowMs = 60000;
  static constexpr qint64 kLockMs = 60000;
  // Addresses remembered at once; beyond, the least recently seen is forgotten (the memory an
  // attacker with many addresses can make this take stays bounded).
  static constexpr int kMaxAddresses = 4096;

  // Milliseconds the address still has to wait; 0 when it may try.
  qint64 WaitMs(const QString& address, qint64 nowMs) const;
  // Counts a wrong token; true when the address is locked out from now on.
  bool Wrong(const QString& address, qint64 nowMs);
  int Addresses() const { return int(entries_.size()); }

 private:
  struct Entry {
    std::deque<qint64> wrongAt;  // within the window, oldest first
    qint64 lockedUntil = 0;
    qint64 lastSeen = 0;
  };
  void Forget(qint64 nowMs);

  QHash<QString, Entry> entries_;
};
