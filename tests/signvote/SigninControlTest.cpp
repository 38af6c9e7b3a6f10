// The sign-in window against the emulator over loopback UDP (and, for refusals, against the
// recorded commands alone).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "QtTestEnv.h"
#include "SignVoteFixture.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "signvote/CSigninControl.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"

using SigninTest = SignVoteTest;

namespace {

// Saves the item, selects it by serial and returns the window with it loaded. The frame keeps one
// sign-in window, so a second call in the same test reuses it with the next item.
CSigninControl* OpenWith(SignVoteFrame& frame, const _tagSignAgendar& item) {
  EXPECT_TRUE(frame.Database().Signs().Save(item));
  CSigninControl* w = frame.Sign();
  // The window may be older than the saved item, so the list is read again before the selection;
  // otherwise a later item could not be found in it.
  w->FillList();
  EXPECT_TRUE(w->SelectItem(RecordQString(item.sn)));
  Drain();
  EXPECT_TRUE(w->HasItem());
  return w;
}

// Returns the label's text whether or not the label is visible; visibility is checked apart.
QString TimeText(CSigninControl* w) {
  return w->FindControl<CLabelUI>(QStringLiteral("SignLblTimetext"))->GetText();
}

}  // namespace

TEST_F(SigninTest, NoExpectedUnitPresentFailsWithoutWorkMode) {
  auto item = MakeSignItem("S1", {41, 42, 43});  // no seats, no units there
  CSigninControl* w = OpenWith(*frame, *item);
  // Three addresses are marked but none is there, so the expected count is 0 and the start is
  // refused before the mode command 0x5A goes out.
  EXPECT_FALSE(w->StartSignIn(false));
  EXPECT_TRUE(frame->Shown("main_txt_exec_fail"));
  EXPECT_EQ(frame->CountSent(0x5A), 0);
  EXPECT_EQ(frame->CountSent(0x6E), 3);  // the bitmap went first, in three chunks
  // A refused start leaves the record as it was, so the item can still be started later.
  EXPECT_EQ(w->Current().state, kAgendaNotStarted);
}

