#pragma once
// The control API's methods and the state it reports, on the user-interface thread. Every method
// goes through the operator's windows (the same checks, messages and commands as their buttons);
// the windows' message boxes are answered for the caller (CApiDialogs).
#include <QJsonObject>
#include <QString>

#include "api/ApiProtocol.h"

class IApiHost;

class CApiBackend {
 public:
  // The kinds of pushed events, each with the full current value.
  enum class EventKind { Units = 0, SignIn, Vote, WorkMode, Link, Count };
  static constexpr int kEventKinds = int(EventKind::Count);
  static QString EventName(EventKind kind);

  struct Outcome {
    bool ok = false;
    QJsonObject result;
    api::Error error;
  };

  explicit CApiBackend(IApiHost& host);

  static bool IsKnownMethod(const QString& method);
  // What a read-only token may call.
  static bool IsReadOnlyMethod(const QString& method);

  Outcome Call(const QString& method, const QJsonObject& params);

  QJsonObject State();
  QJsonObject EventData(EventKind kind);

  // The engine's link-health notice (wParam: 0 connected, 1 lost, 2 reconnecting, 3 simulation).
  void SetLinkHealth(int state) { linkHealth_ = state; }

 private:
  QJsonObject Units();
  QJsonObject SignIn();
  QJsonObject Vote();
  QJsonObject WorkMode();
  QJsonObject Link();

  Outcome Microphone(const QJsonObject& p);
  Outcome Speaking(const QJsonObject& p);
  Outcome CloseAll(const QJsonObject& p);
  Outcome SignInStart(const QJsonObject& p, bool start);
  Outcome VoteStart(const QJsonObject& p, bool start);
  Outcome ProjectionShow(const QJsonObject& p);
  Outcome DiscussionSet(const QJsonObject& p);
  bool HasSignInAndVoting();

  IApiHost& host_;
  int linkHealth_ = -1;  // none reported yet
};
