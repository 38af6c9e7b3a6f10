#include "comm/CCommCmdBase.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/ReplyMatch.h"
#include "comm/WindowMessages.h"

namespace {
using zelproto::kCmdEventsWaiting;
using zelproto::kCmdLinkCheck;
using zelproto::kCmdReadCenterBlock;
using zelproto::kCmdReadStateBlock;
using zelproto::kCmdStatusPoll;
constexpr int kWaiterCheckMs = 20;    // how soon the send thread sees that its caller gave up
constexpr int kPollYieldStepMs = 10;  // how soon the status poll makes way for a caller
constexpr int kQuietMaxFactor = 5;    // the quiet wait ends after five quiet times at most
// How long a link that sent a copy or a second answer is treated as one that does.
constexpr auto kDuplicateMemory = std::chrono::seconds(60);
// Replies taken are kept this long to recognise their copies by content.
constexpr auto kSeenMemory = std::chrono::seconds(3);
// A reply's bytes arriving again within this window count as its copy (see CopyWindow).
constexpr int64_t kCopyWindowFloorUs = 200000;
constexpr int64_t kCopyWindowMaxUs = 3000000;
// After a copy, how long an attempt waits for its own answer before it asks again: a few of the
// unit's slowest answers from the write, within these bounds from the copy.
constexpr int64_t kDoubtGraceFactor = 3;
constexpr int64_t kDoubtGraceMinUs = 500;
constexpr int64_t kDoubtGraceMaxUs = 20000;
// A frame that comes within this share of the unit's quickest answer cannot be the answer.
constexpr int64_t kEarlyDivisor = 8;
// The quickest answer of this link is known from this many answers on: the very first ones of a
// loaded machine can all be slow, and a quick answer after them is no copy.
constexpr uint64_t kAnswersForEarly = 2;
constexpr int kQueueSlots = 200;
constexpr int kSendPopMs = 1000;
constexpr int kRecvPopMs = 5000;
constexpr int kLineQuietMs = 30;  // a pause this long ends what a serial line was sending
constexpr int kStopGraceMs = 100;
constexpr int kLargestRawSlot = 1028;
constexpr int kHookAfterMs = 20;   // a caller answered within this never runs the wait hook
constexpr int kHookSliceMs = 10;   // then the hook runs about this often
constexpr int kReplySpinUs = 200;  // a caller looks for its reply this long before it sleeps

// The engine a caller on this thread is inside SendRequest of: a second waited command from the
// same thread (run by the wait hook) could never be answered before the first.
thread_local const CCommCmdBase* tSendingOn = nullptr;

class SendingScope {
 public:
  explicit SendingScope(const CCommCmdBase* engine) : previous_(tSendingOn) { tSendingOn = engine; }
  ~SendingScope() { tSendingOn = previous_; }
  SendingScope(const SendingScope&) = delete;
  SendingScope& operator=(const SendingScope&) = delete;

 private:
  const CCommCmdBase* previous_;
};

// Waits in slices for step(until) to succeed, running the hook between slices once the first
// kHookAfterMs are over. unlimited: no deadline. Tells the hook when it is done.
class HookedWait {
 public:
  using Clock = std::chrono::steady_clock;
  HookedWait(ICallerWait* hook, Clock::time_point started) : hook_(hook), started_(started) {}
  ~HookedWait() {
    if (hooked_) hook_->Done(WaitedMs());
  }
  HookedWait(const HookedWait&) = delete;
  HookedWait& operator=(const HookedWait&) = delete;

  bool Turned() const { return hooked_; }
  template <class Step, class Stop>
  bool Run(Step step, Clock::time_point deadline, bool unlimited, Stop stop) {
    for (;;) {
      const auto now = Clock::now();
      auto until = now < started_ + std::chrono::milliseconds(kHookAfterMs)
                       ? started_ + std::chrono::milliseconds(kHookAfterMs)
                       : now + std::chrono::milliseconds(kHookSliceMs);
      if (!unlimited) until = std::min(until, deadline);
      if (step(until)) return true;
      if ((!unlimited && Clock::now() >= deadline) || stop()) return false;
      hooked_ = true;
      hook_->Waiting(WaitedMs());
    }
  }

 private:
  int WaitedMs() const {
    return int(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count());
  }
  ICallerWait* hook_;
  Clock::time_point started_;
  bool hooked_ = false;
};
}  // namespace

// What a caller puts on the send queue. Callers' buffers are not carried here: replies reach
// the one waiting caller through the ticket, and only while it still waits.
struct CCommCmdBase::Request {
  int32_t timeoutMs;
  int32_t frameLength;
  uint64_t ticket;  // 0: nobody waits
  // When its caller stops waiting (time_point::max(): never); the attempts end then too.
  std::chrono::steady_clock::time_point callerDeadline;
  uint8_t frame[zelproto::kMaxFrameBytes];
};

CCommCmdBase::CCommCmdBase() {
  commandTimeoutMs_[zelproto::kCmdStorePreset] = 4000;
  commandTimeoutMs_[kCmdReadCenterBlock] = 100;
  commandTimeoutMs_[kCmdReadStateBlock] = 100;
}

CCommCmdBase::~CCommCmdBase() { Close(); }

