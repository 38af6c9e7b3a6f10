/*
 * Turns refusals into a short in-memory history and log lines. Add either counts up the front
 * entry or pushes a new one, and only a new one is logged, worded by Name.
 */
#include "api/CApiRefusalLog.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcApiRefusal, "zel.api")

const char* CApiRefusalLog::TextKey(Reason reason) {
  switch (reason) {
    case Reason::WrongToken:
      return "api_refused_token";
    case Reason::LockedOut:
      return "api_refused_locked";
    case Reason::Origin:
      return "api_refused_origin";
    case Reason::TooLarge:
      return "api_refused_large";
    case Reason::TimedOut:
      return "api_refused_time";
    case Reason::Crowded:
      return "api_refused_crowded";
    case Reason::TooManyClients:
      return "api_refused_full";
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return "api_refused_token";
}

const char* CApiRefusalLog::Name(Reason reason) {
  switch (reason) {
    case Reason::WrongToken:
      return "wrong token";
    case Reason::LockedOut:
      return "address locked out after too many wrong tokens";
    case Reason::Origin:
      return "WebSocket from another origin";
    case Reason::TooLarge:
      return "request too large";
    case Reason::TimedOut:
      return "not received or authenticated in time";
    case Reason::Crowded:
      return "too many unauthenticated connections";
    case Reason::TooManyClients:
      return "too many clients";
  }
  return "refused";
}

void CApiRefusalLog::Add(const QString& address, Reason reason) {
  const QDateTime now = QDateTime::currentDateTime();
  // Only the newest entry is compared, so refusals alternating between two addresses, A, B, A,
  // make three entries with count 1 each.
  if (!entries_.empty() && entries_.front().address == address &&
      entries_.front().reason == reason) {
    ++entries_.front().count;
    entries_.front().last = now;
    return;
  }
  // The temporary Latin-1 bytes live until the end of this statement, long enough for the
  // formatting.
  qCInfo(lcApiRefusal, "API: refused (%s) from %s", Name(reason), address.toLatin1().constData());
  entries_.push_front({now, address, reason, 1});
  // One entry is added per call, so dropping one restores the limit.
  if (int(entries_.size()) > kKeep) entries_.pop_back();
}
