/*
 * Turns operator actions into jobs: a unit's command is sent as a single checked frame, and a
 * frame is posted as any other work. The failure of a named action becomes a status text on the
 * way back. The set of pending units changes before the post and again in its completion.
 */
#include "session/CLiveSession.h"

#include <array>
#include <memory>

#include "app/IMainFrame.h"
#include "comm/Protocol.h"

CLiveSession::CLiveSession(IMainFrame& frame)
    : frame_(frame), signIn_(frame, jobs_), vote_(frame, jobs_) {
  // A run's end that failed for good is said in the status line too, not in a box to answer:
  // the countdown shows it beside the End button.
  for (CRunBase* run : {static_cast<CRunBase*>(&signIn_), static_cast<CRunBase*>(&vote_)})
    connect(run, &CRunBase::Failed, this,
            [this](const QString& key) { Q_EMIT ActionFailed(frame_.GetText(key)); });
}

// The worker is joined before any member goes: a start job holds a reference into the sign-in run,
// which is destroyed before the queue.
CLiveSession::~CLiveSession() { jobs_.Stop(); }

bool CLiveSession::Run(const QString& action, std::function<bool()> work, CJobQueue::Done done) {
  auto outcome = std::make_shared<int>(-1);
  jobs_.Post(action, std::move(work), [this, action, outcome, done = std::move(done)](bool ok) {
    *outcome = ok ? 1 : 0;
    if (!ok && !action.isEmpty())
      Q_EMIT ActionFailed(frame_.GetText(QStringLiteral("session_txt_no_answer")).arg(action));
    if (done) done(ok);
  });
  // Still -1 while the job is queued, which counts as true; only an inline failure gives 0 here.
  return *outcome != 0;
}

bool CLiveSession::Send(const QString& action, const uint8_t* frame, int len,
                        CJobQueue::Done done) {
  if (frame == nullptr || len <= 0 || len > zelproto::kMaxFrameBytes) {
    if (done) done(false);
    return false;
  }
  // Copied by value, as the job may run after the caller's buffer is gone.
  std::array<uint8_t, zelproto::kMaxFrameBytes> bytes{};
  std::copy(frame, frame + len, bytes.begin());
  IMainFrame& link = frame_;
  return Run(
      action, [&link, bytes, len] { return link.SendChecked(bytes.data(), len) > 0; },
      std::move(done));
}

bool CLiveSession::SendForUnit(int address, const QString& action, const uint8_t* frame, int len,
                               CJobQueue::Done done) {
  if (UnitPending(address)) return false;
  // Marked before sending, as an inline queue clears the mark inside Send.
  pendingUnits_.insert(address);
  Q_EMIT UnitPendingChanged(address, true);
  return Send(action, frame, len, [this, address, done = std::move(done)](bool ok) {
    pendingUnits_.erase(address);
    Q_EMIT UnitPendingChanged(address, false);
    if (done) done(ok);
  });
}