int CCommCmdBase::CommandTimeout(uint8_t command) const {
  if (commandTimeoutMs_[command]) return commandTimeoutMs_[command];
  // A unit answers its poll at once; the shorter wait sees a silent unit within five seconds of
  // its last answer (three attempts in about 3.2 s after the poll's second of idle).
  if (command == kCmdStatusPoll) return std::min(kStatusPollTimeoutMs, defaultTimeoutMs_.load());
  return defaultTimeoutMs_.load();
}

int CCommCmdBase::FrameLength(const uint8_t* frame) const { return frame ? frame[1] + 3 : 0; }

int CCommCmdBase::ParseByte(uint8_t* out, uint8_t byte) { return parser_.ParseByte(out, byte); }

int CCommCmdBase::Write(const uint8_t*, int, int) { return -1; }

INotifyTarget* CCommCmdBase::SetNotifyWindow(INotifyTarget* target) {
  return notify_.exchange(target);
}

void CCommCmdBase::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (INotifyTarget* target = notify_.load()) target->post(message, wParam, lParam);
}

void CCommCmdBase::InitQueues(int sendSlot, int rawSlot) {
  // The first open fixes each queue's geometry; a later one with another slot size keeps it.
  sendQueue_.Init(kQueueSlots, sendSlot);
  rawQueue_.Init(kQueueSlots, rawSlot);
  frameQueue_.Init(kQueueSlots, rawSlot);
}

void CCommCmdBase::StoreOpenArgument(const void* arg, int len) {
  std::memset(openArgument_, 0, sizeof openArgument_);
  openArgumentLength_ = 0;
  if (!arg || len <= 0) return;
  openArgumentLength_ = std::min(len, kOpenArgumentBytes);
  std::memcpy(openArgument_, arg, size_t(openArgumentLength_));
}

int CCommCmdBase::StartWorkers(const char* name, INotifyTarget* notify) {
  {
    std::lock_guard<std::mutex> lock(matchLock_);
    answers_ = 0;  // another link answers in its own time
  }
  replyEvent_.Reset();
  pollEvent_.Reset();
  waitsCancelled_ = false;  // a new open waits again
  {
    std::lock_guard<std::mutex> lock(stopLock_);
    running_ = true;
  }
  bool ok = recvThread_.Start([this] { RecvLoop(); }) &&
            sendThread_.Start([this] { SendLoop(); }) && pollTimer_.Start();
  if (!ok) {
    Close();
    return kOpenThreadsFailed;
  }
  notify_.store(notify);
  interfaceName_.assign(name ? name : "");
  if (interfaceName_.size() > size_t(kMaxInterfaceName)) interfaceName_.resize(kMaxInterfaceName);
  isOpen_ = true;
  return kOpenOk;
}

int CCommCmdBase::Open(const char* name, const void*, int, uint8_t*, int, INotifyTarget* notify) {
  if (!name || std::strncmp(name, "SIM", 3) != 0) return kOpenBadArgument;
  Close();
  SetDefaultTimeout(200);
  InitQueues(128, 132);
  int result = StartWorkers(name, notify);
  if (result != kOpenOk) return result;
  SetKind(kLinkSim);
  ResetLinkState();
  return kOpenOk;
}

int CCommCmdBase::Reopen(uint8_t* reply, int replyCap) {
  // Copies first: Open overwrites the stored values.
  const std::string name = interfaceName_;
  uint8_t argument[kOpenArgumentBytes];
  const int argumentLength = openArgumentLength_;
  std::memcpy(argument, openArgument_, sizeof argument);
  if (name.empty()) return kOpenBadArgument;
  return Open(name.c_str(), argumentLength ? argument : nullptr, argumentLength, reply, replyCap,
              notify_.load());
}

void CCommCmdBase::Close() {
  {
    std::lock_guard<std::mutex> lock(stopLock_);
    running_ = false;
  }
  isOpen_ = false;
  stopCv_.notify_all();
  {
    // Release whoever waits (a caller or the status poll) with reply length 0.
    std::lock_guard<std::mutex> lock(waiterLock_);
    if (waiterTicket_ != 0 && waiterEvent_) waiterEvent_->Set();
    waiterTicket_ = 0;
  }
  replyEvent_.Set();
  pollEvent_.Set();
  WakeSendThread();
  sendQueue_.WakeWaiters();
  rawQueue_.WakeWaiters();
  frameQueue_.WakeWaiters();
  {
    // A caller sending its own command sees running_ cleared within a wait step.
    std::unique_lock<std::mutex> lock(directLock_);
    directCv_.wait_for(lock, std::chrono::milliseconds(kWriteTimeoutMs + kStopGraceMs),
                       [this] { return directRunners_ == 0; });
  }
  sendThread_.Stop(kStopGraceMs);
  recvThread_.Stop(kStopGraceMs);
  {
    std::lock_guard<std::mutex> lock(matchLock_);
    attempt_ = Attempt{};
  }
  pollTimer_.Stop();
  CloseTransport();
  kind_ = kLinkClosed;
  defaultTimeoutMs_ = 2000;
  SetIdle(false);
  {
    std::lock_guard<std::mutex> lock(chunkLock_);
    parser_.Reset();
  }
  sendQueue_.Clear();
  queued_ = 0;
  rawQueue_.Clear();
  frameQueue_.Clear();
}

