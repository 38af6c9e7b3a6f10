// The vote window: start parameters, key decoding, live pages, the end and the stored result,
// against the emulator over loopback UDP where the keys cross the link.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QtTestEnv.h"
#include "SignVoteFixture.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "emulator/EmuHall.h"
#include "meeting/SeatText.h"
#include "signvote/CVoteControl.h"
#include "toolkit/CControlUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"
#include "tools/zel-samplehall/SampleHall.h"

using VoteTest = SignVoteTest;
using Button = CVoteControl::ProjectionButton;

namespace {

// Builds an item that has not been started. The int arguments are narrowed to the record's field
// widths, so a type must fit 8 bits and a voter count 16. Tests set the remaining fields
// themselves before handing the item to OpenWith.
std::unique_ptr<_tagVoteAgendar> MakeVote(const char* serial, int type, int voters) {
  auto v = NewRecord<_tagVoteAgendar>();
  v->sn.SetUtf8(serial);
  v->name.SetUtf8("Budget 2027");
  v->seatSource.SetUtf8(samplehall::kMeetingSerial);
  v->voteType = uint8_t(type);
  v->voterTotal = uint16_t(voters);
  v->state = kAgendaNotStarted;
  return v;
}

// Saves the item, refills the list and selects the row by serial, in that order, because the
// selection needs a row for the newly saved record. The checks are EXPECTs, so a failure here is
// reported but the caller still gets the window. The window comes from the frame, so the pointer
// must not outlive it.
CVoteControl* OpenWith(SignVoteFrame& frame, const _tagVoteAgendar& item) {
  EXPECT_TRUE(frame.Database().Votes().Save(item));
  CVoteControl* w = frame.Vote();
  w->FillList();
  EXPECT_TRUE(w->SelectItem(RecordQString(item.sn)));
  Drain();
  EXPECT_TRUE(w->HasItem());
  return w;
}

// Needs at least one projected page, since back() on an empty container is undefined. Call it
// again after each projection instead of keeping the reference: it denotes the page that was last
// at the time of the call.
const RecordingProjection::VotePage& LastPage(SignVoteFrame& frame) {
  return frame.projection.votePages.back();
}

}  // namespace

TEST_F(VoteTest, StartParametersByType) {
  const struct {
    int type, candidates, selections, tick, onlySigned;
    // The numbers count from the byte after the mode, so byte3 is payload[4] and byte4 is
    // payload[5]. In an election byte4 packs candidates from bit 5 and selections from bit 2: 3
    // and 2 give 96 + 8 = 104. Nine selections are 0b1001, of which the low three bits leave 1.
    uint8_t byte3, byte4;
  } cases[] = {
      {kVoteResolution, 0, 0, 0, 0, 1, 0x01},
      {kVoteResolution, 0, 0, 0, 1, 0, 0x01},
      {kVoteElection, 3, 2, 0, 0, 1, 3 << 5 | 2 << 2 | 0},
      {kVoteElection, 5, 9, 0, 0, 1, 5 << 5 | 1 << 2 | 0},  // the selection field keeps 3 bits
      {kVoteRating, 0, 0, 0, 0, 1, 0x03},
  };
  for (const auto& c : cases) {
    // Destroys the old frame before the next is built. Assigning directly would construct the new
    // one while the old still existed, so two frames would be alive at once.
    frame.reset();
    frame = std::make_unique<SignVoteFrame>();
    auto v = MakeVote("V1", c.type, 300);
    v->candidates = uint8_t(c.candidates);
    v->selections = uint8_t(c.selections);
    v->tickType = uint8_t(c.tick);
    v->onlySigned = uint8_t(c.onlySigned);
    CVoteControl* w = OpenWith(*frame, *v);
    ASSERT_TRUE(w->StartVote());
    // Pins the cap: the smaller of the configured total and the present units is used, and that
    // same 42 must reach the item's lastExpected and the first slot of the voting page.
    EXPECT_EQ(w->Expected(), 42);  // the configured 300, within the present units
    const SentFrame* mode = frame->LastSent(0x5A);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->payload, (std::vector<uint8_t>{4, 0, 0, 0, c.byte3, c.byte4, 0, 0, 0}))
        << c.type;
    EXPECT_EQ(frame->Npar().U8(NparOffsets::kWorkMode), 4);
    EXPECT_EQ(w->Current().lastExpected, 42);
    ASSERT_FALSE(frame->projection.votePages.empty());
    EXPECT_EQ(LastPage(*frame).kind, VotePageKind::Voting);
    EXPECT_EQ(LastPage(*frame).data[0], 42);
  }
}

