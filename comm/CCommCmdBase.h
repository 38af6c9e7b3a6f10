#pragma once
// The command engine: send thread (one outstanding waited command, three attempts, per-command
// time-outs), receive thread (one decoded frame per received chunk), status poll while idle.
// Transports live in the derived levels; notifications go to an INotifyTarget.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "comm/CDynQueue.h"
#include "comm/CEvent.h"
#include "comm/CLinkHealth.h"
#include "comm/CThread.h"
#include "comm/CTimedMutex.h"
#include "comm/CThreadTimer.h"
#include "comm/FrameParser.h"
#include "comm/ICallerWait.h"
#include "comm/INotifyTarget.h"
#include "comm/Protocol.h"

// Interface kinds; the engine is closed at kind -1.
enum ZelLinkKind : int {
  kLinkClosed = -1,
  kLinkSerial = 0,
  kLinkUsb = 1,
  kLinkNet = 3,
  kLinkSim = 6,
  kLinkHighestTransport = 5,  // kinds above this are simulations: nothing is ever sent
};

// Results of Open.
enum ZelOpenResult : int {
  kOpenOk = 0,
  kOpenBadArgument = -1,  // unknown name, bad port number, missing argument
  kOpenNoHandshake = -2,  // no valid reply to the link check
  kOpenPasswordRefused = -3,
  kOpenThreadsFailed = -4,
  kOpenAccessRefused = -5,  // port or device in use
  kOpenNotFound = -6,       // not found, cannot be opened, connect failed
};

class CCommCmdBase {
 public:
  static constexpr int kOpenArgumentBytes = 2048;
  static constexpr int kMaxInterfaceName = 256;
  static constexpr int kWriteTimeoutMs = 200;
  static constexpr int kAttempts = 3;
  static constexpr int kStatusPollTimeoutMs = 1000;  // per attempt at most

  CCommCmdBase();
  virtual ~CCommCmdBase();
  CCommCmdBase(const CCommCmdBase&) = delete;
  CCommCmdBase& operator=(const CCommCmdBase&) = delete;

  // name: "TCP", "USB", "COM<n>" or "SIM" (first three characters, case-sensitive).
  // arg/argLen: the password text (TCP) or the device match record (USB).
  // On success the handshake reply (decoded, at most replyCap bytes) is in reply.
  virtual int Open(const char* name, const void* arg, int argLen, uint8_t* reply, int replyCap,
                   INotifyTarget* notify);
  virtual int ParseByte(uint8_t* out, uint8_t byte);
  // Stops everything and returns to kind -1; safe when closed.
  virtual void Close();
  virtual int FrameLength(const uint8_t* frame) const;
  // Writes raw bytes on the current kind's transport: bytes written, negative on failure.
  virtual int Write(const uint8_t* bytes, int len, int timeoutMs);
  virtual INotifyTarget* SetNotifyWindow(INotifyTarget* target);

  // Sends a wire frame. With wait on, blocks (holding the send lock, so waited commands are
  // one at a time) until the reply or timeoutMs (-1: no limit) and returns the decoded reply's
  // length (0: none). reply must hold zelproto::kParseBufferBytes (44) bytes; replyLen may be
  // null. With wait off the request is queued and the frame length returned; nothing is
  // reported back and reply/replyLen are not used.
  int SendCmd(const uint8_t* frame, int frameLen, uint8_t* reply, int* replyLen, int timeoutMs,
              bool wait);

  // A waited command sent whatever the link's state: the link check and the login that find
  // out whether the unit answers again.
  int SendCmdEvenIfLost(const uint8_t* frame, int frameLen, uint8_t* reply, int* replyLen,
                        int timeoutMs);

  // Closes and opens again with the stored interface name, open argument and notify target.
  int Reopen(uint8_t* reply, int replyCap);

  // Arms the status poll (command 0x3B while idle) with the given period.
  void StartHeartbeat(int periodMs);