int CCommCmdBase::SendCmd(const uint8_t* frame, int frameLen, uint8_t* reply, int* replyLen,
                          int timeoutMs, bool wait) {
  return SendRequest(frame, frameLen, reply, replyLen, timeoutMs, wait, &replyEvent_, false);
}

int CCommCmdBase::SendCmdEvenIfLost(const uint8_t* frame, int frameLen, uint8_t* reply,
                                    int* replyLen, int timeoutMs) {
  return SendRequest(frame, frameLen, reply, replyLen, timeoutMs, true, &replyEvent_, true);
}

int CCommCmdBase::SendRequest(const uint8_t* frame, int frameLen, uint8_t* reply, int* replyLen,
                              int timeoutMs, bool wait, CEvent* event, bool evenIfLost) {
  if (!frame || frameLen < 4 || frameLen > zelproto::kMaxFrameBytes) return 0;
  // The frame must be complete: its own length may not reach beyond what the caller gave.
  if (FrameLength(frame) > frameLen) return 0;
  const int kind = Kind();
  if (kind < kLinkSerial || kind > kLinkHighestTransport) return 0;  // closed, or simulation

  Request request{};
  request.timeoutMs = timeoutMs;
  request.frameLength = frameLen;
  request.callerDeadline = Clock::time_point::max();
  std::memcpy(request.frame, frame, size_t(frameLen));

  // The caller's time-out counts from here: time spent behind another command (or the status
  // poll) is part of it, so no wait outlasts what the caller asked for.
  const bool isPoll = event == &pollEvent_;
  // A unit known not to answer is not waited for (nothing is queued for later either).
  if (wait && !isPoll && (waitsCancelled_ || (!evenIfLost && GetLinkState() == LinkState::Lost)))
    return 0;
  // A handler run by the wait hook while this thread already waits on this engine.
  if (tSendingOn == this) {
    if (wait) return 0;
    return running_ && Queue(request) ? frameLen : 0;
  }
  const SendingScope sending(this);
  const auto started = Clock::now();
  const auto deadline = started + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  const bool unlimited = timeoutMs < 0;
  ICallerWait* hook = isPoll ? nullptr : callerWait_.load();
  if (hook && !hook->OnHookThread()) hook = nullptr;
  std::optional<HookedWait> hooked;
  if (hook) hooked.emplace(hook, started);
  auto stopped = [&] { return !running_ || (wait && waitsCancelled_); };

  std::unique_lock<CTimedMutex> send(sendLock_, std::defer_lock);
  if (!isPoll) ++callersQueued_;
  bool locked;
  if (hooked) {
    locked = hooked->Run([&](Clock::time_point until) { return send.try_lock_until(until); },
                         deadline, unlimited, stopped);
  } else {
    locked = unlimited ? (send.lock(), true) : send.try_lock_until(deadline);
  }
  if (!isPoll) --callersQueued_;
  if (!locked || !running_) return 0;
  if (!wait) return Queue(request) ? frameLen : 0;
  if (!unlimited) request.callerDeadline = deadline;

  {
    std::lock_guard<std::mutex> lock(waiterLock_);
    if (!running_) return 0;
    request.ticket = ++nextTicket_;
    waiterTicket_ = request.ticket;
    waiterEvent_ = event;
    waiterReply_ = reply;
    waiterReplyLen_ = replyLen;
    waiterResult_ = 0;
    if (replyLen) *replyLen = 0;
    event->Reset();
  }
  // Nothing before it on the send queue: the caller writes its command and waits for the
  // receive thread's answer itself, without handing it to the send thread and back. The status
  // poll (which makes way for callers) and a caller that runs its wait hook go through the queue.
  if (!isPoll && !hooked && queued_.load() == 0) {
    SetIdle(false);  // the status poll never comes this way
    lastDirectMs_ = NowMs();
    {
      std::lock_guard<std::mutex> lock(directLock_);
      ++directRunners_;
    }
    if (running_) RunRequest(request);
    {
      std::lock_guard<std::mutex> lock(directLock_);
      --directRunners_;
    }
    directCv_.notify_all();
    lastDirectMs_ = NowMs();
    std::lock_guard<std::mutex> lock(waiterLock_);
    const int result = waiterResult_;
    waiterTicket_ = 0;
    waiterEvent_ = nullptr;
    waiterReply_ = nullptr;
    waiterReplyLen_ = nullptr;
    return result;
  }
  bool queued = Queue(request);
  bool signalled = false;
  if (queued && isPoll) {
    // The poll gives way to a caller: it waits in short steps and stops once one queues.
    while (running_ && !(signalled = event->Wait(kPollYieldStepMs))) {
      if (callersQueued_.load() > 0) break;
    }
  } else if (queued && hooked) {
    // Close and CancelWaits set the event, so the reply's event alone ends this wait.
    signalled = hooked->Run(
        [&](Clock::time_point until) {
          const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
          return event->Wait(int(std::max<int64_t>(0, left.count())),
                             hooked->Turned() ? 0 : kReplySpinUs);
        },
        deadline, unlimited, [] { return false; });
  } else if (queued) {
    int left =
        timeoutMs < 0
            ? -1
            : int(std::max<int64_t>(
                  0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                         .count()));
    signalled = event->Wait(left, kReplySpinUs);
  }
  int result;
  {
    std::lock_guard<std::mutex> lock(waiterLock_);
    result = signalled ? waiterResult_ : 0;
    waiterTicket_ = 0;
    waiterEvent_ = nullptr;
    waiterReply_ = nullptr;
    waiterReplyLen_ = nullptr;
  }
  if (!signalled) WakeSendThread();  // it stops waiting for a reply nobody takes
  return result;
}