// With tickType 1 the voters come from the sign-in named by signSource. An empty sign-in must be
// refused before any mode frame goes out, leaving the item's state as it was.
TEST_F(VoteTest, VotersFromASignInThatSignedNobodyCannotStart) {
  auto sign = MakeSignItem("S1", {1, 2, 3});
  sign->state = kAgendaFinished;
  sign->lastSigned = 0;
  ASSERT_TRUE(frame->Database().Signs().Save(*sign));
  auto v = MakeVote("V1", kVoteResolution, 30);
  v->tickType = 1;
  v->signSource.SetUtf8("S1");
  CVoteControl* w = OpenWith(*frame, *v);
  EXPECT_FALSE(w->StartVote());
  EXPECT_TRUE(frame->Shown("main_txt_exec_fail"));
  EXPECT_EQ(frame->CountSent(0x5A), 0);
  EXPECT_EQ(w->Current().state, kAgendaNotStarted);

  // With signed units they go to the central unit first and set the expected count.
  sign->lastSigned = 2;
  // finalSigned is indexed by unit address, so units 1 and 3 are the two voters expected below,
  // although the item itself is configured for 30.
  sign->finalSigned[1] = sign->finalSigned[3] = 1;
  // Saving the sign-in is enough for the second attempt: the vote is not selected again, so
  // StartVote has to pick up the sign-in's current record when it runs.
  ASSERT_TRUE(frame->Database().Signs().Save(*sign));
  ASSERT_TRUE(w->StartVote());
  EXPECT_EQ(w->Expected(), 2);
  const SentFrame* units = frame->LastSent(0x69);
  ASSERT_NE(units, nullptr);
  EXPECT_EQ(frame->LastSent(0x5A)->payload[4], 0);  // voters chosen by sign-in
}

// No vote is started here. The test writes the type byte straight into Npar, which shows that
// decoding follows the running parameters and not the selected item.
TEST_F(VoteTest, KeysAreDecodedByTheRunningType) {
  CVoteControl* w = frame->Vote();
  frame->Npar().bytes[NparOffsets::kWorkParams + 4] = 3 << 5 | kVoteElection;
  // The key sits above bit 0: 0x0A shifted right by one is 5, candidates 1 and 3. Both 0x00 and
  // 0x01 carry no candidate and become 0x20, the mark for pressed without a choice. 0x80 and 0xFE
  // are dropped to 0, yet their entries stay in the list.
  const zelcmd::VoteEntry election[] = {{1, 0x00}, {2, 0x01}, {3, 0x0A}, {4, 0x80}, {5, 0xFE}};
  EXPECT_EQ(w->AppendVoteEntries(election, 5), 5);
  EXPECT_EQ(w->ReceivedKeys(), (std::vector<uint16_t>{0x20, 0x20, 5, 0, 0}));
  // Changing the type affects later batches alone; the five election keys already decoded keep
  // their values. A resolution key is shifted the same way, so 0x02 gives 1 and 0x06 gives 3.
  frame->Npar().bytes[NparOffsets::kWorkParams + 4] = kVoteResolution;
  const zelcmd::VoteEntry resolution[] = {{6, 0x02}, {7, 0x06}};
  w->AppendVoteEntries(resolution, 2);
  EXPECT_EQ(w->ReceivedKeys().back(), 3);
  EXPECT_EQ(w->ReceivedKeys()[5], 1);
  EXPECT_EQ(w->VoteEntryCount(), 7);
  EXPECT_EQ(w->ReceivedAddresses().back(), 7);
  // 513 are kept, the rest counted.
  std::vector<zelcmd::VoteEntry> many(600, zelcmd::VoteEntry{9, 2});
  // Seven entries are already held, so 513 - 7 = 506 fit and 600 - 506 = 94 are dropped. The entry
  // count still goes on to 607, which means it can exceed the size of the received lists.
  EXPECT_EQ(w->AppendVoteEntries(many.data(), 600), 506);
  EXPECT_EQ(w->VoteEntryCount(), 607);
  EXPECT_EQ(w->DroppedEntries(), 94);
}