TEST_F(SigninTest, ExpectedCountAndStartParameters) {
  auto item = MakeSignItem("S1", {1, 2, 3, 4, 41});
  // Five addresses are marked; taking off unit 4, which is away, and 41, which has no seat, leaves
  // 3.
  frame->SetPresent({4}, false);
  CSigninControl* w = OpenWith(*frame, *item);
  // Before the first start the window and the projection show what the start will expect, not
  // the record's total (0 until a run fills it in).
  ASSERT_EQ(item->expectedTotal, 0);
  EXPECT_EQ(w->FindControl<CLabelUI>(QStringLiteral("SignLblExpected"))->GetText(),
            QStringLiteral("3"));
  // Projecting before the start must work from the same computed count: 3 expected and nobody
  // signed gives 3 missing.
  w->Project();
  ASSERT_FALSE(frame->projection.signPages.empty());
  EXPECT_EQ(frame->projection.signPages.back().expected, 3);
  EXPECT_EQ(frame->projection.signPages.back().notSigned, 3);
  ASSERT_TRUE(w->StartSignIn(false));
  EXPECT_EQ(w->Expected(), 3);  // 4 is away, 41 has no seat
  const SentFrame* mode = frame->LastSent(0x5A);
  ASSERT_NE(mode, nullptr);
  // Byte 0 is the mode, 2 here, where card sign-in sends 1. Byte 2 is 0 because this start is no
  // resume, and byte 3 matches the expected count of 3.
  EXPECT_EQ(mode->payload, (std::vector<uint8_t>{2, 0, 0, 3, 0, 0, 0, 0, 0}));
  const SentFrame* last = frame->LastSent(0x6E);
  ASSERT_NE(last, nullptr);
  // The offset is sent low byte first. The last chunk starts at 496 and holds 16, so the bitmap
  // ends at 512 and the chunks before it cover the first 496.
  EXPECT_EQ(last->payload[0] | (last->payload[1] << 8), 496);
  EXPECT_EQ(last->payload[2], 16);
  EXPECT_EQ(frame->Npar().U8(NparOffsets::kWorkMode), 2);
  // Read back from the database: the start must store the running state and the computed total,
  // not only keep them in the window.
  auto stored = std::make_unique<_tagSignAgendar>();
  ASSERT_TRUE(frame->Database().Signs().Load(std::string_view("S1"), *stored));
  EXPECT_EQ(stored->state, kAgendaRunning);
  EXPECT_EQ(stored->expectedTotal, 3);
  ASSERT_FALSE(frame->projection.signPages.empty());
  EXPECT_EQ(frame->projection.signPages.back().expected, 3);
  EXPECT_EQ(frame->projection.signPages.back().notSigned, 3);
  // Every expected seat starts absent.
  ASSERT_NE(w->SeatOf(1), nullptr);
  EXPECT_TRUE(w->SeatOf(1)->AbsentMark());
  // Other messages may be posted as well, so the loop looks for these two anywhere in the record
  // and in either order.
  bool modePosted = false, statePosted = false;
  for (const auto& [m, wp, lp] : frame->posted) {
    // The low byte is 0 and the next one 2, which gives 512: the mode before the start and the
    // mode after it.
    if (m == UM_WORK_MODE && lp == (0 | (2 << 8))) modePosted = true;
    if (m == UM_SIGN_ITEM_STATE) statePosted = true;
  }
  EXPECT_TRUE(modePosted && statePosted);

  // A fixed count is taken as it is, within the present units.
  frame->Npar().bytes[NparOffsets::kWorkMode] = 0;
  // No address is marked here: with fixedExpected set, the count comes from the total, and 500 is
  // cut down to the units present.
  auto fixed = MakeSignItem("S2", {});
  fixed->fixedExpected = 1;
  fixed->expectedTotal = 500;
  w = OpenWith(*frame, *fixed);
  // Set after the window has loaded the item. StartSignIn reads it at the start, as mode 1 in the
  // command shows.
  frame->Par().signIsCard = 1;
  ASSERT_TRUE(w->StartSignIn(false));
  EXPECT_EQ(w->Expected(), 41);                     // 1..40 and 501..502 present, less unit 4
  EXPECT_EQ(frame->LastSent(0x5A)->payload[0], 1);  // card sign-in
}

TEST_F(SigninTest, ResumeRefusals) {
  // A resume is accepted for a finished item with mode 2, 5 expected, 3 signed, no card and
  // version 20. Each row departs from that in a single value, so the message it expects can have
  // only that cause.
  const struct {
    uint8_t state;
    int lastMode, lastExpected, lastSigned;
    bool card;
    uint8_t version;
    const char* key;
  } cases[] = {
      {kAgendaEditing, 2, 5, 3, false, 20, "strNotRunInEdit"},
      {kAgendaNotStarted, 2, 5, 3, false, 20, "strNoStartNotRun"},
      {kAgendaFinished, 2, 5, 5, false, 20, "strAllSignedNoSign"},
      {kAgendaFinished, 1, 5, 3, false, 20, "strLastCardThisNoncard"},
      {kAgendaFinished, 10, 5, 3, false, 20, "strLastCardThisNoncard"},
      {kAgendaFinished, 2, 5, 3, true, 20, "strLastNonardThiscard"},
      {kAgendaFinished, 2, 5, 3, false, 19, "strMainVersionIsLow"},
  };
  for (const auto& c : cases) {
    // Messages and sent commands pile up in a frame, so each row needs a new one; otherwise Shown
    // could find the text of an earlier row.
    frame.reset();
    frame = std::make_unique<SignVoteFrame>();
    auto item = MakeSignItem("S1", {1, 2, 3, 4, 5});
    item->state = c.state;
    item->lastMode = c.lastMode;
    item->lastExpected = c.lastExpected;
    item->lastSigned = c.lastSigned;
    frame->Par().signIsCard = c.card ? 1 : 0;
    // Byte 1 is the version the window checks: 20 passes in the other rows and 19 is too low for a
    // resume.
    const_cast<uint8_t*>(frame->CenterInfo())[1] = c.version;
    CSigninControl* w = OpenWith(*frame, *item);
    EXPECT_FALSE(w->StartSignIn(true)) << c.key;
    EXPECT_TRUE(frame->Shown(c.key)) << c.key;
    // Neither the mode command nor 0x69, which a resume sends, may go out: the refusal comes
    // before anything reaches the central unit.
    EXPECT_EQ(frame->CountSent(0x5A), 0) << c.key;
    EXPECT_EQ(frame->CountSent(0x69), 0) << c.key;
  }
}