bool CCommCmdBase::Queue(const Request& request) {
  ++queued_;
  if (sendQueue_.Push(&request, sizeof request)) return true;
  --queued_;
  return false;
}

void CCommCmdBase::WakeSendThread() {
  { std::lock_guard<std::mutex> lock(matchLock_); }
  matchCv_.notify_all();
  WakeReplyWaiter();
}

void CCommCmdBase::AwaitReply(std::unique_lock<std::mutex>& lock, Clock::time_point until) {
  matchCv_.wait_until(lock, until);
}

void CCommCmdBase::Deliver(uint64_t ticket, const uint8_t* data, int len) {
  std::lock_guard<std::mutex> lock(waiterLock_);
  if (ticket == 0 || ticket != waiterTicket_) return;  // that caller stopped waiting
  if (data && len > 0) {
    len = std::min(len, zelproto::kParseBufferBytes);
    if (waiterReply_) std::memcpy(waiterReply_, data, size_t(len));
    if (waiterReplyLen_) *waiterReplyLen_ = len;
    waiterResult_ = len;
  } else {
    if (waiterReplyLen_) *waiterReplyLen_ = 0;
    waiterResult_ = 0;
  }
  waiterTicket_ = 0;
  if (waiterEvent_) waiterEvent_->Set();
}

bool CCommCmdBase::SleepWhileRunning(int ms) {
  std::unique_lock<std::mutex> lock(stopLock_);
  return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !running_; });
}

void CCommCmdBase::SetIdle(bool idle) {
  std::lock_guard<std::mutex> lock(idleLock_);
  idle_ = idle;
}

bool CCommCmdBase::Idle() {
  std::lock_guard<std::mutex> lock(idleLock_);
  return idle_;
}

bool CCommCmdBase::WaiterLive(uint64_t ticket) {
  if (ticket == 0) return true;  // queued without a waiter: every attempt is made
  std::lock_guard<std::mutex> lock(waiterLock_);
  return ticket == waiterTicket_;
}

bool CCommCmdBase::CallerWaits(const Request& request) {
  return WaiterLive(request.ticket) && Clock::now() < request.callerDeadline;
}

bool CCommCmdBase::PauseWhileWaited(int ms, const Request& request) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (running_ && CallerWaits(request)) {
    const auto now = Clock::now();
    if (now >= end) return true;
    int step = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()) + 1;
    SleepWhileRunning(std::min(step, kWaiterCheckMs));
  }
  return false;
}

int64_t CCommCmdBase::QuickestAnswerUs() const { return quickestUs_; }

int64_t CCommCmdBase::TypicalAnswerUs() const {
  // The upper quartile of the recent answers: a busy machine's slower answers count, a single
  // stall does not.
  if (rttCount_ == 0) return 0;
  int64_t sorted[kRttSamples];
  std::copy(rttUs_, rttUs_ + rttCount_, sorted);
  std::nth_element(sorted, sorted + rttCount_ * 3 / 4, sorted + rttCount_);
  return sorted[rttCount_ * 3 / 4];
}

int64_t CCommCmdBase::SlowestAnswerUs() const {
  int64_t slowest = 0;
  for (int i = 0; i < rttCount_; ++i) slowest = std::max(slowest, rttUs_[i]);
  return slowest;
}

uint64_t CCommCmdBase::ContentHash(const uint8_t* frame, int len) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (int i = 0; i < len; ++i) h = (h ^ frame[i]) * 1099511628211ull;
  return h;
}

void CCommCmdBase::Accepted(const uint8_t* frame, int len, const Request& request,
                            Clock::time_point written) {
  const auto now = Clock::now();
  SeenReply& entry = seen_[size_t(nextSeq_ % kSeenReplies)];
  if (entry.seq != 0) {
    // The oldest reply gives way; its content is no longer looked up through it.
    auto it = newestOf_.find(entry.hash);
    if (it != newestOf_.end() && it->second == entry.seq) newestOf_.erase(it);
  }
  entry.len = std::min(len, int(sizeof entry.bytes));
  std::memcpy(entry.bytes, frame, size_t(entry.len));
  entry.hash = ContentHash(entry.bytes, entry.len);
  entry.at = now;
  entry.copySeen = false;
  entry.requestLen = std::min(request.frameLength, int(sizeof entry.request));
  std::memcpy(entry.request, request.frame, size_t(entry.requestLen));
  entry.seq = nextSeq_++;
  uint64_t& newest = newestOf_[entry.hash];
  entry.previousSeq = newest;
  newest = entry.seq;
  lastFinishedLen_ = std::min(request.frameLength, int(sizeof lastFinished_));
  std::memcpy(lastFinished_, request.frame, size_t(lastFinishedLen_));
  rttUs_[rttNext_] = std::chrono::duration_cast<std::chrono::microseconds>(now - written).count();
  rttNext_ = (rttNext_ + 1) % kRttSamples;
  rttCount_ = std::min(rttCount_ + 1, kRttSamples);
  const int64_t rtt = rttUs_[(rttNext_ + kRttSamples - 1) % kRttSamples];
  quickestUs_ = answers_ == 0 ? rtt : std::min(quickestUs_, rtt);
  ++answers_;
}