  // The link's health (UM_LINK_STATE is posted on every change). While Lost, a waited command
  // other than the status poll fails at once; the poll goes on, so a unit that answers again
  // is seen by itself (the state becomes Reconnecting until LinkReconnectDone).
  LinkState GetLinkState() const;
  int64_t LinkLostSinceMs() const;  // steady-clock milliseconds of the loss
  // The unit sent a copy of a reply within the last minute: each write of the same command then
  // waits for the last reply's copy first.
  bool DuplicatesLately();
  void LinkReconnectDone(bool ok);
  // Valid replies seen since the engine was built (tells whether the link answered meanwhile).
  uint64_t ValidReplies() const { return validReplies_.load(); }
  // From any thread (a termination signal): the waiting caller is released at once and every
  // later waited command fails at once until the next Open; commands without wait still go out.
  void CancelWaits();
  static int64_t NowMs();

  // Installs (null: removes) what a caller on the hook's thread runs while it waits for the
  // send lock or its reply. A waited command sent from inside that (a handler the hook ran)
  // fails at once with 0, since it could only be answered after the outer one; one without
  // wait is queued behind the outer one. The hook must outlive its installation.
  void SetCallerWait(ICallerWait* hook) { callerWait_.store(hook); }

  int Kind() const { return kind_.load(); }
  // The send queue has been empty for a while (the status poll's condition).
  bool LinkIdle() { return Idle(); }
  bool IsOpen() const { return isOpen_.load(); }
  const std::string& InterfaceName() const { return interfaceName_; }
  // The argument given to the last Open, kept for a re-open.
  const uint8_t* OpenArgument() const { return openArgument_; }
  int OpenArgumentLength() const { return openArgumentLength_; }
  int DefaultTimeout() const { return defaultTimeoutMs_.load(); }
  int CommandTimeout(uint8_t command) const;  // the reply time-out used for a command
  INotifyTarget* NotifyWindow() const { return notify_.load(); }

  // The queue a transport fills with raw received chunks ("cmdRecNty").
  CDynQueue& RawQueue() { return rawQueue_; }

 protected:
  using Clock = std::chrono::steady_clock;
  // Queue geometry of a kind, base start of the worker threads (0 or -4), the handshake.
  void InitQueues(int sendSlot, int rawSlot);
  int StartWorkers(const char* name, INotifyTarget* notify);
  void SetKind(int kind) { kind_.store(kind); }
  void SetDefaultTimeout(int ms) { defaultTimeoutMs_.store(ms); }
  void SetCommandTimeout(uint8_t command, uint16_t ms) { commandTimeoutMs_[command] = ms; }
  // The pause between attempts and the quiet time after a retry (fuzzing runs them short).
  void SetPauses(int retryPauseMs, int quietMs) {
    retryPauseMs_ = retryPauseMs;
    quietMs_ = quietMs;
  }
  void StoreOpenArgument(const void* arg, int len);
  // After a successful open: Connected (Simulation for the simulation kind).
  void ResetLinkState();
  // Sends 0x04 and checks the reply: decoded length above 4, equal to LEN + 1, command 0x04.
  bool Handshake(uint8_t* reply, int replyCap, int timeoutMs);
  void Post(uint32_t message, uintptr_t wParam, intptr_t lParam);
  // Each level closes its own transport here and then calls the level below.
  virtual void CloseTransport() {}
  // True for transports that deliver whole frames per chunk (datagrams, HID reports): the parser
  // then starts afresh with every chunk, so a broken chunk cannot leak into the next one.
  virtual bool ChunksAreWholeFrames() const { return false; }
  // One received chunk, as the receive thread handles what the raw queue holds; a transport's
  // reader may hand its chunks here itself (any thread; chunks are handled one at a time).
  void ReceiveChunk(const uint8_t* chunk, int n);
  // Waits (matchLock_ held by lock, released meanwhile) until something may have answered the
  // attempt on the wire, or until. A transport whose input the waiting thread can read itself
  // reads it here (so that no other thread has to hand the reply over); then WakeReplyWaiter
  // ends such a wait when another thread took the reply.
  virtual void AwaitReply(std::unique_lock<std::mutex>& lock, Clock::time_point until);
  virtual void WakeReplyWaiter() {}
  // Hands what the transport has received already to ReceiveChunk, without waiting.
  virtual void DrainInput() {}

