#pragma once
// The sign-in and vote windows' test main frame with the report window in its slot: what the
// other windows post to the main window reaches the report window, as the router forwards it.
#include <QPointer>
#include <QStringList>

#include "../signvote/SignVoteFixture.h"

class CReportCount;

class ReportFrame : public SignVoteFrame {
 public:
  ReportFrame();
  ~ReportFrame() override;
  INotifyTarget* Window(WorkSlot slot) override;
  void PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  CReportCount* Report();
  QStringList opened;  // files handed to the desktop

 private:
  QPointer<CReportCount> report_;
};

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override { frame = std::make_unique<ReportFrame>(); }
  void TearDown() override { frame.reset(); }
  std::unique_ptr<ReportFrame> frame;
};

// The sample meeting run against the emulator: the roll call S01 (units 1..30 and 501 sign in),
// the named resolution V01 (voters from S01), the election V02 and the rating V03, each ended
// by hand. False when a step did not happen.
bool RunSampleMeeting(ReportFrame& frame);