TEST_F(SigninTest, OldCentralUnitStartsFreshWithoutTheBitmap) {
  // Version 19 rules out a resume but not a fresh start; the start then goes without the bitmap
  // command 0x6E.
  const_cast<uint8_t*>(frame->CenterInfo())[1] = 19;
  auto item = MakeSignItem("S1", {1, 2});
  CSigninControl* w = OpenWith(*frame, *item);
  ASSERT_TRUE(w->StartSignIn(false));
  EXPECT_EQ(frame->CountSent(0x6E), 0);
  EXPECT_EQ(frame->CountSent(0x5A), 1);
}

TEST_F(SigninTest, CountdownOfOneMinute) {
  frame->Par().signIsLimit = 1;
  frame->Par().signLimitMinutes = 1;
  auto item = MakeSignItem("S1", {1, 2});
  CSigninControl* w = OpenWith(*frame, *item);
  ASSERT_TRUE(w->StartSignIn(false));
  // The start already takes the first second off: one minute is 60, shown as 59.
  EXPECT_EQ(TimeText(w), QStringLiteral("00:59"));
  EXPECT_TRUE(w->FindControl<CLabelUI>(QStringLiteral("SignLblTimetext"))->IsVisible());
  w->CountdownTick();
  EXPECT_EQ(TimeText(w), QStringLiteral("00:58"));
  // 57 ticks bring 58 down to 1. The item must still be running there, so the end belongs to the
  // next tick.
  for (int i = 0; i < 57; ++i) w->CountdownTick();
  EXPECT_EQ(TimeText(w), QStringLiteral("00:01"));
  EXPECT_EQ(w->Current().state, kAgendaRunning);
  // The tick that uses up the last second ends the sign-in by itself; EndSignIn is not called.
  w->CountdownTick();
  EXPECT_EQ(w->Current().state, kAgendaFinished);
  // One mode command from the start and one from the end, the second with mode 0.
  EXPECT_EQ(frame->CountSent(0x5A), 2);
  EXPECT_EQ(frame->LastSent(0x5A)->payload[0], 0);
  EXPECT_FALSE(w->FindControl<CLabelUI>(QStringLiteral("SignLblTimetext"))->IsVisible());
  // The real timer ticks too.
  frame->Npar().bytes[NparOffsets::kWorkMode] = 0;
  // A finished item may be started afresh. The countdown begins at 00:59 again, with nothing left
  // from the run before.
  ASSERT_TRUE(w->StartSignIn(false));
  // No tick is called by hand here, so 00:58 can only come from the window's own timer. The limit
  // of 4 seconds leaves room for a slow machine.
  EXPECT_TRUE(WaitFor([w] { return TimeText(w) == QStringLiteral("00:58"); }, 4000));
}

TEST_F(SigninTest, AFailedEndKeepsTheSignInRunning) {
  auto item = MakeSignItem("S1", {1, 2});
  CSigninControl* w = OpenWith(*frame, *item);
  ASSERT_TRUE(w->StartSignIn(false));
  // Switched off only after the start, so that the start succeeds and the end alone gets no good
  // reply.
  frame->replyOk = false;
  EXPECT_FALSE(w->EndSignIn(true));
  EXPECT_TRUE(frame->Shown("main_txt_exec_fail"));
  // The record and the work mode must agree: as the end was not accepted, both still say running
  // and the operator can try again.
  EXPECT_EQ(w->Current().state, kAgendaRunning);
  EXPECT_EQ(frame->Npar().U8(NparOffsets::kWorkMode), 2);
}