 private:
  struct Request;
  void SendLoop();
  // Before a request is written: late frames of a retried or abandoned request are waited out,
  // and whatever came while nothing was on the wire is taken off the link (and noted).
  void Quiesce(uint8_t command, Clock::time_point callerDeadline);
  // Runs a request's attempts on the calling thread: 1 when it was answered.
  int RunRequest(const Request& request);
  // A reply taken lately, kept to recognise its copy by content.
  struct SeenReply {
    uint64_t seq = 0;          // 0: empty
    uint64_t previousSeq = 0;  // the next older reply of the same hash
    uint64_t hash = 0;
    int len = 0;
    bool copySeen = false;
    std::chrono::steady_clock::time_point at{};
    uint8_t bytes[zelproto::kParseBufferBytes] = {};
    uint8_t request[zelproto::kMaxFrameBytes] = {};  // what it answered
    int requestLen = 0;
  };
  // An attempt that ended without its answer: the answer may still come, and then it is that
  // attempt's late answer, not a copy of the reply taken for another attempt of the request.
  struct Unanswered {
    bool live = false;
    Clock::time_point at{};
    uint8_t request[zelproto::kMaxFrameBytes] = {};
    int requestLen = 0;
  };
  static uint64_t ContentHash(const uint8_t* frame, int len);
  // The rest under matchLock_.
  void Accepted(const uint8_t* frame, int len, const Request& request, Clock::time_point written);
  SeenReply* FindSeen(const uint8_t* frame, int len, Clock::time_point now);
  void NoteCopy(SeenReply& entry, Clock::time_point now);
  void NoteUnanswered(const Request& request, Clock::time_point now);
  // The same bytes again as a reply taken lately: the late answer of an unanswered attempt of
  // the same request (that attempt is then answered), else a copy.
  void NoteRepeat(SeenReply& entry, Clock::time_point now);
  // A frame no reply taken lately holds: the late answer of an unanswered attempt it fits.
  bool TakeUnanswered(const uint8_t* frame, int len, Clock::time_point now);
  bool CopiesLately(Clock::time_point now) const;
  Clock::duration CopyWindow() const;
  void NoteUnclaimed(const uint8_t* frame, int len);  // takes matchLock_
  // Receive thread: a decoded frame, matched against the armed attempt (if any). False when
  // nobody could take it (no answer to the attempt on the wire, no copy of a reply taken).
  bool OnFrame(const uint8_t* frame, int len);
  bool Queue(const Request& request);  // counted in queued_
  void WakeSendThread();
  bool WaiterLive(uint64_t ticket);
  enum class LinkEvent { Valid, AttemptTimedOut, RequestFailed, Asked, StillUnanswered };
  void FeedLink(LinkEvent event);
  bool CallerWaits(const Request& request);
  bool PauseWhileWaited(int ms, const Request& request);
  void RecvLoop();
  // A decoded frame from the parser: an event notice (false), or a reply to match (true).
  bool TakeFrame(const uint8_t* frame, int len);
  void PollTick();
  int SendRequest(const uint8_t* frame, int frameLen, uint8_t* reply, int* replyLen, int timeoutMs,
                  bool wait, CEvent* event, bool evenIfLost);
  void Deliver(uint64_t ticket, const uint8_t* data, int len);
  bool SleepWhileRunning(int ms);
  void SetIdle(bool idle);
  bool Idle();

  std::atomic<int> kind_{kLinkClosed};
  std::atomic<bool> isOpen_{false};
  std::atomic<bool> running_{false};
  std::atomic<int> defaultTimeoutMs_{1000};
  uint16_t commandTimeoutMs_[256] = {};
  std::atomic<INotifyTarget*> notify_{nullptr};
  std::string interfaceName_;
  uint8_t openArgument_[kOpenArgumentBytes] = {};
  int openArgumentLength_ = 0;

