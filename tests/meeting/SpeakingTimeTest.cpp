// Speaking time: the clock behind the speaking and requesting lists, the limit with its warning
// and automatic close, "+1 min" on the unit popup, and the speaker log, driven by a test clock
// and, end to end, by the emulator's live hall.
#include <QTest>

#include <set>

#include "MeetingFixture.h"
#include "app/IProjection.h"
#include "comm/CLinkHealth.h"
#include "comm/WindowMessages.h"
#include "QtTestEnv.h"
#include "data/SpeakerReport.h"
#include "text/Utf.h"
#include "emulator/EmuLiveHall.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/CSpeakerRowUI.h"
#include "session/CDiscussion.h"
#include "session/CLiveSession.h"
#include "session/CSpeakingClock.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CToolkit.h"

namespace {

// What the meeting window hands the projection.
class RecordingProjection : public IProjection {
 public:
  void ShowProjection(bool) override {}
  void PlaceOnMonitor(int) override {}
  int TargetMonitor() const override { return 1; }
  int MonitorCount() const override { return 2; }
  void ProjectItem(const _tagProjAgendar&, const QByteArray&, const std::string&) override {}
  void ProjectSignIn(const _tagSignAgendar&, int, int, int, bool) override {}
  bool ProjectVote(const _tagVoteAgendar&, VotePageKind, const VoteResultSlots&, bool) override {
    return true;
  }
  bool SaveSnapshot(const std::string&) override { return false; }
  void ProjectSpeaker(const SpeakerCard& card, bool showPage) override {
    cards.push_back(card);
    pages += showPage;
  }
  std::vector<SpeakerCard> cards;
  int pages = 0;
};

class ProjectingFrame : public TestMainFrame {
 public:
  IProjection* Projection() override { return &projection; }
  RecordingProjection projection;
};

struct TestClock {
  int64_t mono = 5'000'000;
  int64_t wall = 1'766'000'000'000;
  void Advance(int64_t ms) {
    mono += ms;
    wall += ms;
  }
  std::unique_ptr<CSpeakingClock> Make() {
    return std::make_unique<CSpeakingClock>([this] { return mono; }, [this] { return wall; });
  }
};

class SpeakingTimeTest : public MeetingTest {
 protected:
  void SetUp() override {
    MeetingTest::SetUp();
    ClearLog();
  }
  void TearDown() override {
    ClearLog();  // the sample database is shared by the suite
    MeetingTest::TearDown();
  }
  void ClearLog() {
    frame->Database().Speakers().Flush();  // the log's worker writes nothing after the delete
    frame->Database().Base().Execute("DELETE FROM ZelSpeakerLog");
    frame->Database().Base().Execute("DELETE FROM ZelSpeakLimit");
  }
  std::vector<SpeechEntry> Log() { return frame->Database().Speakers().List(); }
  // The meeting window on the default hall with the test clock.
  CMeetControl* Window() {
    CMeetControl* w = frame->Meet();
    w->FillSeatMap(std::nullopt, nullptr, false);
    w->SetSpeakingClock(clock.Make());
    return w;
  }
  void Lists(CMeetControl* w, std::initializer_list<int> a, std::initializer_list<int> b) {
    frame->SetLists(a, b);
    w->RefreshUnitStates();
  }
  static CSpeakerRowUI* Row(CMeetControl* w, const char* list, int i) {
    return dynamic_cast<CSpeakerRowUI*>(
        w->FindControl<CListUI>(QString::fromLatin1(list))->GetItemAt(i));
  }
  // Close commands (0x45 off) sent to one unit.
  int ClosesSentTo(int address) const {
    int n = 0;
    for (const SentFrame& f : frame->sent)
      n += f.command == 0x45 && f.payload.size() >= 3 && f.payload[0] == 0x55 &&
           (f.payload[1] | (f.payload[2] << 8)) == address;
    return n;
  }