TEST_F(SigninTest, SignedListKeeps513AndCountsTheRest) {
  CSigninControl* w = frame->Sign();
  // All entries carry the same address, which shows that the list counts entries and does not drop
  // repeated ones.
  std::vector<uint16_t> many(600, 7);
  EXPECT_EQ(w->AppendSignEntries(many.data(), 500), 500);
  // 500 are in already, so 13 of these 100 fit below the limit of 513 and the return value says
  // so.
  EXPECT_EQ(w->AppendSignEntries(many.data(), 100), 13);
  // The count covers entries that were not kept: 513 in the list and 87 dropped make 600.
  EXPECT_EQ(w->SignEntryCount(), 600);
  EXPECT_EQ(int(w->SignedList().size()), 513);
  EXPECT_EQ(w->DroppedEntries(), 87);
}

// --- Over the emulator ----------------------------------------------------------------------

TEST_F(SigninTest, LiveSignInWithAutoEndOnTheExactBatch) {
  // From here commands are answered by the emulator over UDP, and entries reach the window through
  // events instead of direct calls.
  ASSERT_TRUE(frame->ConnectEmulator());
  frame->Par().signAutoEnd = 1;
  auto item = MakeSignItem("S1", {1, 2, 3});
  CSigninControl* w = OpenWith(*frame, *item);
  ASSERT_TRUE(w->StartSignIn(false));
  EXPECT_EQ(w->Expected(), 3);
  EmuCore& emu = *frame->Emulator();
  EXPECT_TRUE(emu.SignIn(2));
  EXPECT_FALSE(emu.SignIn(9));  // not expected: the central unit refuses it
  ASSERT_TRUE(WaitFor([w] { return w->SignEntryCount() == 1; }));
  // The projection page is drawn later than the entry is counted, so it needs a wait of its own.
  // The empty check comes first because back() needs an element.
  ASSERT_TRUE(WaitFor([this] {
    return !frame->projection.signPages.empty() && frame->projection.signPages.back().signedIn == 1;
  }));
  EXPECT_FALSE(w->SeatOf(2)->AbsentMark());
  EXPECT_TRUE(w->SeatOf(1)->AbsentMark());
  EXPECT_EQ(frame->projection.signPages.back().notSigned, 2);
  // Units 1 to 3 are offered but unit 2 has signed already, so 2 are new. Together they make
  // exactly the 3 expected, which triggers the automatic end.
  EXPECT_EQ(emu.SignIn(1, 3), 2);
  ASSERT_TRUE(WaitFor([w] { return w->Current().state == kAgendaFinished; }));
  EXPECT_EQ(emu.WorkMode(), 0);
  // The page of the last batch is drawn once its turn of the event loop is over, which may come
  // after the end has been stored.
  EXPECT_TRUE(WaitFor([this] { return frame->projection.signPages.back().notSigned == 0; }));
  // The final result is checked in the database, where it must be complete: the state, the counts,
  // the mode and a mark for each unit.
  auto stored = std::make_unique<_tagSignAgendar>();
  ASSERT_TRUE(frame->Database().Signs().Load(std::string_view("S1"), *stored));
  EXPECT_EQ(stored->state, kAgendaFinished);
  EXPECT_EQ(stored->lastSigned, 3);
  EXPECT_EQ(stored->lastExpected, 3);
  EXPECT_EQ(stored->lastMode, 2);
  for (int a : {1, 2, 3}) EXPECT_EQ(stored->finalSigned[a], 1) << a;
  EXPECT_EQ(stored->finalSigned[4], 0);
}

