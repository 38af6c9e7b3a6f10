#include "session/CRunBase.h"

#include <memory>

#include "session/CJobQueue.h"
#include "session/SignVoteLink.h"

CRunBase::CRunBase(IMainFrame& frame, CJobQueue& jobs)
    : frame_(frame), jobs_(jobs), projectTimer_(new QTimer(this)) {
  clock_.SetOnChange([this] { Q_EMIT Changed(); });
  projectTimer_->setSingleShot(true);
  projectTimer_->setInterval(0);
  connect(projectTimer_, &QTimer::timeout, this, [this] { ProjectLive(); });
}

void CRunBase::ProjectSoon() {
  if (!projectTimer_->isActive()) projectTimer_->start();
}

bool CRunBase::PostStart(const QString& name, std::function<bool()> work,
                         std::function<void()> finish, Done done) {
  // -1 while the job is on its way; an inline queue has the outcome before Post returns.
  auto outcome = std::make_shared<int>(-1);
  startPending_ = true;
  endFailed_ = false;
  Q_EMIT Changed();
  jobs_.Post(name, std::move(work),
             [this, outcome, finish = std::move(finish), done = std::move(done)](bool ok) {
               startPending_ = false;
               *outcome = ok ? 1 : 0;
               if (ok && finish) finish();
               if (done) done(ok);
               Q_EMIT Changed();
             });
  return *outcome != 0;
}

bool CRunBase::PostEnd(const QString& name, EndCause cause, std::function<void()> finish,
                       Done done) {
  // One end at a time: a second request (the last entry and the countdown together) is the
  // same end.
  if (endPending_) return true;
  endFailed_ = false;
  auto outcome = std::make_shared<int>(-1);
  SendEnd(name, cause, std::move(finish), std::move(done), 0, outcome);
  return *outcome != 0;
}

void CRunBase::SendEnd(const QString& name, EndCause cause, std::function<void()> finish, Done done,
                       int attempt, std::shared_ptr<int> outcome) {
  endPending_ = true;
  Q_EMIT Changed();
  jobs_.Post(
      name, [&frame = frame_] { return signvote::SendIdleMode(frame); },
      [this, name, cause, finish = std::move(finish), done = std::move(done), attempt,
       outcome](bool ok) mutable {
        endPending_ = false;
        if (ok) {
          *outcome = 1;
          if (finish) finish();
          if (done) done(true);
          Q_EMIT Changed();
          return;
        }
        // An automatic end is tried again, queued behind whatever runs now; the operator's
        // own end is reported to the operator at once.
        if (cause != EndCause::ByHand && attempt < kEndRetries) {
          SendEnd(name, cause, std::move(finish), std::move(done), attempt + 1, outcome);
          return;
        }
        *outcome = 0;
        if (cause != EndCause::ByHand) endFailed_ = true;
        if (done) done(false);
        Q_EMIT Changed();
        if (cause != EndCause::ByHand) Q_EMIT Failed(QStringLiteral("session_txt_end_failed"));
      });
}

void CRunBase::StartClock(int minutes, std::function<void()> atZero) {
  clock_.Start(minutes, std::move(atZero));
}
