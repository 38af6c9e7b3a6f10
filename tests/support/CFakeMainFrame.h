#pragma once
// The main window as a window under test or a benchmark sees it, without the main window: a
// real link engine (used once linked, otherwise commands are answered here), a real database
// (its own, or a shared one), the main skin's texts, message boxes answered by script, and every
// command sent and message posted recorded. The event pump runs behind UM_EVENTS_PENDING on the
// user-interface thread, as in the main window. A suite that needs more overrides just that.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "app/CEventPump.h"
#include "app/IMainFrame.h"
#include "app/IWorkWindows.h"
#include "comm/CCommCmdAll.h"
#include "comm/INotifyTarget.h"
#include "data/CMeetDatabase.h"
#include "session/CLiveSession.h"
#include "tests/support/CScriptedDialogs.h"

class CSkinResource;
class EmuCore;

struct SentFrame {
  uint8_t command = 0;
  std::vector<uint8_t> payload;              // between the command byte and the end mark
  std::chrono::steady_clock::time_point at;  // when it was handed over
};

struct PostedMessage {
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};

class CFakeMainFrame : public IMainFrame, public IWorkWindows, public INotifyTarget {
 public:
  // Installs itself as the main frame and its dialogs as the toolkit's. Without a shared
  // database the frame's own (unopened) one is used.
  explicit CFakeMainFrame(CMeetDatabase* shared = nullptr);
  ~CFakeMainFrame() override;
  CFakeMainFrame(const CFakeMainFrame&) = delete;
  CFakeMainFrame& operator=(const CFakeMainFrame&) = delete;

  // --- IMainFrame
  int SendCommand(const uint8_t* frame, int len, uint8_t* reply, int* replyLen, int timeoutMs,
                  bool wait) override;
  int SendChecked(const uint8_t* frame, int len, uint8_t* replyCopy, int timeoutMs) override;
  QString GetText(const QString& key) const override;
  _tagPar& Par() override { return database_->Par(); }
  _tagNpar& Npar() override { return database_->Npar(); }
  CMeetDatabase& Database() override { return *database_; }
  // Once linked the pump's flags, before that the ones set here.
  uint8_t UnitFlag(int address) const override;
  void SetFlag(int address, uint8_t value) { flags_[address] = value; }
  const uint8_t* CenterInfo() const override { return info; }
  void PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  QWidget* MainWidget() override { return nullptr; }
  CWinImpComm* UnitPopup() override { return nullptr; }
  CLiveSession* Session() override { return &session_; }

  // --- IWorkWindows: the windows a test placed in their slots, nothing else.
  INotifyTarget* Window(WorkSlot slot) override { return windows_[size_t(slot)]; }
  bool IsSender(WorkSlot, uintptr_t) override { return false; }
  INotifyTarget* UnitPopupTarget() override { return nullptr; }
  bool MainHidden() override { return false; }
  ISignInEntries* SignInEntries() override { return nullptr; }
  IVoteEntries* VoteEntries() override { return nullptr; }
  void SetWindow(WorkSlot slot, INotifyTarget* window) { windows_[size_t(slot)] = window; }

  // --- INotifyTarget: the engine's messages; UM_EVENTS_PENDING runs the pump while linked.
  void post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  // Opens the engine to a central unit on loopback UDP and keeps the information block, as the
  // login does; commands go to the engine from then on. False when the unit did not answer.
  bool LinkTo(uint16_t port);
  // Closes the engine; commands are answered here again.
  void Unlink();
  // The emulator's unit states (into Npar) and parameter block (into Par), as the login copies
  // them.
  void CopyUnitStates(EmuCore& core);
  void CopyCenter(EmuCore& core);

  int CountSent(uint8_t command) const;
  const SentFrame* LastSent(uint8_t command) const;
  int CountPosted(uint32_t message) const;
  const PostedMessage* LastPosted(uint32_t message) const;
  // Texts of the message boxes shown, in order; how many showed this text.
  QStringList Messages() const { return dialogs.MessageTexts(); }
  int Messages(const QString& text) const { return int(Messages().count(text)); }

  // Opens the frame's own database as a fresh file in its own temporary folder.
  bool OpenFreshDatabase();

  QTemporaryDir dir;  // before the database: removed after it is closed
  CMeetDatabase db;   // the frame's own database (unused when a shared one was given)
  CCommCmdAll engine;
  // Commands go to the engine; otherwise SendCommand gives 0 and SendChecked a good reply
  // (status clear) when replyOk, else 0.
  bool linked = false;
  bool replyOk = true;
  uint8_t info[28] = {};                      // the central unit's information block
  std::shared_ptr<const CSkinResource> skin;  // the main window's texts; none: empty texts
  CScriptedDialogs dialogs;
  std::vector<SentFrame> sent;
  std::vector<PostedMessage> posted;

 protected:
  // After each pump on the user-interface thread (the main window routes what changed then).
  virtual void Pumped() {}

 private:
  void Record(const uint8_t* frame, int len);

  CMeetDatabase* database_;
  uint8_t flags_[kMaxUnitAddress + 1] = {};
  CEventPump pump_;
  // Its jobs run at once on the caller's thread: a window's action has its outcome when the
  // call returns, as the recorded commands are answered at once.
  CLiveSession session_{*this};
  std::array<INotifyTarget*, kWorkSlotCount> windows_{};
  std::mutex sentMutex_;  // workers behind the wait window send too
  QObject queue_;         // the pump's queued calls go with the frame
};

// The repository's main skin (Skin/Main.xml), loaded once: the toolkit's skin folder and the
// work windows' main resource are set to it.
std::shared_ptr<CSkinResource> LoadMainSkin();