CCommCmdBase::SeenReply* CCommCmdBase::FindSeen(const uint8_t* frame, int len,
                                                Clock::time_point now) {
  // Newest first; the newest reply of that content whose copy has not come yet is the one a
  // copy most likely belongs to.
  const uint64_t hash = ContentHash(frame, len);
  auto it = newestOf_.find(hash);
  if (it == newestOf_.end()) return nullptr;
  SeenReply* found = nullptr;
  for (uint64_t seq = it->second; seq != 0;) {
    SeenReply& entry = seen_[size_t(seq % kSeenReplies)];
    if (entry.seq != seq || now - entry.at > kSeenMemory) break;  // overwritten, or too old
    seq = entry.previousSeq;
    if (entry.hash != hash || entry.len != len || std::memcmp(entry.bytes, frame, size_t(len)))
      continue;
    if (!entry.copySeen) return &entry;
    if (!found) found = &entry;
  }
  return found;
}

void CCommCmdBase::NoteCopy(SeenReply& entry, Clock::time_point now) {
  entry.copySeen = true;
  duplicateSeenAt_ = now;
  const int64_t lagUs =
      std::chrono::duration_cast<std::chrono::microseconds>(now - entry.at).count();
  if (now - copyLagAt_ > kDuplicateMemory) copyLagUs_ = 0;  // what the link did a while ago
  if (lagUs >= copyLagUs_) {
    copyLagUs_ = lagUs;
    copyLagAt_ = now;
  }
}

void CCommCmdBase::NoteUnanswered(const Request& request, Clock::time_point now) {
  Unanswered& entry = unanswered_[unansweredNext_];
  unansweredNext_ = (unansweredNext_ + 1) % kUnansweredKept;
  entry.live = true;
  entry.at = now;
  entry.requestLen = std::min(request.frameLength, int(sizeof entry.request));
  std::memcpy(entry.request, request.frame, size_t(entry.requestLen));
}

void CCommCmdBase::NoteRepeat(SeenReply& entry, Clock::time_point now) {
  // Any request that was answered with these bytes lately may have an attempt still waiting
  // for its answer (alike blocks all have the same bytes); its oldest one takes them.
  Unanswered* oldest = nullptr;
  const auto newest = newestOf_.find(entry.hash);
  for (uint64_t seq = newest == newestOf_.end() ? entry.seq : newest->second; seq != 0;) {
    const SeenReply& seen = seen_[size_t(seq % kSeenReplies)];
    if (seen.seq != seq || now - seen.at > kSeenMemory) break;  // overwritten, or too old
    seq = seen.previousSeq;
    if (seen.hash != entry.hash || seen.len != entry.len ||
        std::memcmp(seen.bytes, entry.bytes, size_t(entry.len)) != 0)
      continue;
    for (Unanswered& u : unanswered_) {
      if (!u.live || now - u.at > kSeenMemory) continue;
      if (u.requestLen != seen.requestLen ||
          std::memcmp(u.request, seen.request, size_t(u.requestLen)) != 0)
        continue;
      if (!oldest || u.at < oldest->at) oldest = &u;
    }
  }
  if (oldest) {
    oldest->live = false;
    return;
  }
  NoteCopy(entry, now);
}

bool CCommCmdBase::TakeUnanswered(const uint8_t* frame, int len, Clock::time_point now) {
  Unanswered* oldest = nullptr;
  for (Unanswered& u : unanswered_) {
    if (!u.live || now - u.at > kSeenMemory) continue;
    if (!zelmatch::ReplyFits(u.request, u.requestLen, frame, len)) continue;
    if (!oldest || u.at < oldest->at) oldest = &u;
  }
  if (!oldest) return false;
  oldest->live = false;
  return true;
}

bool CCommCmdBase::CopiesLately(Clock::time_point now) const {
  return duplicateSeenAt_ != Clock::time_point{} && now - duplicateSeenAt_ < kDuplicateMemory;
}

CCommCmdBase::Clock::duration CCommCmdBase::CopyWindow() const {
  // As long as copies have lately trailed their originals, with room to spare, and never less
  // than a few of the unit's slowest answers.
  const int64_t us = std::max({kCopyWindowFloorUs, 2 * copyLagUs_, 8 * SlowestAnswerUs()});
  return std::chrono::microseconds(std::min(us, kCopyWindowMaxUs));
}

bool CCommCmdBase::DuplicatesLately() {
  std::lock_guard<std::mutex> lock(matchLock_);
  return CopiesLately(Clock::now());
}

