#pragma once
// The control API's methods and the state it reports, on the user-interface thread. Every action
// is one of the live session's own operations, the same the operator's windows call (no window
// needs to exist; the API's "confirm" flag is its own rule). The meeting window gives the seat
// map the state reports and whose seats "allow all" covers.
#include <QJsonObject>
#include <QString>
#include <functional>

#include "api/ApiProtocol.h"

class IApiHost;

class CApiBackend {
 public:
  // The kinds of pushed events, each with the full current value.
  enum class EventKind { Units = 0, SignIn, Vote, WorkMode, Link, Speaking, Count };
  static constexpr int kEventKinds = int(EventKind::Count);
  static QString EventName(EventKind kind);

  struct Outcome {
    bool ok = false;
    QJsonObject result;
    api::Error error;
  };

  explicit CApiBackend(IApiHost& host);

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
  QJsonObject SpeakingData();
  qint64 ClockMs();
  QJsonObject Agenda();

  bool Microphone(const QJsonObject& p, const Reply& reply);
  bool Speaking(const QJsonObject& p, const Reply& reply);
  bool CloseAll(const QJsonObject& p, const Reply& reply);
  bool FloorNext(const Reply& reply);
  Outcome SpeakingLimitSet(const QJsonObject& p);
  // False when it answered at once (a refusal); true when the reply follows the job.
  bool SignInStart(const QJsonObject& p, bool start, const Reply& reply);
  bool VoteStart(const QJsonObject& p, bool start, const Reply& reply);
  Outcome ProjectionShow(const QJsonObject& p);
  // The minutes of a stored meeting as a PDF (base64), in the given or the program's language.
  Outcome Minutes(const QJsonObject& p);
  bool DiscussionSet(const QJsonObject& p, const Reply& reply);
  bool HasSignInAndVoting();

  IApiHost& host_;
  int linkHealth_ = -1;  // none reported yet
};