TEST_F(VoteTest, ADroppedElectionKeyCountsLiveButNotAtTheEnd) {
  auto v = MakeVote("V1", kVoteElection, 5);
  v->candidates = 3;
  v->liveCounts = 1;
  CVoteControl* w = OpenWith(*frame, *v);
  ASSERT_TRUE(w->StartVote());
  // 0x02 decodes to candidate 1, 0x40 to 0x20 (slot 5, pressed without a candidate), and 0x80 to
  // nothing.
  const zelcmd::VoteEntry keys[] = {{1, 0x02}, {2, 0x40}, {3, 0x80}};
  w->AppendVoteEntries(keys, 3);
  voteresult::Slots live = w->CurrentSlots();
  EXPECT_EQ(live, (voteresult::Slots{1, 0, 0, 0, 0, 1, 2, 0}));  // 5 expected, 3 received
  ASSERT_TRUE(w->EndVote(true));
  // The stored key 0 looks the same as no press, so the final slots are counted from keys: 5
  // expected minus 2 usable gives 3 not voted. lastVoted is counted from entries and stays 3, so
  // the two figures differ on purpose here.
  EXPECT_EQ(w->Current().finalKey[3], 0);
  EXPECT_EQ(w->Current().lastVoted, 3);
  EXPECT_EQ(w->CurrentSlots(), (voteresult::Slots{1, 0, 0, 0, 0, 1, 3, 0}));  // unit 3 not voted
}

TEST_F(VoteTest, SelectionProjectsTheThemeOnlyWithASecondMonitor) {
  auto v = MakeVote("V1", kVoteResolution, 10);
  CVoteControl* w = OpenWith(*frame, *v);
  EXPECT_TRUE(frame->projection.votePages.empty());
  EXPECT_EQ(w->LastButton(), Button::Voting);
  // The first selection ran with the fixture's default monitors and projected nothing. Raising the
  // number has no effect by itself; the next selection produces exactly one page.
  frame->projection.monitors = 2;
  auto v2 = MakeVote("V2", kVoteResolution, 10);
  OpenWith(*frame, *v2);
  ASSERT_EQ(frame->projection.votePages.size(), 1u);
  EXPECT_EQ(LastPage(*frame).kind, VotePageKind::Theme);
}

TEST_F(VoteTest, ProjectionPagesByState) {
  auto v = MakeVote("V1", kVoteResolution, 12);
  CVoteControl* w = OpenWith(*frame, *v);
  w->Project(Button::Voting);
  // Before a start the configured 12 serve as the expected number in slot 0, and slot 2 holds
  // those still missing, also 12.
  EXPECT_EQ(LastPage(*frame).data, (VoteResultSlots{12, 0, 12, 0, 0, 0, 0}));
  w->Project(Button::Voted);
  // No counts exist yet, so 12 stands in the last slot and the rest are zero. The running vote
  // with liveCounts in the next test fills the first four slots instead.
  EXPECT_EQ(LastPage(*frame).data, (VoteResultSlots{0, 0, 0, 0, 0, 0, 12}));
  w->Project(Button::Other);
  EXPECT_EQ(LastPage(*frame).kind, VotePageKind::Tip);
  EXPECT_EQ(w->LastButton(), Button::Other);
}

// --- Over the emulator ----------------------------------------------------------------------