void CCommCmdBase::NoteUnclaimed(const uint8_t* frame, int len) {
  // A frame that came while nothing was on the wire: the copy of an earlier reply, or a reply
  // that came late. Either tells that this link sends more than one answer.
  std::lock_guard<std::mutex> lock(matchLock_);
  const auto now = Clock::now();
  if (SeenReply* entry = FindSeen(frame, len, now)) {
    if (!entry->copySeen) NoteRepeat(*entry, now);
  } else if (TakeUnanswered(frame, len, now)) {
    // A late answer to an attempt that had ended without one: the link sent nothing extra.
  } else if (lastFinishedLen_ > 0 &&
             zelmatch::ReplyFits(lastFinished_, lastFinishedLen_, frame, len)) {
    duplicateSeenAt_ = now;
  }
}

void CCommCmdBase::Quiesce(uint8_t command, Clock::time_point callerDeadline) {
  uint8_t frame[kLargestRawSlot];
  if (taintedCommand_ == command) {
    // A reply to an attempt given up on may still come: wait until the link has been quiet for
    // a while (bounded), so that it cannot pass for this request's answer.
    const auto limit = std::min(
        callerDeadline, Clock::now() + std::chrono::milliseconds(kQuietMaxFactor * quietMs_));
    int got;
    while (running_ && Clock::now() < limit &&
           (got = frameQueue_.Pop(quietMs_, frame, sizeof frame)) > 0) {
      NoteUnclaimed(frame, std::min(got, zelproto::kParseBufferBytes));
    }
    taintedCommand_ = -1;
  }
  // Nothing of this request has been written yet, so whatever waits now is a late or
  // duplicated reply to an earlier one: what the transport holds already (a copy right behind
  // the last answer) is taken in first, and a chunk being handled is let finish.
  DrainInput();
  { std::lock_guard<std::mutex> lock(chunkLock_); }
  int got;
  while ((got = frameQueue_.Pop(0, frame, sizeof frame)) > 0) {
    NoteUnclaimed(frame, std::min(got, zelproto::kParseBufferBytes));
  }
}

int CCommCmdBase::RunRequest(const Request& request) {
  const uint8_t command = request.frame[2];
  const int wireLen = std::min(FrameLength(request.frame), zelproto::kMaxFrameBytes);
  Quiesce(command, request.callerDeadline);
  {
    std::lock_guard<std::mutex> lock(matchLock_);
    doubtLen_ = 0;
  }

  bool matched = false;
  bool writeFailed = false;
  bool abandoned = false;
  int attempts = 0;
  while (attempts < kAttempts && running_) {
    // A caller that gave up meanwhile (the status poll making way, a time-out spent in the
    // queue or in the quiet wait) gets nothing more written: its answer would only come
    // during the next request.
    if (!CallerWaits(request)) {
      abandoned = true;
      break;
    }
    ++attempts;
    {
      // Armed before the write, so that no reply can come before the receive thread looks
      // for it; what came before this is never taken for its answer.
      std::lock_guard<std::mutex> lock(matchLock_);
      attempt_ = Attempt{};
      attempt_.request = &request;
      attempt_.number = attempts;
      attempt_.written = Clock::now();
      attempt_.armed = true;
    }
    if (Write(request.frame, wireLen, kWriteTimeoutMs) <= 0) {
      std::lock_guard<std::mutex> lock(matchLock_);
      attempt_.armed = false;
      matched = attempt_.matched;  // a reply faster than the failure report
      writeFailed = !matched;      // dropped: no further attempt, no notice
      break;
    }
    FeedLink(LinkEvent::Asked);
    const auto deadline = attempt_.written + std::chrono::milliseconds(CommandTimeout(command));
    // A command whose answer takes long by nature (a camera storing a preset) is not taken for
    // silence; every other unanswered wait is, whatever events the unit sends meanwhile.
    const bool answersAtOnce = CommandTimeout(command) <= defaultTimeoutMs_.load();
    const bool last = attempts == kAttempts;
    bool doubtful = false;  // only a copy of an earlier reply came: ask again at once
    std::unique_lock<std::mutex> lock(matchLock_);
    while (running_ && !attempt_.matched) {
      const auto now = Clock::now();
      if (now >= deadline) break;
      if (attempt_.doubtful && !last && now >= attempt_.doubtfulUntil) {
        doubtful = true;
        break;
      }
      if (!CallerWaits(request)) {
        abandoned = true;
        break;
      }
      if (answersAtOnce) {
        lock.unlock();
        FeedLink(LinkEvent::StillUnanswered);
        lock.lock();
        if (attempt_.matched) break;
      }
      auto until = std::min(
          {deadline, request.callerDeadline, now + std::chrono::milliseconds(kWaiterCheckMs)});
      if (attempt_.doubtful && !last) until = std::min(until, attempt_.doubtfulUntil);
      AwaitReply(lock, until);
    }
    attempt_.armed = false;
    matched = attempt_.matched;
    if (!matched) NoteUnanswered(request, Clock::now());
    lock.unlock();
    if (matched || abandoned || !running_) break;
    taintedCommand_ = command;  // its reply may still arrive after the next request's write
    if (doubtful) continue;     // the unit answers; only the answer was in doubt
    FeedLink(LinkEvent::AttemptTimedOut);
    if (attempts < kAttempts && !PauseWhileWaited(retryPauseMs_, request)) {
      abandoned = true;
      break;
    }
  }
  // Replies to the other attempts may still be on their way.
  if ((abandoned && attempts > 0) || attempts > 1) taintedCommand_ = command;
  if (matched) return 1;
  if (!writeFailed && !abandoned && running_ && attempts == kAttempts) {
    FeedLink(LinkEvent::RequestFailed);
    Post(UM_CMD_NO_REPLY, command, 0);
  }
  Deliver(request.ticket, nullptr, 0);
  return 0;
}