TEST_F(SigninTest, AnOvershootingBatchEndsAndShowsNoneMissing) {
  ASSERT_TRUE(frame->ConnectEmulator());
  frame->Par().signAutoEnd = 1;
  auto item = MakeSignItem("S1", {});
  item->fixedExpected = 1;
  item->expectedTotal = 2;  // two expected, the whole hall may sign
  CSigninControl* w = OpenWith(*frame, *item);
  ASSERT_TRUE(w->StartSignIn(false));
  // All five are accepted, since a fixed count limits nobody. The total jumps past 2 without
  // stopping on it, so the automatic end has to react to reaching or passing the count.
  EXPECT_EQ(frame->Emulator()->SignIn(1, 5), 5);
  ASSERT_TRUE(WaitFor([w] { return w->Current().state == kAgendaFinished; }));
  // Only a lower bound is checked: more than the 2 expected must have been counted.
  EXPECT_GE(w->Current().lastSigned, 3);
  ASSERT_FALSE(frame->projection.signPages.empty());
  // The last batch's page comes once its turn of the event loop is over.
  EXPECT_TRUE(WaitFor([this] { return frame->projection.signPages.back().notSigned == 0; }));
  w->Project();  // finished: from the stored counts
  // The expected count stays at 2, and the number missing stops at 0 instead of going negative
  // when more units have signed than expected.
  EXPECT_EQ(frame->projection.signPages.back().expected, 2);
  EXPECT_EQ(frame->projection.signPages.back().notSigned, 0);
}