TEST_F(VoteTest, ResolutionEndsOnTheExactEntryAndStoresTheChoices) {
  ASSERT_TRUE(frame->ConnectEmulator());
  // Automatic ending compares entries with the expected 4, so the vote has to survive the third
  // entry and finish on the fourth without a call to EndVote.
  frame->Par().voteAutoEnd = 1;
  auto v = MakeVote("V1", kVoteResolution, 4);
  v->liveCounts = 1;
  v->namedVote = 1;
  v->passThreshold = 50.0;
  v->passRule = 1;
  CVoteControl* w = OpenWith(*frame, *v);
  ASSERT_TRUE(w->StartVote());
  // Makes the result page the one pressed last, so the live updates below rebuild it instead of
  // the voting page shown by the start.
  w->Project(Button::Voted);
  EmuCore& emu = *frame->Emulator();
  EXPECT_TRUE(emu.Vote(1, kEmuAgree));
  EXPECT_TRUE(emu.Vote(2, kEmuOppose));
  EXPECT_TRUE(emu.Vote(3, kEmuAgree));
  ASSERT_TRUE(WaitFor([w] { return w->VoteEntryCount() == 3; }));
  // Waits separately for the page, as the entry count can be reached before the projection is
  // refreshed. A 2 in slot 0 needs the agreeing keys of units 1 and 3, so an earlier page cannot
  // satisfy it.
  ASSERT_TRUE(WaitFor([this] { return LastPage(*frame).data[0] == 2; }));
  EXPECT_EQ(LastPage(*frame).kind, VotePageKind::Result);  // the page pressed last is rebuilt
  EXPECT_EQ(LastPage(*frame).data, (VoteResultSlots{2, 0, 1, 1, 0, 0, 0}));
  EXPECT_EQ(w->Current().state, kAgendaRunning);
  EXPECT_TRUE(emu.Vote(4, kEmuAbstain));
  ASSERT_TRUE(WaitFor([w] { return w->Current().state == kAgendaFinished; }));
  EXPECT_EQ(emu.WorkMode(), 0);
  // Loads into a fresh record so the checks below see what was written to the database, not the
  // window's own copy.
  auto stored = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(frame->Database().Votes().Load(std::string_view("V1"), *stored));
  EXPECT_EQ(stored->lastVoted, 4);
  EXPECT_EQ(stored->lastMode, 4);
  // Indexed by unit address, with index 0 unused: 1 is agree, 2 oppose, 3 abstain, and 0 for unit
  // 5 means no key.
  const int want[] = {0, 1, 2, 1, 3, 0};
  for (int a = 1; a <= 5; ++a) EXPECT_EQ(stored->finalKey[a], want[a]) << a;

  QTemporaryDir dir;
  // The dialog answer has no extension, while the file opened below is Budget.txt, so the export
  // has to append it.
  frame->dialogs.fileAnswers.push_back(QDir(dir.path()).filePath(QStringLiteral("Budget")));
  ASSERT_TRUE(w->ExportResult());
  QFile file(QDir(dir.path()).filePath(QStringLiteral("Budget.txt")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // Skips the two bytes of the byte order mark, then halves the remaining byte count because
  // fromUtf16 takes a length in 16-bit units.
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
  EXPECT_TRUE(text.contains(
      QStringLiteral("赞成率为:50.00%\r\n\r\n结果:通过！")));  // rule 1: 50 at least 50
  // The named list covers the 42 present units, not just the 4 expected voters, so 38 lines report
  // no key.
  EXPECT_EQ(text.count(QStringLiteral("未按键\r\n")), 42 - 4);
  EXPECT_EQ(w->FindControl<CLabelUI>(QStringLiteral("VoteLblVerdict"))->GetText(),
            QStringLiteral("Passed: 50.00 % for, at least 50.00 % of the voters"));
}

TEST_F(VoteTest, TheWindowShowsSharesAndTheVerdict) {
  // counts → the shares beside the counts and the verdict under them, for a finished item.
  const struct {
    const char* name;
    // Rule 0 demands more than the threshold, rule 1 at least the threshold; the two half-and-half
    // cases differ in nothing else and get opposite verdicts.
    int agree, abstain, oppose, expected, rule;
    double threshold;
    // Rounded shares must still total 100: with a third each, oppose takes the remainder as 33.34.
    // The verdict uses the unrounded share, so 33.333... passes "more than 33.33" although both
    // print as 33.33.
    std::vector<const char*> shares;  // agree, abstain, oppose, not voted
    const char* verdict;
  } cases[] = {
      {"2 of 3",
       2,
       0,
       1,
       3,
       0,
       50.0,
       {"66.67 %", "0.00 %", "33.33 %", "0.00 %"},
       "Passed: 66.67 % for, more than 50.00 % of the voters"},
      {"1 of 5",
       1,
       2,
       2,
       5,
       1,
       50.0,
       {"20.00 %", "40.00 %", "40.00 %", "0.00 %"},
       "Not passed: 20.00 % for, at least 50.00 % of the voters"},
      {"a third each",
       1,
       1,
       1,
       3,
       0,
       33.33,
       {"33.33 %", "33.33 %", "33.34 %", "0.00 %"},
       "Passed: 33.33 % for, more than 33.33 % of the voters"},
      {"no voter",
       0,
       0,
       0,
       0,
       0,
       50.0,
       {"0.00 %", "0.00 %", "0.00 %", "0.00 %"},
       "Not passed: 0.00 % for, more than 50.00 % of the voters"},
      {"half, more than",
       2,
       0,
       2,
       4,
       0,
       50.0,
       {"50.00 %", "0.00 %", "50.00 %", "0.00 %"},
       "Not passed: 50.00 % for, more than 50.00 % of the voters"},
      {"half, at least",
       2,
       0,
       2,
       4,
       1,
       50.0,
       {"50.00 %", "0.00 %", "50.00 %", "0.00 %"},
       "Passed: 50.00 % for, at least 50.00 % of the voters"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own serial, R1, R2 and so on, so no case overwrites another's record. The
    // configured total is 0 because a finished item is judged by lastExpected. The temporary byte
    // array lives until the call ends, which keeps the pointer valid.
    auto v = MakeVote(QStringLiteral("R%1").arg(++n).toLatin1().constData(), kVoteResolution, 0);
    v->state = kAgendaFinished;
    // Addresses start at 1, and a ends one past the last voter, hence lastVoted = a - 1. For "1 of
    // 5" the loops fill addresses 1 to 5 and leave a at 6.
    int a = 1;
    for (int i = 0; i < c.agree; ++i) v->finalKey[a++] = 1;
    for (int i = 0; i < c.abstain; ++i) v->finalKey[a++] = 3;
    for (int i = 0; i < c.oppose; ++i) v->finalKey[a++] = 2;
    v->lastExpected = uint16_t(c.expected), v->lastVoted = uint16_t(a - 1);
    v->passThreshold = c.threshold, v->passRule = uint8_t(c.rule);
    CVoteControl* w = OpenWith(*frame, *v);
    auto* list = w->FindControl<CListUI>(QStringLiteral("VoteLstResult"));
    ASSERT_EQ(list->GetCount(), 4);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(dynamic_cast<CListTextElementUI*>(list->GetItemAt(i))->GetText(2),
                QString::fromLatin1(c.shares[size_t(i)]))
          << i;
    auto* verdict = w->FindControl<CLabelUI>(QStringLiteral("VoteLblVerdict"));
    EXPECT_TRUE(verdict->IsVisible());
    EXPECT_EQ(verdict->GetText(), QString::fromLatin1(c.verdict));
  }
  // Before the start the rule alone; a rating without marks says so.
  auto pending = MakeVote("P1", kVoteResolution, 4);
  pending->passThreshold = 50.0;
  CVoteControl* w = OpenWith(*frame, *pending);
  // The label is looked up once and read again after later selections, which relies on OpenWith
  // reusing the same window and changing just the item.
  auto* verdict = w->FindControl<CLabelUI>(QStringLiteral("VoteLblVerdict"));
  EXPECT_EQ(verdict->GetText(), QStringLiteral("Rule: more than 50.00 % of the voters"));
  auto rating = MakeVote("P2", kVoteRating, 4);
  rating->state = kAgendaFinished;
  OpenWith(*frame, *rating);
  EXPECT_EQ(verdict->GetText(), QStringLiteral("This rating has no count to show"));
  auto election = MakeVote("P3", kVoteElection, 4);
  election->candidates = 2;
  OpenWith(*frame, *election);
  // An election has no pass rule to report, so the label is hidden, whereas the rating above keeps
  // it visible with a notice.
  EXPECT_FALSE(verdict->IsVisible());
}

TEST_F(VoteTest, AnOvershootingBatchEndsTheVote) {
  ASSERT_TRUE(frame->ConnectEmulator());
  frame->Par().voteAutoEnd = 1;
  auto v = MakeVote("V1", kVoteResolution, 2);
  CVoteControl* w = OpenWith(*frame, *v);
  ASSERT_TRUE(w->StartVote());
  // All four votes are cast inside one Act call, so the count may jump past the expected 2 without
  // ever equalling it. An end condition testing for equality would leave this vote running.
  frame->Emulator()->Act([](EmuHall& h) {
    for (int a = 1; a <= 4; ++a) h.Vote(a, kEmuAgree);
  });
  ASSERT_TRUE(WaitFor([w] { return w->Current().state == kAgendaFinished; }));
  // How many of the four entries are in when the vote ends is not fixed, so just the lower bound
  // is checked.
  EXPECT_GE(w->Current().lastVoted, 2);
  // With more votes than the 2 expected, the missing number must stop at 0 and not go negative.
  w->Project(Button::Voting);
  EXPECT_EQ(LastPage(*frame).data[2], 0);  // none missing
}

TEST_F(VoteTest, LiveUpdatesKeepTheTipAndThemePages) {
  ASSERT_TRUE(frame->ConnectEmulator());
  auto v = MakeVote("V1", kVoteResolution, 10);
  v->showTipPage = 1;
  CVoteControl* w = OpenWith(*frame, *v);
  ASSERT_TRUE(w->StartVote());
  EXPECT_EQ(LastPage(*frame).kind, VotePageKind::Tip);
  // The page kind does not change on a live update, so a growing page count is the sign that the
  // update took place.
  const std::size_t before = frame->projection.votePages.size();
  EXPECT_TRUE(frame->Emulator()->Vote(5, kEmuAgree));
  ASSERT_TRUE(WaitFor([this, before] { return frame->projection.votePages.size() > before; }));
  EXPECT_EQ(LastPage(*frame).kind, VotePageKind::Tip);
  w->Project(Button::Theme);
  const std::size_t themed = frame->projection.votePages.size();
  EXPECT_TRUE(frame->Emulator()->Vote(6, kEmuOppose));
  ASSERT_TRUE(WaitFor([this, themed] { return frame->projection.votePages.size() > themed; }));
  EXPECT_EQ(LastPage(*frame).kind, VotePageKind::Theme);
  for (const auto& p : frame->projection.votePages) EXPECT_NE(p.kind, VotePageKind::Voting);
}

TEST_F(VoteTest, ElectionAndRatingOverTheLink) {
  ASSERT_TRUE(frame->ConnectEmulator());
  auto e = MakeVote("E1", kVoteElection, 10);
  e->candidates = 3;
  e->selections = 2;
  e->liveCounts = 1;
  CVoteControl* w = OpenWith(*frame, *e);
  ASSERT_TRUE(w->StartVote());
  EmuCore& emu = *frame->Emulator();
  // Bit 0 is candidate 1, so 0b011 picks candidates 1 and 2, and 0b100 picks candidate 3. The
  // refused fourth vote adds no entry, which is why the wait below is for 3.
  EXPECT_TRUE(emu.Vote(1, 0b011));
  EXPECT_TRUE(emu.Vote(2, 0b100));
  EXPECT_TRUE(emu.Vote(3, 0));       // pressed without a candidate
  EXPECT_FALSE(emu.Vote(4, 0b111));  // more than two chosen
  ASSERT_TRUE(WaitFor([w] { return w->VoteEntryCount() == 3; }));
  EXPECT_EQ(w->ReceivedKeys(), (std::vector<uint16_t>{3, 4, 0x20}));
  ASSERT_TRUE(w->EndVote(true));
  // Each candidate has one vote, slot 5 holds the press without a candidate, and slot 6 is 10
  // expected minus 3 voted.
  EXPECT_EQ(w->CurrentSlots(), (voteresult::Slots{1, 1, 1, 0, 0, 1, 7, 0}));

  auto r = MakeVote("R1", kVoteRating, 10);
  w = OpenWith(*frame, *r);
  ASSERT_TRUE(w->StartVote());
  EXPECT_TRUE(emu.Vote(7, 4));
  // A count of 1 also shows that the new start cleared the election's three entries.
  ASSERT_TRUE(WaitFor([w] { return w->VoteEntryCount() == 1; }));
  EXPECT_EQ(w->ReceivedKeys(), (std::vector<uint16_t>{0}));  // ratings record no choice
  ASSERT_TRUE(w->EndVote(true));
  EXPECT_EQ(w->Current().lastVoted, 1);
}

TEST_F(VoteTest, CountdownEndsTheVote) {
  frame->Par().voteIsLimit = 1;
  frame->Par().voteLimitMinutes = 2;
  auto v = MakeVote("V1", kVoteResolution, 10);
  CVoteControl* w = OpenWith(*frame, *v);
  ASSERT_TRUE(w->StartVote());
  // Two minutes are 120 seconds, and the start already uses up the first one. The 60 + 59 = 119
  // ticks below therefore reach exactly zero, and the last of them ends the vote.
  EXPECT_EQ(w->RemainingSeconds(), 119);
  EXPECT_EQ(w->FindControl(QStringLiteral("VoteLblTimetext"))->GetText(), QStringLiteral("01:59"));
  for (int i = 0; i < 60; ++i) w->CountdownTick();
  EXPECT_EQ(w->FindControl(QStringLiteral("VoteLblTimetext"))->GetText(), QStringLiteral("00:59"));
  for (int i = 0; i < 59; ++i) w->CountdownTick();
  EXPECT_EQ(w->Current().state, kAgendaFinished);
  EXPECT_EQ(frame->LastSent(0x5A)->payload[0], 0);
}

TEST_F(VoteTest, AFailedStartOrEndChangesNothing) {
  auto v = MakeVote("V1", kVoteResolution, 10);
  CVoteControl* w = OpenWith(*frame, *v);
  // Makes the central unit's reply fail. State and work mode may change only after a good reply,
  // so a failed start leaves 0 and a failed end leaves 4, and either can be tried again.
  frame->replyOk = false;
  EXPECT_FALSE(w->StartVote());
  EXPECT_EQ(w->Current().state, kAgendaNotStarted);
  EXPECT_EQ(frame->Npar().U8(NparOffsets::kWorkMode), 0);
  frame->replyOk = true;
  ASSERT_TRUE(w->StartVote());
  frame->replyOk = false;
  EXPECT_FALSE(w->EndVote(true));
  EXPECT_EQ(w->Current().state, kAgendaRunning);
  EXPECT_EQ(frame->Npar().U8(NparOffsets::kWorkMode), 4);
  // Another mode running refuses the start with its tip.
  frame->replyOk = true;
  ASSERT_TRUE(w->EndVote(true));
  // Writes the mode straight into Npar, so the refusal has to come from the mode check and not
  // from a failed reply.
  frame->Npar().bytes[NparOffsets::kWorkMode] = 2;
  EXPECT_FALSE(w->StartVote());
  EXPECT_TRUE(frame->Shown("strEndSignTips"));
}

TEST_F(VoteTest, AFinishedVoteStartedAgainAsksByNameAndKeepsTheEarlierResult) {
  auto item = MakeVote("V9", kVoteResolution, 5);
  item->name.SetUtf8("Budget 2027");
  item->state = kAgendaFinished;
  // These two values mark the earlier result, so the test can tell whether it is still in the
  // item, cleared, or moved to the earlier runs.
  item->lastVoted = 4;
  item->finalKey[3] = voteresult::kKeyOppose;
  CVoteControl* w = OpenWith(*frame, *item);
  const QString question =
      frame->GetText(QStringLiteral("strRestartFinished")).arg(QStringLiteral("Budget 2027"));
  // Cancel (the box's default) leaves the result and the central unit alone.
  frame->dialogs.messageAnswers.push_back(IDCANCEL);
  EXPECT_FALSE(w->StartVote());
  EXPECT_EQ(frame->Messages(question), 1);
  EXPECT_EQ(frame->dialogs.calls.back().buttons, MsgButtons::OkCancelSafe);
  EXPECT_EQ(frame->CountSent(0x5A), 0);
  EXPECT_EQ(w->Current().lastVoted, 4);
  // Agreed: the old result goes to the earlier runs, the new run starts from nothing.
  frame->dialogs.messageAnswers.push_back(IDOK);
  ASSERT_TRUE(w->StartVote());
  // The named question replaces the general start confirmation, so the user is not asked twice.
  EXPECT_EQ(frame->Messages(frame->GetText(QStringLiteral("main_txt_SureExecQu"))), 0);
  EXPECT_EQ(w->Current().state, kAgendaRunning);
  EXPECT_EQ(w->Current().lastVoted, 0);
  CEarlierRuns& earlier = frame->Database().EarlierRuns();
  const auto runs = earlier.Of(CEarlierRuns::kVote, "V9");
  // Exactly one run: the cancelled attempt must not have archived anything.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0].replaced.empty());
  auto kept = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(earlier.Load(runs[0].id, *kept));
  EXPECT_EQ(kept->lastVoted, 4);
  EXPECT_EQ(kept->finalKey[3], voteresult::kKeyOppose);
  EXPECT_EQ(kept->state, kAgendaFinished);
}
