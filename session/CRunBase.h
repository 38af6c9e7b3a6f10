#pragma once
// What a sign-in run and a vote run share: the item's start and end as jobs on the link, the
// countdown, the automatic end and its retries, and the notices every view subscribes to.
// Lives on the user-interface thread; only the jobs' work runs on the link's worker.
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "session/CRunClock.h"

class IMainFrame;
class CJobQueue;

class CRunBase : public QObject {
  Q_OBJECT
 public:
  // How often a failed automatic end is tried again before the operator is told.
  static constexpr int kEndRetries = 3;
  static constexpr int kMaxLimitMinutes = 99;

  // Why a run ends.
  enum class EndCause { ByHand, AllIn, Countdown };
  using Done = std::function<void(bool ok)>;

  CRunBase(IMainFrame& frame, CJobQueue& jobs);

  // A start or an end is on its way to the central unit.
  bool StartPending() const { return startPending_; }
  bool EndPending() const { return endPending_; }
  bool Pending() const { return startPending_ || endPending_; }
  // The automatic end failed kEndRetries + 1 times: the run stays open for the End button.
  bool EndFailed() const { return endFailed_; }
  int RemainingSeconds() const { return clock_.Remaining(); }
  bool CountdownActive() const { return clock_.Active(); }
  void CountdownTick() { clock_.Tick(); }

 Q_SIGNALS:
  // Counts, state or the countdown changed: views redraw from the run.
  void Changed();
  // The item's stored state changed (started, ended, reloaded).
  void ItemChanged();
  // A start or end the operator asked for failed (key: the language text naming the failure).
  void Failed(const QString& key);

 protected:
  // Posts the end (the idle work mode) as a job; an automatic end that fails is posted again up
  // to kEndRetries times. finish runs on success; done is the caller's. Both return false when
  // the outcome is known already and is a failure (an inline queue, a second end), else true.
  bool PostEnd(const QString& name, EndCause cause, std::function<void()> finish, Done done);
  // The sequence of a start: work on the worker, then finish (success) and done.
  bool PostStart(const QString& name, std::function<bool()> work, std::function<void()> finish,
                 Done done);
  void StartClock(int minutes, std::function<void()> atZero);
  // Asks for the live page on the projection once this turn of the event loop is over: a burst
  // of entries (one batch per block the pump reads) is drawn once, with the last counts.
  void ProjectSoon();
  // Draws the live page now (from ProjectSoon's timer).
  virtual void ProjectLive() = 0;
  bool ProjectionPending() const { return projectTimer_->isActive(); }
  void StopClock() { clock_.Stop(); }

  IMainFrame& frame_;
  CJobQueue& jobs_;

 private:
  void SendEnd(const QString& name, EndCause cause, std::function<void()> finish, Done done,
               int attempt, std::shared_ptr<int> outcome);

  CRunClock clock_;
  QTimer* projectTimer_ = nullptr;
  bool startPending_ = false;
  bool endPending_ = false;
  bool endFailed_ = false;
};