TEST_F(SigninTest, ResumeKeepsTheEarlierSignedUnits) {
  ASSERT_TRUE(frame->ConnectEmulator());
  auto item = MakeSignItem("S1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // Mode 2, version and card setting all fit, and 5 of 10 have signed, so nothing stands in the
  // way of a resume.
  item->state = kAgendaFinished;
  item->lastMode = 2;
  item->lastExpected = 10;
  item->lastSigned = 5;
  // Units 1 to 5 are marked in both the final and the live table, as an item that has already run.
  for (int a = 1; a <= 5; ++a) item->finalSigned[a] = item->liveSigned[a] = 1;
  CSigninControl* w = OpenWith(*frame, *item);
  ASSERT_TRUE(w->StartSignIn(true));
  EXPECT_EQ(frame->CountSent(0x69), 1);
  EXPECT_EQ(frame->LastSent(0x5A)->payload[2], 1);  // resumed
  // The earlier five are in the list at once, before the emulator has reported a single entry.
  EXPECT_EQ(w->SignEntryCount(), 5);
  ASSERT_FALSE(frame->projection.signPages.empty());
  EXPECT_EQ(frame->projection.signPages.back().signedIn, 5);
  // 10 expected less the 5 taken over leaves 5 missing.
  EXPECT_EQ(frame->projection.signPages.back().notSigned, 5);
  EXPECT_FALSE(w->SeatOf(3)->AbsentMark());
  EXPECT_TRUE(w->SeatOf(7)->AbsentMark());
  EXPECT_TRUE(frame->Emulator()->SignIn(7));
  // The emulator refuses unit 3, so it has been told who signed in the earlier run.
  EXPECT_FALSE(frame->Emulator()->SignIn(3));  // signed already
  ASSERT_TRUE(WaitFor([w] { return w->SignEntryCount() == 6; }));
  ASSERT_TRUE(WaitFor([this] { return frame->projection.signPages.back().signedIn == 6; }));
  // New entries are added behind the earlier ones, so unit 7 is the last.
  EXPECT_EQ(w->SignedList().back(), 7);
  ASSERT_TRUE(w->EndSignIn(true));
  // The stored result joins both runs: 5 from before and 1 new make 6, and the marks cover units
  // of either run.
  EXPECT_EQ(w->Current().lastSigned, 6);
  for (int a : {1, 3, 5, 7}) EXPECT_EQ(w->Current().finalSigned[a], 1) << a;
}

TEST_F(SigninTest, ExportMarksOnlyTheFinalResult) {
  ASSERT_TRUE(frame->ConnectEmulator());
  auto item = MakeSignItem("S1", {1, 2, 3});
  CSigninControl* w = OpenWith(*frame, *item);
  ASSERT_TRUE(w->StartSignIn(false));
  // One of the three expected units signs, so exactly one line of the export may say yes.
  EXPECT_TRUE(frame->Emulator()->SignIn(2));
  ASSERT_TRUE(WaitFor([w] { return w->SignEntryCount() == 1; }));
  ASSERT_TRUE(w->EndSignIn(true));
  QTemporaryDir dir;
  const QString folder = QDir(dir.path()).filePath(QStringLiteral("Results"));
  ASSERT_TRUE(QDir().mkpath(folder));
  // The answer has no extension; the export adds ".txt" to it.
  frame->dialogs.fileAnswers.push_back(QDir(folder).filePath(QStringLiteral("Roll")));
  ASSERT_TRUE(w->ExportResult());
  QFile file(QDir(folder).filePath(QStringLiteral("Roll.txt")));  // the folder keeps its case
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GE(bytes.size(), 2);
  // FF FE is the byte order mark of UTF-16 with the low byte first. The text starts behind these
  // two bytes, and half the remaining bytes is the number of code units.
  EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
  EXPECT_EQ(uint8_t(bytes[1]), 0xFE);
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
  EXPECT_EQ(text.count(QStringLiteral("是\r\n")), 1);
  EXPECT_EQ(text.count(QStringLiteral("否\r\n")), 41);  // the rest of the 42 seats
  EXPECT_TRUE(text.startsWith(QStringLiteral("\t\t\t\t\t\tMorning roll call\r\n")));

  // The same name again names a file that exists now: the operator is asked about "Roll.txt"
  // (the name really written), and a Cancel leaves it as it was.
  file.close();
  // Counted before the second export, so that only a new question with this exact file name raises
  // the number.
  const int asked = frame->Messages(frame->GetText(QStringLiteral("strReplaceFileAsk"))
                                        .arg(QDir::toNativeSeparators(file.fileName())));
  // Cutting the file to 4 bytes makes a rewrite visible: the size stays 4 if Cancel is respected
  // and returns to the full size after OK.
  ASSERT_TRUE(QFile::resize(file.fileName(), 4));
  frame->dialogs.fileAnswers.push_back(QDir(folder).filePath(QStringLiteral("Roll")));
  frame->dialogs.messageAnswers.push_back(IDCANCEL);
  EXPECT_FALSE(w->ExportResult());
  EXPECT_EQ(frame->Messages(frame->GetText(QStringLiteral("strReplaceFileAsk"))
                                .arg(QDir::toNativeSeparators(file.fileName()))),
            asked + 1);
  EXPECT_EQ(QFileInfo(file.fileName()).size(), 4);
  // The scripted answers are used up by each export, so the file name has to be queued again along
  // with the OK.
  frame->dialogs.fileAnswers.push_back(QDir(folder).filePath(QStringLiteral("Roll")));
  frame->dialogs.messageAnswers.push_back(IDOK);
  EXPECT_TRUE(w->ExportResult());
  EXPECT_EQ(QFileInfo(file.fileName()).size(), bytes.size());
}

TEST_F(SigninTest, SettingsSurviveARestart) {
  auto item = MakeSignItem("S1", {1});
  item->state = kAgendaFinished;  // the show-not-signed box is open for finished items only
  frame->Par().signIsLimit = 1;
  frame->Par().signLimitMinutes = 250;  // out of range in a stored block
  // Loading the item brings the stored limit of 250 minutes into range: the edit field shows 99,
  // the highest value.
  CSigninControl* w = OpenWith(*frame, *item);
  EXPECT_TRUE(w->FindControl<CCheckBoxUI>(QStringLiteral("SignChkIsLimit"))->GetCheck());
  EXPECT_EQ(w->FindControl<CEditUI>(QStringLiteral("SignEdtLimiTime"))->GetText(),
            QStringLiteral("99"));
  // The options are set through the check boxes, so the window's own handling has to carry them
  // into the parameter block.
  w->FindControl<CCheckBoxUI>(QStringLiteral("SignChkAutoEnd"))->click();
  w->FindControl<CCheckBoxUI>(QStringLiteral("SignChkIsCard"))->click();
  w->FindControl<CCheckBoxUI>(QStringLiteral("SignChkShowNosigned"))->click();
  Drain();
  EXPECT_EQ(frame->Par().signAutoEnd, 1);
  EXPECT_EQ(frame->Par().signIsCard, 1);
  EXPECT_EQ(frame->Par().signShowNotSigned, 1);
  // The corrected limit must be written back as well, although nobody touched the edit field;
  // otherwise 250 would be saved again.
  EXPECT_EQ(frame->Par().signLimitMinutes, 99);
  ASSERT_TRUE(frame->Database().SaveBlocks());
  // Copied out before the reset, because the database that holds the path goes with the frame.
  const std::string path = frame->Database().Path();
  // The first database has to be gone before the file is opened again, so the values below can
  // only come from the file.
  frame.reset();
  {
    CMeetDatabase reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.Par().signAutoEnd, 1);
    EXPECT_EQ(reopened.Par().signIsCard, 1);
    EXPECT_EQ(reopened.Par().signShowNotSigned, 1);
    EXPECT_EQ(reopened.Par().signLimitMinutes, 99);
  }
}

