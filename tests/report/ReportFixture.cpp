/*
 * Puts a real report window into the sign-in and vote test frame and plays a whole meeting against
 * the emulator. Messages posted to the main window go to the base frame first and then to the
 * report window, if there is one. The window is created at the first call of Report() and
 * destroyed with the frame. RunSampleMeeting needs the roll call finished before the votes, as V01
 * takes its voters from it.
 */
#include "ReportFixture.h"

#include "QtTestEnv.h"
#include "emulator/EmuHall.h"
#include "report/CReportCount.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"

ReportFrame::ReportFrame() {
  // The opener belongs to the class, not to one window, and the lambda holds this frame's pointer,
  // so it must not outlive the frame.
  CReportCount::SetFileOpener([this](const QString& path) {
    opened << path;
    return true;
  });
}

// This body runs before the base destructor, so the window goes while the base frame still exists.
// The guarded pointer is null if the window was never made or is already deleted.
ReportFrame::~ReportFrame() {
  if (report_) {
    report_->Destroy();
    delete report_.data();
  }
  CReportCount::SetFileOpener(nullptr);
  Drain();
}

INotifyTarget* ReportFrame::Window(WorkSlot slot) {
  if (slot == WorkSlot::Report && report_) return report_.data();
  return SignVoteFrame::Window(slot);
}

void ReportFrame::PostToMain(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  SignVoteFrame::PostToMain(message, wParam, lParam);
  // The report window ignores what it does not refresh on.
  if (report_) report_->post(message, wParam, lParam);
}

// Later calls return the same window, so items a test wants in it from the beginning have to be
// saved before the first call.
CReportCount* ReportFrame::Report() {
  if (!report_) {
    report_ = new CReportCount;
    report_->SetParentResource(CWinImpComm::MainResource());
    EXPECT_TRUE(report_->Create(nullptr, QStringLiteral("REPORTCOUNT"), WindowKind::Frame));
    report_->resize(1440, 860);
    Drain();
  }
  return report_.data();
}

namespace {

// Counts just the keys the emulator accepted and waits up to 15 s for that many entries before
// ending the vote. Ending sooner could lose keys still on their way.
bool Vote(ReportFrame& frame, const char* serial, const std::vector<std::pair<int, int>>& keys) {
  CVoteControl* v = frame.Vote();
  if (!v->SelectItem(QString::fromLatin1(serial)) || !v->StartVote()) return false;
  int sent = 0;
  for (auto [address, value] : keys) sent += frame.Emulator()->Vote(address, value) ? 1 : 0;
  if (!WaitFor([v, sent] { return v->VoteEntryCount() >= sent; }, 15000)) return false;
  return v->EndVote(true) && v->Current().state == kAgendaFinished;
}

}  // namespace

bool RunSampleMeeting(ReportFrame& frame) {
  if (!frame.ConnectEmulator()) return false;
  CSigninControl* s = frame.Sign();
  if (!s->SelectItem(QStringLiteral("S01")) || !s->StartSignIn(false)) return false;
  // 30 units from the range and unit 501 make 31. Any other sum stops the run, because the
  // expected percentages rest on it.
  int signedIn = frame.Emulator()->SignIn(1, 30) + (frame.Emulator()->SignIn(501) ? 1 : 0);
  if (signedIn != 31 || !WaitFor([s] { return s->SignEntryCount() == 31; }, 15000)) return false;
  if (!s->EndSignIn(true)) return false;

  std::vector<std::pair<int, int>> resolution, election, rating;
  for (int a = 1; a <= 12; ++a) resolution.emplace_back(a, kEmuAgree);
  for (int a = 13; a <= 20; ++a) resolution.emplace_back(a, kEmuOppose);
  for (int a = 21; a <= 25; ++a) resolution.emplace_back(a, kEmuAbstain);
  const int masks[] = {0b001, 0b011, 0b010, 0b110, 0b101, 0b100};
  // Each mask has one bit per candidate: unit 1 takes masks[1] = 0b011, the first two, and unit 6
  // takes masks[0] = 0b001, the first alone.
  for (int a = 1; a <= 36; ++a) election.emplace_back(a, masks[a % 6]);
  // Units 1 to 5 give 2, 3, 4, 5, 1 and the pattern repeats, so each value comes four times among
  // 20 units.
  for (int a = 1; a <= 20; ++a) rating.emplace_back(a, 1 + a % 5);
  // The votes run one after another, and the first that fails keeps the later ones from starting.
  return Vote(frame, "V01", resolution) && Vote(frame, "V02", election) &&
         Vote(frame, "V03", rating);
}