void CCommCmdBase::SendLoop() {
  Request request{};
  while (running_) {
    const int n = sendQueue_.Pop(kSendPopMs, reinterpret_cast<uint8_t*>(&request), sizeof request);
    if (!running_) break;
    if (n == 0) {
      // Idle only when no caller sent a command of its own meanwhile either.
      if (NowMs() - lastDirectMs_.load() >= kSendPopMs) SetIdle(true);
      continue;
    }
    if (n != int(sizeof request)) continue;
    if (request.frame[2] != kCmdStatusPoll) SetIdle(false);
    // Its caller gave up while it was queued: nothing is written for nobody.
    if (CallerWaits(request)) RunRequest(request);
    --queued_;
  }
}

bool CCommCmdBase::OnFrame(const uint8_t* frame, int len) {
  std::unique_lock<std::mutex> lock(matchLock_);
  if (!attempt_.armed) {
    // Nobody waits for it: left for the next request's Quiesce to take off the link.
    lock.unlock();
    frameQueue_.Push(frame, len);
    return true;
  }
  const Request& request = *attempt_.request;
  const auto now = Clock::now();
  SeenReply* seen = FindSeen(frame, len, now);
  if (!zelmatch::ReplyFits(request.frame, request.frameLength, frame, len)) {
    // No answer to this request: discarded, the attempt goes on waiting.
    if (seen && !seen->copySeen) NoteRepeat(*seen, now);
    return seen != nullptr || TakeUnanswered(frame, len, now);
  }
  if (seen && now - seen->at <= CopyWindow()) {
    // The same bytes as a reply taken lately. On a link that sends copies, or sooner than the
    // unit ever answers, they are taken for a copy (a reply may have more than one: a lost
    // attempt's reply can be copied too) and the attempt asks again after a short grace; the
    // same bytes coming again for this request are its answer after all.
    const bool early =
        answers_ >= kAnswersForEarly &&
        now - attempt_.written < std::chrono::microseconds(QuickestAnswerUs() / kEarlyDivisor);
    const uint64_t hash = ContentHash(frame, len);
    const bool again = doubtLen_ == len && doubtHash_ == hash;
    if (!again && (early || CopiesLately(now))) {
      // Sooner than the unit ever answers: a copy for certain. Otherwise only the answer that
      // follows tells (another one: this was a copy; the same again: it was the answer).
      if (early) NoteRepeat(*seen, now);
      doubtHash_ = hash;
      doubtLen_ = len;
      doubtSeq_ = seen->seq;
      if (!attempt_.doubtful) {
        // Time for this attempt's own answer to come, which may be right behind the copy.
        const auto expected =
            attempt_.written + std::chrono::microseconds(kDoubtGraceFactor * TypicalAnswerUs());
        attempt_.doubtful = true;
        attempt_.doubtfulUntil =
            std::clamp(expected, now + std::chrono::microseconds(kDoubtGraceMinUs),
                       now + std::chrono::microseconds(kDoubtGraceMaxUs));
      }
      lock.unlock();
      matchCv_.notify_all();
      WakeReplyWaiter();
      return true;
    }
  }
  if (doubtLen_ > 0 && (doubtLen_ != len || doubtHash_ != ContentHash(frame, len))) {
    // Another answer after bytes that looked like a copy: they were one.
    SeenReply& entry = seen_[size_t(doubtSeq_ % kSeenReplies)];
    if (entry.seq == doubtSeq_) NoteRepeat(entry, now);
    doubtLen_ = 0;
  }
  // The answer: its caller is woken from here, the send thread only learns that it may go on.
  // It is handed over before the attempt shows as matched, since a caller that sends its own
  // command returns as soon as it sees that.
  attempt_.armed = false;
  Accepted(frame, len, request, attempt_.written);
  Deliver(request.ticket, frame, len);
  attempt_.matched = true;
  lock.unlock();
  FeedLink(LinkEvent::Valid);
  matchCv_.notify_all();
  WakeReplyWaiter();
  return true;
}

bool CCommCmdBase::TakeFrame(const uint8_t* frame, int len) {
  if (frame[1] == kCmdEventsWaiting) {
    // An event notice answers nothing: a reply behind it in the same chunk is still read.
    Post(UM_EVENTS_PENDING, kCmdEventsWaiting, 0);
    return false;
  }
  // A frame nobody can take may be a stray start mark's candidate that swallowed the real frame
  // behind it: what followed its start mark is searched again.
  if (!OnFrame(frame, len)) {
    parser_.Retract();
    return false;
  }
  return true;
}

void CCommCmdBase::RecvLoop() {
  uint8_t chunk[kLargestRawSlot];
  uint8_t frame[zelproto::kParseBufferBytes];
  while (running_) {
    // On a stream a candidate frame left open is given up once the line has been quiet for a
    // while, so that a stray start mark cannot hold the reply behind it until the next bytes.
    bool open;
    {
      std::lock_guard<std::mutex> lock(chunkLock_);
      open = parser_.Busy();
    }
    int n = rawQueue_.Pop(open ? kLineQuietMs : kRecvPopMs, chunk, sizeof chunk);
    if (!running_) break;
    if (n > 0) {
      ReceiveChunk(chunk, n);
      continue;
    }
    std::lock_guard<std::mutex> lock(chunkLock_);
    int len;
    while (open && (len = parser_.Flush(frame)) > 0) {
      if (TakeFrame(frame, len)) break;
    }
  }
}