TEST_F(SigninTest, SnapshotNamesABmpFile) {
  auto item = MakeSignItem("S1", {1});
  CSigninControl* w = OpenWith(*frame, *item);
  // The first name has no extension and gets ".bmp"; the second has one in capitals, which is
  // recognized and kept as typed, not doubled.
  frame->dialogs.fileAnswers = {QStringLiteral("/tmp/zel-shots/Hall"),
                                QStringLiteral("/tmp/zel-shots/Hall.BMP")};
  ASSERT_TRUE(w->SaveProjection());
  ASSERT_TRUE(w->SaveProjection());
  EXPECT_EQ(frame->projection.snapshots,
            (std::vector<std::string>{"/tmp/zel-shots/Hall.bmp", "/tmp/zel-shots/Hall.BMP"}));
  frame->withProjection = false;  // no projection window: nothing to save, nothing asked
  // The two dialogs from above are already counted, so the check is that no third one appears.
  const int asked = frame->dialogs.CountOf(QStringLiteral("save"));
  EXPECT_FALSE(w->SaveProjection());
  EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("save")), asked);
}

TEST_F(SigninTest, AStateChangeFromAnotherWindowIsTakenOver) {
  auto item = MakeSignItem("S1", {1});
  CSigninControl* w = OpenWith(*frame, *item);
  auto other = MakeSignItem("S1", {1});
  other->state = kAgendaRunning;
  // lParam points to the record itself and the message is handled later, so the record must stay
  // alive until the wait below has seen the change.
  w->post(UM_SIGN_ITEM_STATE, 0, reinterpret_cast<intptr_t>(other.get()));
  ASSERT_TRUE(WaitFor([w] { return w->Current().state == kAgendaRunning; }));
  auto* list = w->FindControl<CListUI>(QStringLiteral("SignListList"));
  auto* row = dynamic_cast<CListTextElementUI*>(list->GetItemAt(list->GetCurSel()));
  ASSERT_NE(row, nullptr);
  // The list must follow as well: the selected row's state column shows the text for a running
  // item, although this window started nothing.
  EXPECT_EQ(row->GetText(2), frame->GetText(QStringLiteral("strRuning")));
}

TEST_F(SigninTest, ARefilledListKeepsTheMarksOfTheRunningItem) {
  auto item = MakeSignItem("S1", {1, 2, 3});
  CSigninControl* w = OpenWith(*frame, *item);
  ASSERT_TRUE(w->StartSignIn(false));
  // One entry is put in by hand, so the map holds both kinds of seat: unit 2 signed, units 1 and 3
  // absent.
  const uint16_t two[] = {2};
  w->AppendSignEntries(two, 1);
  w->SendMessage(UM_UNITS_CHANGED);  // the list and the map are rebuilt
  // The seats are looked up again after the rebuild; a pointer taken before it could name a seat
  // that is gone.
  ASSERT_NE(w->SeatOf(1), nullptr);
  EXPECT_TRUE(w->SeatOf(1)->AbsentMark());
  // The marks have to be set again from the running item's entries. A rebuild that only marked the
  // expected seats absent would show unit 2 as missing.
  EXPECT_FALSE(w->SeatOf(2)->AbsentMark());
  EXPECT_EQ(w->Current().state, kAgendaRunning);
}