  CThread sendThread_{"CommCmd Send"};
  CThread recvThread_{"CommCmd Recv"};
  CThreadTimer pollTimer_{"CommCmd Timer"};
  CEvent replyEvent_;
  CEvent pollEvent_;
  CDynQueue sendQueue_{"cmdSend"};
  CDynQueue rawQueue_{"cmdRecNty"};
  CDynQueue frameQueue_{"cmdFrame"};
  std::mutex chunkLock_;  // the parser and the handling of one chunk
  CFrameParser parser_;

  CTimedMutex sendLock_;  // held by a waiting caller until its reply or time-out
  // Requests on the send queue or being sent by the send thread; a waited caller with nothing
  // before it sends its command itself (directRunners_: such callers inside, for Close).
  std::atomic<int> queued_{0};
  std::mutex directLock_;
  std::condition_variable directCv_;
  int directRunners_ = 0;
  std::atomic<int64_t> lastDirectMs_{0};  // when a caller's own command last went or ended
  std::atomic<int> callersQueued_{
      0};  // callers waiting for the send lock (the poll yields to them)
  std::mutex idleLock_;
  bool idle_ = false;

  // The one caller currently waiting; the send thread writes only to a matching ticket.
  std::mutex waiterLock_;
  uint64_t nextTicket_ = 0;
  uint64_t waiterTicket_ = 0;
  CEvent* waiterEvent_ = nullptr;
  uint8_t* waiterReply_ = nullptr;
  int* waiterReplyLen_ = nullptr;
  int waiterResult_ = 0;

  // The attempt on the wire: the receive thread matches each frame against it and wakes the
  // caller itself; the send thread keeps the time-outs and the attempts.
  struct Attempt {
    bool armed = false;
    bool matched = false;
    const Request* request = nullptr;
    int number = 0;
    Clock::time_point written{};
    bool doubtful = false;  // only a copy of an earlier reply came so far
    Clock::time_point doubtfulUntil{};
  };

  std::mutex matchLock_;  // the attempt and the matching state below
  std::condition_variable matchCv_;
  Attempt attempt_;
  Clock::time_point duplicateSeenAt_{};  // a copy or a second answer came (matchLock_)

  // Reply matching (under matchLock_): the replies taken lately, how late copies have trailed
  // their originals, the unit's answer times, the request answered last.
  static constexpr int kSeenReplies = 4096;
  std::vector<SeenReply> seen_ = std::vector<SeenReply>(kSeenReplies);
  uint64_t nextSeq_ = 1;
  std::unordered_map<uint64_t, uint64_t> newestOf_;  // content hash -> newest reply's seq
  int64_t copyLagUs_ = 0;
  Clock::time_point copyLagAt_{};
  static constexpr int kRttSamples = 32;
  int64_t rttUs_[kRttSamples] = {};
  int rttCount_ = 0;
  int rttNext_ = 0;
  // The quickest answer since the open (a burst of slow ones does not make it slow).
  int64_t QuickestAnswerUs() const;
  int64_t quickestUs_ = 0;
  uint64_t answers_ = 0;
  int64_t SlowestAnswerUs() const;
  int64_t TypicalAnswerUs() const;
  static constexpr int kUnansweredKept = 32;
  Unanswered unanswered_[kUnansweredKept];
  int unansweredNext_ = 0;
  uint8_t lastFinished_[zelproto::kMaxFrameBytes] = {};
  int lastFinishedLen_ = 0;
  // The bytes of a copy that came for the request on the wire: the same again are its answer.
  uint64_t doubtHash_ = 0;
  int doubtLen_ = 0;
  uint64_t doubtSeq_ = 0;
  // Send side only: frames of an earlier request may still be on their way.
  int taintedCommand_ = -1;
  int retryPauseMs_ = 100;
  int quietMs_ = 40;  // the link quiet this long after a retry: no late reply is coming any more

  mutable std::mutex linkLock_;
  CLinkHealth health_;
  std::atomic<uint64_t> validReplies_{0};
  std::atomic<bool> waitsCancelled_{false};
  std::atomic<ICallerWait*> callerWait_{nullptr};

  std::mutex stopLock_;  // lets the send thread's pauses end at once on Close
  std::condition_variable stopCv_;
};