  TestClock clock;
};

TEST_F(SpeakingTimeTest, ElapsedTimeAndTheWarningAndLimitThresholds) {
  auto c = clock.Make();
  c->SetRule({2, false});
  c->Update({}, {});
  c->Update({12}, {});
  struct Case {
    int64_t at;
    CSpeakingClock::Level level;
  } cases[] = {{0, CSpeakingClock::Level::Normal},       {89'999, CSpeakingClock::Level::Normal},
               {90'000, CSpeakingClock::Level::Warning}, {119'999, CSpeakingClock::Level::Warning},
               {120'000, CSpeakingClock::Level::Over},   {400'000, CSpeakingClock::Level::Over}};
  int64_t now = 0;
  for (const Case& k : cases) {
    clock.Advance(k.at - now);
    now = k.at;
    EXPECT_EQ(c->ElapsedMs(12), k.at);
    EXPECT_EQ(c->LevelOf(12), k.level) << k.at;
  }
  EXPECT_FALSE(c->SinceConnect(12));
  // "+1 min" moves the limit of that speaker only.
  clock.mono -= 400'000 - 120'000;
  EXPECT_TRUE(c->Extend(12));
  EXPECT_EQ(c->LimitMs(12), 180'000);
  EXPECT_EQ(c->LevelOf(12), CSpeakingClock::Level::Normal);
  EXPECT_FALSE(c->Extend(13));
  // Without a limit there is no warning however long it goes.
  c->SetRule({0, false});
  clock.Advance(3'600'000);
  EXPECT_EQ(c->LevelOf(12), CSpeakingClock::Level::Normal);
  EXPECT_EQ(c->LimitMs(12), 0);
}

TEST_F(SpeakingTimeTest, FirstReportMarksOpenMicrophonesSinceConnectAndRequestsCountTheirWait) {
  auto c = clock.Make();
  c->Update({3}, {5});
  clock.Advance(42'000);
  c->Update({3, 4}, {5, 6});
  EXPECT_TRUE(c->SinceConnect(3));
  EXPECT_FALSE(c->SinceConnect(4));
  EXPECT_EQ(c->WaitedMs(5), 42'000);
  EXPECT_EQ(c->WaitedMs(6), 0);
  EXPECT_EQ(c->CurrentSpeaker(), 4);
  c->Update({3}, {6});
  EXPECT_FALSE(c->IsWaiting(5));
  EXPECT_EQ(c->CurrentSpeaker(), 3);
  // After a link loss the next report starts afresh.
  c->CloseAll(SpeechCloser::LinkLost);
  EXPECT_FALSE(c->IsSpeaking(3));
  c->Update({3}, {});
  EXPECT_TRUE(c->SinceConnect(3));
  EXPECT_EQ(c->ElapsedMs(3), 0);
}

TEST_F(SpeakingTimeTest, TheLogSaysWhoClosedEachSpeech) {
  auto c = clock.Make();
  c->SetLog(&frame->Database().Speakers(), "m7");
  c->SetSeatLookup([](int a) {
    return CSpeakingClock::SeatFacts{std::to_string(a), a + 100, "Member " + std::to_string(a)};
  });
  c->SetRule({1, true});
  c->Update({}, {});
  c->Update({1, 2, 3, 4}, {});
  c->NoteOperatorClose(1);
  clock.Advance(5'000);
  c->Update({2, 3, 4}, {});  // 1: the operator's close, 5 s after it was asked
  c->NoteOperatorClose(2);
  clock.Advance(CSpeakingClock::kOperatorCloseMs + 1);
  c->Update({3, 4}, {});  // 2: too long after the request: the unit's own
  clock.Advance(60'000);
  EXPECT_EQ(c->TakeDueForClose(), (std::vector<int>{3, 4}));
  EXPECT_TRUE(c->TakeDueForClose().empty());  // once per speech
  c->Update({4}, {});                         // 3: the limit
  c->CloseAll(SpeechCloser::Shutdown);
  const auto log = Log();
  ASSERT_EQ(log.size(), 4u);
  const SpeechCloser expected[] = {SpeechCloser::Operator, SpeechCloser::Unit, SpeechCloser::Limit,
                                   SpeechCloser::Shutdown};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(log[i].address, i + 1);
    EXPECT_EQ(log[i].closedBy, expected[i]) << i;
    EXPECT_EQ(log[i].meeting, "m7");
    EXPECT_EQ(log[i].member, i + 101);
    EXPECT_EQ(log[i].name, "Member " + std::to_string(i + 1));
  }
  EXPECT_EQ(log[0].durationMs, 5'000);
  EXPECT_EQ(log[3].durationMs, 5'000 + CSpeakingClock::kOperatorCloseMs + 1 + 60'000);
  EXPECT_EQ(log[3].endMs - log[3].startMs, log[3].durationMs);
}

TEST_F(SpeakingTimeTest, ListsShowTimesTurnAmberThenRedAndTheLimitClosesOnce) {
  CMeetControl* w = Window();
  w->SetSpeakRule(2, true);
  Lists(w, {12}, {7});
  clock.Advance(95'000);
  w->TickSpeaking();
  CSpeakerRowUI* speaker = Row(w, "MtLstSpeaking", 0);
  CSpeakerRowUI* request = Row(w, "MtLstRequesting", 0);
  ASSERT_NE(speaker, nullptr);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(speaker->GetText(0), QStringLiteral("12"));
  EXPECT_EQ(speaker->GetText(CSpeakerRowUI::kTimeColumn), QStringLiteral("1:35 !"));
  EXPECT_EQ(speaker->GetTone(), CSpeakerRowUI::Tone::Warning);
  EXPECT_EQ(request->GetText(CSpeakerRowUI::kTimeColumn), QStringLiteral("1:35"));
  EXPECT_EQ(ClosesSentTo(12), 0);

  clock.Advance(25'000);
  w->TickSpeaking();
  EXPECT_EQ(speaker->GetText(CSpeakerRowUI::kTimeColumn), QStringLiteral("2:00 !!"));
  EXPECT_EQ(speaker->GetTone(), CSpeakerRowUI::Tone::Over);
  EXPECT_EQ(ClosesSentTo(12), 1);
  clock.Advance(3'000);
  w->TickSpeaking();  // the unit has not closed yet: no second command
  EXPECT_EQ(ClosesSentTo(12), 1);
  Lists(w, {}, {7});
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].closedBy, SpeechCloser::Limit);
  EXPECT_EQ(Log()[0].durationMs, 123'000);

  // The rule is the meeting's: stored, and shown again when the meeting is loaded.
  const SpeakRule stored = frame->Database().Speakers().Rule("");
  EXPECT_EQ(stored.limitMinutes, 2);
  EXPECT_TRUE(stored.autoClose);
  w->SetSpeakRule(0, true);
  w->ReloadMeeting(0);
  EXPECT_EQ(w->FindControl<CComboUI>(QStringLiteral("MtCobSpeakLimit"))->GetCurSel(), 0);
  EXPECT_FALSE(w->FindControl<CCheckBoxUI>(QStringLiteral("MtChkSpeakAutoClose"))->IsEnabled());
  Lists(w, {9}, {});
  clock.Advance(3'600'000);
  w->TickSpeaking();  // no limit: never closed
  EXPECT_EQ(ClosesSentTo(9), 0);
}

TEST_F(SpeakingTimeTest, EachMeetingKeepsItsLimitAndItsSpeeches) {
  CMeetControl* w = Window();
  auto* meetings = w->FindControl<CListUI>(QStringLiteral("MtLstMeetList"));
  ASSERT_GE(meetings->GetCount(), 1);
  meetings->SelectItem(0);
  w->ReloadMeeting(0);
  ASSERT_TRUE(w->HasMeeting());
  const std::string serial = Utf16ToUtf8(w->CurrentMeeting().sn.Str());
  w->SetSpeakRule(3, true);
  Lists(w, {5}, {});
  // Another meeting chosen while 5 speaks: the open speech stays with the first one.
  meetings->SelectItem(-1);
  w->ReloadMeeting(0);
  EXPECT_EQ(w->Speaking().Rule().limitMinutes, 0);
  Lists(w, {5, 6}, {});
  Lists(w, {}, {});
  meetings->SelectItem(0);
  w->ReloadMeeting(0);
  EXPECT_EQ(w->Speaking().Rule().limitMinutes, 3);
  EXPECT_TRUE(w->Speaking().Rule().autoClose);
  const auto log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].meeting, serial);
  EXPECT_EQ(log[0].address, 5);
  EXPECT_EQ(log[1].meeting, "");
  EXPECT_EQ(log[1].address, 6);
}

TEST_F(SpeakingTimeTest, AutomaticCloseIsOffByDefault) {
  CMeetControl* w = Window();
  w->FindControl<CComboUI>(QStringLiteral("MtCobSpeakLimit"))
      ->SelectItem(1);  // 1 min, as the operator picks it
  EXPECT_EQ(w->Speaking().Rule().limitMinutes, 1);
  EXPECT_FALSE(w->Speaking().Rule().autoClose);
  Lists(w, {4}, {});
  clock.Advance(61'000);
  w->TickSpeaking();
  EXPECT_EQ(Row(w, "MtLstSpeaking", 0)->GetTone(), CSpeakerRowUI::Tone::Over);
  EXPECT_EQ(ClosesSentTo(4), 0);
}

TEST_F(SpeakingTimeTest, PlusOneMinuteOnThePopupExtendsThatSpeaker) {
  CMeetControl* w = Window();
  w->SetSpeakRule(2, true);
  Lists(w, {9, 10}, {});
  CAgendarUnitCont* popup = frame->Popup();
  w->show();
  popup->ShowForSeat(10, 10, w->SeatOf(9)->PopupInfo());
  auto* plus = popup->FindControl<CButtonUI>(QStringLiteral("agcmt_btn_plus_minute"));
  ASSERT_NE(plus, nullptr);
  ASSERT_TRUE(WaitFor([&] { return plus->isVisible(); }));
  QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(w->Speaking().LimitMs(9), 180'000);
  EXPECT_EQ(w->Speaking().LimitMs(10), 120'000);
  clock.Advance(120'000);
  w->TickSpeaking();
  EXPECT_EQ(ClosesSentTo(10), 1);
  EXPECT_EQ(ClosesSentTo(9), 0);
  // Not offered to a unit that does not speak.
  popup->ShowForSeat(10, 10, w->SeatOf(11)->PopupInfo());
  EXPECT_FALSE(plus->isVisible());
}

TEST_F(SpeakingTimeTest, LogAcrossLinkLossAClosedWindowAndARestart) {
  CMeetControl* w = Window();
  CDiscussion& discussion = frame->Session()->Discussion();
  Lists(w, {12}, {});
  clock.Advance(30'000);
  // The engine's link state, as the main window hands it to the session and the windows.
  discussion.LinkLost();
  w->SendMessage(UM_LINK_STATE, uintptr_t(LinkState::Lost), 0);
  auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].closedBy, SpeechCloser::LinkLost);
  EXPECT_EQ(log[0].durationMs, 30'000);
  EXPECT_EQ(log[0].seat, "12");
  EXPECT_EQ(log[0].name,
            RecordQString(frame->Par().defaultAgenda.slots[12].member.name).toStdString());
  // Lists that arrive while the link is lost are not the hall: nothing opens.
  frame->SetLists({12}, {});
  EXPECT_FALSE(w->Speaking().IsSpeaking(12));
  // Back on line, the same microphone is still open: a new speech, "since connect".
  clock.Advance(5'000);
  discussion.LinkRestored();
  w->SendMessage(UM_LINK_STATE, uintptr_t(LinkState::Connected), 0);
  w->RefreshUnitStates();
  EXPECT_TRUE(w->Speaking().SinceConnect(12));
  EXPECT_EQ(Row(w, "MtLstSpeaking", 0)->GetText(CSpeakerRowUI::kTimeColumn),
            QStringLiteral("≥0:00"));
  clock.Advance(7'000);
  // The window goes: the speech goes on, and a new window shows it running.
  w->Destroy();
  delete w;
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[1].closedBy, SpeechCloser::Open);
  CMeetControl* again = frame->Meet();
  again->FillSeatMap(std::nullopt, nullptr, false);
  EXPECT_EQ(Row(again, "MtLstSpeaking", 0)->GetText(CSpeakerRowUI::kTimeColumn),
            QStringLiteral("≥0:07"));
  // The program ends: the session closes it before the database closes.
  discussion.Shutdown();
  log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[1].sinceConnect);
  EXPECT_EQ(log[1].closedBy, SpeechCloser::Shutdown);
  EXPECT_EQ(log[1].durationMs, 7'000);
  // The next run adds to what the log holds.
  frame.reset();
  frame = std::make_unique<TestMainFrame>();
  frame->SetLists({}, {});
  CMeetControl* next = Window();
  Lists(next, {12}, {});
  EXPECT_EQ(Log().size(), 3u);
}

TEST_F(SpeakingTimeTest, TheProjectionFollowsTheLatestSpeakerOnceSwitchedOn) {
  frame.reset();
  auto owned = std::make_unique<ProjectingFrame>();
  RecordingProjection& projection = owned->projection;
  frame = std::move(owned);
  CMeetControl* w = Window();
  w->SetSpeakRule(2, false);
  Lists(w, {12}, {});
  clock.Advance(10'000);
  Lists(w, {12, 27}, {});
  w->TickSpeaking();
  EXPECT_TRUE(projection.cards.empty());  // nothing until the operator asks
  w->FindControl<CCheckBoxUI>(QStringLiteral("MtChkProjectSpeaker"))->SetCheck(true);
  ASSERT_EQ(projection.cards.size(), 1u);
  EXPECT_EQ(projection.pages, 1);
  const SpeakerCard& first = projection.cards.back();
  EXPECT_FALSE(first.nobody);
  EXPECT_EQ(first.seat, QStringLiteral("27"));
  EXPECT_EQ(first.name, RecordQString(frame->Par().defaultAgenda.slots[27].member.name));
  EXPECT_EQ(first.limitMs, 120'000);
  clock.Advance(65'000);
  w->TickSpeaking();
  ASSERT_EQ(projection.cards.size(), 2u);
  EXPECT_EQ(projection.cards.back().elapsedMs, 65'000);
  EXPECT_EQ(projection.pages, 1);  // the seconds do not switch pages
  Lists(w, {}, {});
  w->TickSpeaking();
  EXPECT_TRUE(projection.cards.back().nobody);
  w->SetProjectSpeaker(false);
  const std::size_t shown = projection.cards.size();
  w->TickSpeaking();
  EXPECT_EQ(projection.cards.size(), shown);
}

TEST_F(SpeakingTimeTest, EveryWayASpeechEndsHasATextInBothLanguages) {
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    for (int by = int(SpeechCloser::Open); by <= int(SpeechCloser::Interrupted); ++by) {
      const char* key = SpeechCloserKey(SpeechCloser(by));
      EXPECT_FALSE(frame->GetText(QString::fromLatin1(key)).isEmpty())
          << key << " " << lang.toStdString();
    }
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
  EXPECT_EQ(frame->GetText(QStringLiteral("spk_closed_limit")), QStringLiteral("Speaking limit"));
}

// End to end: delegates of the emulator's live hall ask, speak and finish; every speech the
// central unit reports is in the log with its seat and a plausible length.
TEST_F(SpeakingTimeTest, LiveHallSpeechesReachTheLog) {
  ASSERT_TRUE(frame->ConnectEmulator());
  CMeetControl* w = Window();
  EmuLiveHall live(*frame->Emulator(), 11);
  std::set<int> opened;
  auto settled = [&] {
    std::vector<int> emuA, ours;
    for (uint16_t a : frame->Emulator()->ListA()) emuA.push_back(a);
    for (int i = 0; i < frame->Par().unitListACount; ++i) ours.push_back(frame->Par().unitListA[i]);
    std::sort(emuA.begin(), emuA.end());
    std::sort(ours.begin(), ours.end());
    return emuA == ours;
  };
  constexpr int kSteps = 40;
  constexpr int64_t kStepMs = 1'500;  // the live hall's pace
  for (int i = 0; i < kSteps; ++i) {
    live.Step();
    ASSERT_TRUE(WaitFor(settled, 10000)) << "step " << i;
    for (uint16_t a : frame->Emulator()->ListA()) opened.insert(a);
    clock.Advance(kStepMs);
    w->TickSpeaking();
  }
  const auto log = Log();
  ASSERT_GE(log.size(), 3u);
  std::set<int> logged;
  int stillOpen = 0;
  for (const SpeechEntry& e : log) {
    logged.insert(e.address);
    ASSERT_NE(w->SeatOf(e.address), nullptr);
    EXPECT_EQ(e.seat, RecordQString(w->SeatOf(e.address)->Seat().label).toStdString());
    if (e.closedBy == SpeechCloser::Open) {
      ++stillOpen;
      EXPECT_TRUE(w->Speaking().IsSpeaking(e.address));
      continue;
    }
    EXPECT_EQ(e.closedBy, SpeechCloser::Unit);  // the delegates finished by themselves
    // A microphone opened and closed within one step of the hall lasts no step at all.
    EXPECT_GE(e.durationMs, 0);
    EXPECT_LE(e.durationMs, kSteps * kStepMs);
    EXPECT_EQ(e.durationMs % kStepMs, 0);
  }
  // Every speech seen between the steps is in the log (the pump may also catch one in passing).
  for (int a : opened) EXPECT_TRUE(logged.count(a)) << a;
  EXPECT_EQ(stillOpen, int(frame->Emulator()->ListA().size()));
}

// End to end: the limit closes the microphone on the central unit, with one command.
TEST_F(SpeakingTimeTest, LimitClosesTheMicrophoneOnTheCentralUnit) {
  ASSERT_TRUE(frame->ConnectEmulator());
  CMeetControl* w = Window();
  w->SetSpeakRule(1, true);
  ASSERT_TRUE(frame->Emulator()->PressMicKey(7));
  ASSERT_TRUE(WaitFor([&] { return w->Speaking().IsSpeaking(7); }, 10000));
  clock.Advance(59'000);
  w->TickSpeaking();
  EXPECT_EQ(ClosesSentTo(7), 0);
  clock.Advance(1'000);
  w->TickSpeaking();
  ASSERT_TRUE(WaitFor(
      [&] { return frame->Emulator()->ListA().empty() && !w->Speaking().IsSpeaking(7); }, 10000));
  w->TickSpeaking();
  EXPECT_EQ(ClosesSentTo(7), 1);
  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].closedBy, SpeechCloser::Limit);
  EXPECT_EQ(log[0].durationMs, 60'000);
}

}  // namespace