void CCommCmdBase::ReceiveChunk(const uint8_t* chunk, int n) {
  uint8_t frame[zelproto::kParseBufferBytes];
  n = std::min(n, kLargestRawSlot);
  std::lock_guard<std::mutex> lock(chunkLock_);
  const bool whole = ChunksAreWholeFrames();
  if (whole) parser_.Reset();
  bool replied = false;  // one reply per chunk; the rest of the chunk is not parsed
  for (int i = 0; i < n && !replied; ++i) {
    int len = ParseByte(frame, chunk[i]);
    while (len > 0 && !(replied = TakeFrame(frame, len))) len = parser_.Drain(frame);
  }
  // A datagram or report is over: what it left open can no longer complete.
  int len;
  while (whole && !replied && (len = parser_.Flush(frame)) > 0) replied = TakeFrame(frame, len);
}

int64_t CCommCmdBase::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}

LinkState CCommCmdBase::GetLinkState() const {
  std::lock_guard<std::mutex> lock(linkLock_);
  return health_.State();
}

int64_t CCommCmdBase::LinkLostSinceMs() const {
  std::lock_guard<std::mutex> lock(linkLock_);
  return health_.LostSinceMs();
}

void CCommCmdBase::FeedLink(LinkEvent event) {
  if (event == LinkEvent::Valid) ++validReplies_;
  bool changed = false;
  LinkState state;
  {
    std::lock_guard<std::mutex> lock(linkLock_);
    const int64_t now = NowMs();
    switch (event) {
      case LinkEvent::Valid:
        changed = health_.ValidReply(now);
        break;
      case LinkEvent::AttemptTimedOut:
        changed = health_.AttemptTimedOut(now);
        break;
      case LinkEvent::RequestFailed:
        changed = health_.RequestFailed(now);
        break;
      case LinkEvent::Asked:
        health_.Asked(now);
        break;
      case LinkEvent::StillUnanswered:
        changed = health_.StillUnanswered(now);
        break;
    }
    state = health_.State();
  }
  if (changed) Post(UM_LINK_STATE, uintptr_t(state), 0);
}

void CCommCmdBase::LinkReconnectDone(bool ok) {
  bool changed;
  LinkState state;
  {
    std::lock_guard<std::mutex> lock(linkLock_);
    changed = health_.ReconnectDone(ok);
    state = health_.State();
  }
  if (changed) Post(UM_LINK_STATE, uintptr_t(state), 0);
}

void CCommCmdBase::ResetLinkState() {
  waitsCancelled_ = false;
  std::lock_guard<std::mutex> lock(linkLock_);
  health_.Reset(Kind() == kLinkSim ? LinkState::Simulation : LinkState::Connected, NowMs());
}

void CCommCmdBase::CancelWaits() {
  waitsCancelled_ = true;
  {
    std::lock_guard<std::mutex> lock(waiterLock_);
    if (waiterTicket_ != 0 && waiterEvent_ && waiterEvent_ != &pollEvent_) {
      waiterResult_ = 0;
      if (waiterReplyLen_) *waiterReplyLen_ = 0;
      waiterTicket_ = 0;
      waiterEvent_->Set();
    }
  }
  WakeSendThread();  // after waiterLock_: the send thread takes the two the other way round
}

void CCommCmdBase::StartHeartbeat(int periodMs) {
  pollTimer_.SetPeriodic(periodMs, [this] { PollTick(); });
}

void CCommCmdBase::PollTick() {
  if (!running_ || !Idle()) return;
  uint8_t frame[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildStatusPoll(frame);
  uint8_t reply[zelproto::kParseBufferBytes] = {};
  int replyLen = 0;
  const int got = SendRequest(frame, len, reply, &replyLen, -1, true, &pollEvent_, true);
  if (zelcmd::StatusPollHasEvents(reply, got)) Post(UM_EVENTS_PENDING, kCmdStatusPoll, 0);
  if (zelcmd::IsRefusalOf(reply, got, kCmdStatusPoll)) {
    bool changed;
    {
      std::lock_guard<std::mutex> lock(linkLock_);
      changed = health_.PollRefused(NowMs());
    }
    if (changed) Post(UM_LINK_STATE, uintptr_t(LinkState::Reconnecting), 0);
  }
}

bool CCommCmdBase::Handshake(uint8_t* reply, int replyCap, int timeoutMs) {
  uint8_t frame[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildLinkCheck(frame);
  uint8_t answer[zelproto::kParseBufferBytes] = {};
  int answerLen = 0;
  const int got = SendCmdEvenIfLost(frame, len, answer, &answerLen, timeoutMs);
  if (!zelcmd::IsLinkCheckReply(answer, got)) return false;
  if (reply && replyCap > 0) std::memcpy(reply, answer, size_t(std::min(got, replyCap)));
  return true;
}
