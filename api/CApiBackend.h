#pragma once
// The control API's methods and the state it reports, on the user-interface thread. Sign-in,
// votes, microphones, speaking rights and close-all go to the live session directly (no window
// needs to exist; the API's "confirm" flag is its own rule); allowing every unit and the
// discussion settings still go through the meeting window (the same checks and commands as its
// controls), whose message boxes are answered for the caller (CApiDialogs).
#include <QJsonObject>
#include <QString>
#include <functional>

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

  using Reply = std::function<void(const Outcome&)>;
  // Answers through reply: at once, or (sign-in and vote start and stop) once the central unit
  // took the command.
  void Call(const QString& method, const QJsonObject& params, Reply reply);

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

  bool Microphone(const QJsonObject& p, const Reply& reply);
  bool Speaking(const QJsonObject& p, const Reply& reply);
  bool CloseAll(const QJsonObject& p, const Reply& reply);
  // False when it answered at once (a refusal); true when the reply follows the job.
  bool SignInStart(const QJsonObject& p, bool start, const Reply& reply);
  bool VoteStart(const QJsonObject& p, bool start, const Reply& reply);
  Outcome ProjectionShow(const QJsonObject& p);
  Outcome DiscussionSet(const QJsonObject& p);
  bool HasSignInAndVoting();

  IApiHost& host_;
  int linkHealth_ = -1;  // none reported yet
};
