#pragma once
// A main frame for the meeting windows: the sample hall database (made once per run), the
// process-wide blocks restored before every test, every command recorded and, when a test
// connects the emulator, sent to it over UDP with the real event pump behind UM_EVENTS_PENDING.
#include <gtest/gtest.h>

#include <QPointer>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "app/CEventPump.h"
#include "app/IMainFrame.h"
#include "app/IWorkWindows.h"
#include "comm/CCommCmdAll.h"
#include "data/CMeetDatabase.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "toolkit/CScriptedDialogs.h"

class CMeetControl;
class CAgendarUnitCont;
class CWinImpComm;

struct SentFrame {
  uint8_t command = 0;
  std::vector<uint8_t> payload;              // between the command byte and the end mark
  std::chrono::steady_clock::time_point at;  // when it was handed over
};

class TestMainFrame : public IMainFrame, public IWorkWindows, public INotifyTarget {
 public:
  TestMainFrame();
  ~TestMainFrame() override;

  // IMainFrame
  int SendCommand(const uint8_t* frame, int len, uint8_t* reply, int* replyLen, int timeoutMs,
                  bool wait) override;
  int SendChecked(const uint8_t* frame, int len, uint8_t* replyCopy, int timeoutMs) override;
  QString GetText(const QString& key) const override;
  _tagPar& Par() override { return db_->Par(); }
  _tagNpar& Npar() override { return db_->Npar(); }
  CMeetDatabase& Database() override { return *db_; }
  uint8_t UnitFlag(int address) const override;
  const uint8_t* CenterInfo() const override { return info_; }
  void PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  QWidget* MainWidget() override { return nullptr; }
  CWinImpComm* UnitPopup() override;

  // IWorkWindows (for the event pump)
  INotifyTarget* Window(WorkSlot slot) override;
  bool IsSender(WorkSlot, uintptr_t) override { return false; }
  INotifyTarget* UnitPopupTarget() override;
  bool MainHidden() override { return false; }
  ISignInEntries* SignInEntries() override { return nullptr; }
  IVoteEntries* VoteEntries() override { return nullptr; }

  // INotifyTarget: the engine's messages, handled on the UI thread.
  void post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  // Connects the engine to an emulator served on loopback; false when it did not log in.
  bool ConnectEmulator(EmuConfig config = {});
  EmuCore* Emulator() { return core_.get(); }
  CCommCmdAll* Engine() { return linked_ ? &engine_ : nullptr; }
  // Units 1..40 and 501..502 present (the sample hall's), or only the given ones.
  void SetPresent(std::initializer_list<int> addresses, bool present = true);
  void SetAllPresent();
  void SetLists(std::initializer_list<int> a, std::initializer_list<int> b);
  void SetFlag(int address, uint8_t value) { flags_[address] = value; }

  // Windows made on demand (the meeting window and the popup).
  CMeetControl* Meet();
  CAgendarUnitCont* Popup();

  std::vector<SentFrame> sent;
  std::vector<std::tuple<uint32_t, uintptr_t, intptr_t>> posted;
  bool replyOk = true;  // without the emulator: whether commands succeed
  CScriptedDialogs dialogs;

  int CountSent(uint8_t command) const;
  const SentFrame* LastSent(uint8_t command) const;

 private:
  CMeetDatabase* db_ = nullptr;
  uint8_t info_[28] = {};
  uint8_t flags_[513] = {};
  std::unique_ptr<EmuCore> core_;
  std::unique_ptr<EmuUdpServer> server_;
  CEventPump pump_;
  bool linked_ = false;
  std::mutex sentMutex_;  // workers behind the wait window send too
  QPointer<CMeetControl> meet_;
  QPointer<CAgendarUnitCont> popup_;
  CCommCmdAll engine_;  // last: closed before the emulator goes
};

class MeetingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<TestMainFrame> frame;
};

// The sample hall database of this run (created on first use in a temporary folder).
QString SampleDatabasePath();
