#pragma once
// The meeting's live state without widgets: the jobs on the link, the discussion, the sign-in
// run and the vote run. The main window owns one; every window, the event pump, the projection
// and the remote-control API use it, so closing a window stops nothing and a reopened one shows
// the live state.
#include <QObject>
#include <QString>
#include <functional>
#include <set>

#include "session/CDiscussion.h"
#include "session/CJobQueue.h"
#include "session/CSignInRun.h"
#include "session/CVoteRun.h"

class IMainFrame;

class CLiveSession : public QObject {
  Q_OBJECT
 public:
  explicit CLiveSession(IMainFrame& frame);
  ~CLiveSession() override;

  CJobQueue& Jobs() { return jobs_; }
  CSignInRun& SignIn() { return signIn_; }
  CVoteRun& Vote() { return vote_; }
  CDiscussion& Discussion() { return discussion_; }

  // Posts an operator action: work sends its frames on the link's worker (through
  // IMainFrame::SendChecked, never touching the settings blocks), done runs on this thread with
  // the outcome. The action's name is what a failure tells the operator (none: nothing is
  // said). Returns false when the outcome is known already and is a failure (an inline queue),
  // else true.
  bool Run(const QString& action, std::function<bool()> work, CJobQueue::Done done = {});
  // A single frame as an operator action (close all, a volume): the reply is checked.
  bool Send(const QString& action, const uint8_t* frame, int len, CJobQueue::Done done = {});
  // The same for a unit's own command (its microphone): while it is on its way the unit is
  // pending, and a second one for the same unit is not sent (false then).
  bool SendForUnit(int address, const QString& action, const uint8_t* frame, int len,
                   CJobQueue::Done done = {});
  bool UnitPending(int address) const { return pendingUnits_.count(address) != 0; }
  // Ends the jobs before the link closes (at shutdown): queued ones are dropped.
  void Stop() { jobs_.Stop(); }

 Q_SIGNALS:
  // An operator action failed: the text names it ("Unit 12's microphone: the central unit
  // did not answer").
  void ActionFailed(const QString& text);
  // A unit's command went out or came back.
  void UnitPendingChanged(int address, bool pending);

 private:
  IMainFrame& frame_;
  CJobQueue jobs_;
  CSignInRun signIn_;
  CVoteRun vote_;
  CDiscussion discussion_{frame_, *this};
  std::set<int> pendingUnits_;
};
