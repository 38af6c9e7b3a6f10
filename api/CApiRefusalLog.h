#pragma once
// What the control API's port refused and from which address (a token is never kept), for the
// settings page and the program's log. The same refusal repeated by the same address counts up
// on one entry, so a flood leaves a few lines rather than thousands.
#include <QDateTime>
#include <QString>
#include <deque>

class CApiRefusalLog {
 public:
  static constexpr int kKeep = 50;

  enum class Reason {
    WrongToken,      // authenticate with a token that matches neither
    LockedOut,       // the address had too many wrong tokens lately
    Origin,          // a WebSocket upgrade from a web page of another origin
    TooLarge,        // a request's head or body over the limit
    TimedOut,        // a request not received, or a connection not authenticated, in time
    Crowded,         // closed to make room: too many unauthenticated connections
    TooManyClients,  // every slot for authenticated clients taken
  };

  struct Entry {
    QDateTime last;
    QString address;
    Reason reason = Reason::WrongToken;
    int count = 1;
  };

  void Add(const QString& address, Reason reason);
  // Newest first.
  const std::deque<Entry>& Entries() const { return entries_; }
  // The settings page's text key of a reason (api_refused_*).
  static const char* TextKey(Reason reason);
  // The program log's English words for it.
  static const char* Name(Reason reason);

 private:
  std::deque<Entry> entries_;
};
