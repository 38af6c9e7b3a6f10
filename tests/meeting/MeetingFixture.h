#pragma once
// A main frame for the meeting windows: the sample hall database (made once per run), the
// process-wide blocks restored before every test, every command recorded and, when a test
// connects the emulator, sent to it over UDP with the real event pump behind UM_EVENTS_PENDING
// (tests/support/CFakeMainFrame.h); the meeting window and the unit popup in their slots.
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "tests/support/CFakeMainFrame.h"

class CMeetControl;
class CAgendarUnitCont;
class CWinImpComm;

class TestMainFrame : public CFakeMainFrame {
 public:
  TestMainFrame();
  ~TestMainFrame() override;

  CWinImpComm* UnitPopup() override;
  INotifyTarget* Window(WorkSlot slot) override;
  INotifyTarget* UnitPopupTarget() override;

  // Connects the engine to an emulator served on loopback; false when it did not log in.
  bool ConnectEmulator(EmuConfig config = {});
  EmuCore* Emulator() { return core_.get(); }
  CCommCmdAll* Engine() { return linked ? &engine : nullptr; }
  // Units 1..40 and 501..502 present (the sample hall's), or only the given ones.
  void SetPresent(std::initializer_list<int> addresses, bool present = true);
  void SetAllPresent();
  // Stores unit lists A/B as the event pump does (the session's discussion follows).
  void SetLists(std::initializer_list<int> a, std::initializer_list<int> b);

  // Windows made on demand (the meeting window and the popup).
  CMeetControl* Meet();
  CAgendarUnitCont* Popup();

 private:
  std::unique_ptr<EmuCore> core_;
  std::unique_ptr<EmuUdpServer> server_;
  QPointer<CMeetControl> meet_;
  QPointer<CAgendarUnitCont> popup_;
};

class MeetingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<TestMainFrame> frame;
};

// The sample hall database of this run (created on first use in a temporary folder).
QString SampleDatabasePath();
