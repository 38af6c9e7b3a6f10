// The meeting control window: the work-mode check, start and stop, the microphones of all
// units, the discussion settings and the hall messages.
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "comm/WindowMessages.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "session/UnitState.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CSliderUI.h"

using MeetControlTest = MeetingTest;

namespace {
// Returns a reference into the frame's live block, so a test sets the work mode by assigning
// through it and later reads back what the window wrote there.
uint8_t& Mode(TestMainFrame& f) { return f.Npar().bytes[NparOffsets::kWorkMode]; }
}  // namespace

// Runs the shared check over a table of modes, then the window's own override, which goes on to
// send the start command once the check passes.
TEST_F(MeetControlTest, WorkModeCheckByMode) {
  CMeetControl* w = frame->Meet();
  struct Case {
    int mode;
    int answer;
    bool result;
    const char* message;  // null: no box
  } cases[] = {
      {0, IDOK, true, nullptr},
      {1, IDOK, false, "strEndSignTips"},
      {10, IDOK, false, "strEndSignTips"},
      {4, IDOK, false, "strEndVoteTips"},
      {11, IDOK, false, "strEndVoteTips"},
      {6, IDYES, true, "main_txt_SureExecQu"},
      {12, IDNO, false, "main_txt_SureExecQu"},
      {8, IDOK, false, "strEndCfgadrTips"},
      {7, IDOK, false, nullptr},
  };
  // Each row sets the mode and queues the operator's reply before the call. For modes 0 and 7 no
  // box opens, so the queued reply plays no part: 0 passes and 7 is refused silently.
  for (const Case& c : cases) {
    Mode(*frame) = uint8_t(c.mode);
    frame->dialogs.calls.clear();
    frame->dialogs.messageAnswers = {c.answer};
    // The qualified name calls the base check directly and bypasses the override. Called through
    // the object, the passing rows would also try to start a meeting and could change the mode.
    EXPECT_EQ(w->CAganderControlComm::CanInterrupt(), c.result) << c.mode;
    if (c.message) {
      ASSERT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 1) << c.mode;
      EXPECT_EQ(frame->dialogs.calls[0].text, frame->GetText(QString::fromLatin1(c.message)));
    } else {
      EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 0) << c.mode;
    }
    // Holds even for mode 6 answered with IDYES: the check returns true, but the mode is still 6
    // afterwards.
    EXPECT_EQ(Mode(*frame), c.mode) << "the check changes nothing";
  }
  // 13 is cleared silently: the first start fails, the second proceeds.
  Mode(*frame) = 13;
  frame->dialogs.calls.clear();
  frame->sent.clear();
  // This call reaches the override. It finds 13, sets the mode to 0 and gives up without a box or
  // a command; the second call then finds 0 and sends 0x5A.
  EXPECT_FALSE(w->CanInterrupt());
  EXPECT_EQ(Mode(*frame), 0);
  EXPECT_EQ(frame->dialogs.calls.size(), 0u);
  EXPECT_EQ(frame->CountSent(0x5A), 0);
  EXPECT_TRUE(w->CanInterrupt());
  EXPECT_EQ(frame->CountSent(0x5A), 1);
}

// Follows one meeting through start, cancelled stop, confirmed stop and refused start, checking
// the command sent, the mode byte, the posted messages and the stored state at each stage.
TEST_F(MeetControlTest, StartAndStopReportModesAndMeetingState) {
  CMeetControl* w = frame->Meet();
  auto* list = w->FindControl<CListUI>(QStringLiteral("MtLstMeetList"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 1);
  // The start and stop act on the chosen row. Choosing it also puts the members' names on the
  // seats, as the check on unit 3 shows.
  list->SelectItem(0);
  ASSERT_TRUE(w->HasMeeting());
  EXPECT_EQ(w->SeatOf(3)->Line1Text(), RecordQString(frame->Par().members[3].name));

  // Entry 2 stands for mode 5 with parameter 1, which become the first two bytes of the start
  // payload; the seven bytes after them are zero.
  w->FindControl<CComboUI>(QStringLiteral("MtCobType"))->SelectItem(2);
  Mode(*frame) = 0;
  frame->posted.clear();
  ASSERT_TRUE(w->CanInterrupt());
  const SentFrame* start = frame->LastSent(0x5A);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->payload, (std::vector<uint8_t>{5, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Mode(*frame), 5);
  ASSERT_EQ(frame->posted.size(), 2u);
  EXPECT_EQ(frame->posted[0].message, uint32_t(UM_WORK_MODE));
  EXPECT_EQ(frame->posted[0].wParam, reinterpret_cast<uintptr_t>(w));
  // The old mode sits in the low byte and the new one in the byte above. Going from 0 to 5 gives 5
  // << 8 = 1280; going back from 5 to 0 gives plain 5.
  EXPECT_EQ(frame->posted[0].lParam, intptr_t(0 | 5 << 8));
  EXPECT_EQ(frame->posted[1].message, uint32_t(UM_MEETING_AGENDA_STATE));
  auto stored = NewRecord<_tagMeetAgendar>();
  // The record is loaded afresh, so the check covers what was written to the database and not a
  // copy held by the window.
  ASSERT_TRUE(frame->Database().Meetings().Load(std::u16string_view(u"M2026-01"), *stored));
  EXPECT_EQ(stored->state, kAgendaRunning);

  // Stop: cancelled first, then confirmed.
  frame->posted.clear();
  // The replies are used in order: the first ConfirmAction gets IDCANCEL and must leave mode 5
  // running, the second gets IDOK and stops the meeting.
  frame->dialogs.messageAnswers = {IDCANCEL, IDOK};
  EXPECT_FALSE(w->ConfirmAction());
  EXPECT_EQ(Mode(*frame), 5);
  EXPECT_TRUE(w->ConfirmAction());
  // Stopping uses the same command as starting, with nine zero bytes in place of the mode and its
  // parameters.
  EXPECT_EQ(frame->LastSent(0x5A)->payload, (std::vector<uint8_t>(9, 0)));
  EXPECT_EQ(Mode(*frame), 0);
  ASSERT_FALSE(frame->posted.empty());
  EXPECT_EQ(frame->posted[0].lParam, intptr_t(5));  // old 5, new 0
  ASSERT_TRUE(frame->Database().Meetings().Load(std::u16string_view(u"M2026-01"), *stored));
  EXPECT_EQ(stored->state, kAgendaFinished);
  // The database is shared by the whole process and outlives this frame, so the finished state is
  // taken back before the next start is tried.
  stored->state = kAgendaNotStarted;
  frame->Database().Meetings().Save(*stored);

  // A refused start keeps the mode and tells the operator.
  frame->replyOk = false;
  frame->dialogs.calls.clear();
  EXPECT_FALSE(w->CanInterrupt());
  // The mode is still 0 after the refusal, so a start that the other side did not accept leaves no
  // trace in the block.
  EXPECT_EQ(Mode(*frame), 0);
  // With mode 0 the check itself asks nothing, so the single box recorded here is the failure
  // message.
  ASSERT_EQ(frame->dialogs.calls.size(), 1u);
  EXPECT_EQ(frame->dialogs.calls[0].text, frame->GetText(QStringLiteral("main_txt_exec_fail")));
}

// Covers the mapping from a start type entry to the mode and parameter sent, and how the chosen
// entry enables or disables the sign combo.
TEST_F(MeetControlTest, StartTypeEntriesAndSignCombo) {
  struct Case {
    int entry;
    uint8_t mode, param;
  } cases[] = {{0, 5, 0}, {1, 6, 1}, {2, 5, 1}, {7, 5, 1}};
  for (const Case& c : cases) {
    // The start values differ from every expected result: no row expects mode 0 or parameter 9. An
    // output that StartMode left unwritten would therefore show up.
    uint8_t mode = 0, param = 9;
    CMeetControl::StartMode(c.entry, mode, param);
    // Entry 7 gets the same pair as entry 2, mode 5 with parameter 1, so an entry without a
    // mapping of its own still yields a usable start.
    EXPECT_EQ(mode, c.mode) << c.entry;
    EXPECT_EQ(param, c.param) << c.entry;
  }
  CMeetControl* w = frame->Meet();
  auto* type = w->FindControl<CComboUI>(QStringLiteral("MtCobType"));
  auto* sign = w->FindControl<CComboUI>(QStringLiteral("MtCobSign"));
  // Entry 1 starts mode 6, where the sign combo is disabled; going back to entry 0, mode 5, must
  // enable it again.
  type->SelectItem(1);
  EXPECT_FALSE(sign->isEnabled());
  type->SelectItem(0);
  EXPECT_TRUE(sign->isEnabled());
}

// Modes 1 and 2 appear in the combo only when enabled, so an entry's index and its mode number can
// differ. ModeEntry goes from mode to index and EntryModes lists the modes in entry order.
TEST_F(MeetControlTest, DiscussionModeEntriesFollowTheEnabledModes) {
  struct Case {
    int stored;
    bool m1, m2;
    int entry;
  } cases[] = {
      {3, true, true, 3},  {1, true, false, 1},  {3, true, false, 2},  {0, false, true, 0},
      {2, false, true, 1}, {3, false, false, 1}, {0, false, false, 0}, {1, false, false, -1},
  };
  // With mode 1 enabled and mode 2 not, the list begins 0, 1, 3, so stored mode 3 is entry 2. With
  // neither enabled it begins 0, 3, so the same mode is entry 1, and a stored 1 has no entry and
  // gives -1.
  for (const Case& c : cases)
    EXPECT_EQ(CMeetControl::ModeEntry(c.stored, c.m1, c.m2), c.entry) << c.stored << c.m1 << c.m2;
  // With 5 as the first argument the list runs up to mode 4; modes 1 and 2 drop out unless their
  // flag is set.
  EXPECT_EQ(CMeetControl::EntryModes(5, false, false), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(CMeetControl::EntryModes(5, true, false), (std::vector<int>{0, 1, 3, 4}));

  // Neither mode enabled: mode 3 is the second entry and choosing it stores and sends 3.
  frame->Npar().bytes[NparOffsets::kModeEnable1] = 0;
  frame->Npar().bytes[NparOffsets::kModeEnable2] = 0;
  // The blocks are filled before Meet() is called, because the first call creates the window and
  // the combo takes its entries and selection from them at that point.
  frame->Par().center.bytes[CenterParOffsets::kDiscussionMode] = 1;
  CMeetControl* w = frame->Meet();
  auto* combo = w->FindControl<CComboUI>(QStringLiteral("MtCobMeetMode"));
  ASSERT_EQ(combo->GetCount(), 3);
  EXPECT_EQ(combo->GetCurSel(), -1) << "a stored mode 1 that is not enabled selects nothing";
  EXPECT_EQ(frame->CountSent(0x27), 0) << "opening sends nothing";
  combo->SelectItem(1);
  EXPECT_EQ(frame->Par().center.bytes[CenterParOffsets::kDiscussionMode], 3);
  ASSERT_NE(frame->LastSent(0x27), nullptr);
  // The last payload byte is the mode, 3, and not the index of the chosen entry, 1.
  EXPECT_EQ(frame->LastSent(0x27)->payload, (std::vector<uint8_t>{0, 0, 0x08, 3}));
}

// Opens a fresh window for each row and checks that showing the stored settings neither corrects
// them nor sends them back to the hall.
TEST_F(MeetControlTest, OpeningSelectsTheStoredSettingsOrNothing) {
  struct Case {
    const char* what;
    uint8_t maxMics, queueType, prio, channel;
    // The microphone combo starts at one, so its entry is the value less one: 4 gives entry 3, and
    // 0 gives -1, nothing selected. In the other three combos the entry equals the value where one
    // exists.
    int speakEntry, queueEntry, prioEntry, channelEntry;
  } cases[] = {
      {"in range", 4, 1, 1, 2, 3, 1, 1, 2},
      {"no entry for the value", 12, 7, 3, 9, -1, -1, -1, -1},
      {"no microphone", 0, 0, 0, 0, -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Assigning a new frame directly would construct it before destroying the old one. The reset
    // makes sure the old windows are gone before the new frame exists.
    frame.reset();
    frame = std::make_unique<TestMainFrame>();
    _tagCenterPar& p = frame->Par().center;
    p.SetU8(CenterParOffsets::kMaxOpenMics, c.maxMics);
    p.SetU8(CenterParOffsets::kQueueType, c.queueType);
    p.SetU8(CenterParOffsets::kChairmanPriority, c.prio);
    p.SetU8(CenterParOffsets::kNotifyChannel, c.channel);
    // The window is created here, after the settings were written, so what it selects comes from
    // this row's values.
    CMeetControl* w = frame->Meet();
    const auto sel = [w](const char* name) {
      return w->FindControl<CComboUI>(QString::fromLatin1(name))->GetCurSel();
    };
    EXPECT_EQ(sel("MtCobSpeakNum"), c.speakEntry) << c.what;
    EXPECT_EQ(sel("MtCobQueueType"), c.queueEntry) << c.what;
    EXPECT_EQ(sel("MtCobPrio"), c.prioEntry) << c.what;
    EXPECT_EQ(sel("MtCobMicChgNotyifCommu"), c.channelEntry) << c.what;
    EXPECT_TRUE(frame->sent.empty()) << "opening sends nothing: " << c.what;
    // An unusable value such as 12 must stay in the block: selecting nothing may not be taken for
    // a choice by the operator and written back.
    EXPECT_EQ(p.U8(CenterParOffsets::kMaxOpenMics), c.maxMics)
        << "opening stores nothing: " << c.what;
  }
}

// Goes through the combos, a check box and the volume sliders, and checks for each what lands in
// the parameter block and what goes out on the line.
TEST_F(MeetControlTest, SettingsStoreAndSend) {
  CMeetControl* w = frame->Meet();
  _tagCenterPar& c = frame->Par().center;
  w->FindControl<CComboUI>(QStringLiteral("MtCobSpeakNum"))->SelectItem(3);
  EXPECT_EQ(c.U8(CenterParOffsets::kMaxOpenMics), 4);
  // Entry 3 means four microphones, so 4 is stored and sent. The third byte tells the settings of
  // command 0x27 apart: 0x10 here, 0x08 for the discussion mode.
  EXPECT_EQ(frame->LastSent(0x27)->payload, (std::vector<uint8_t>{0, 0, 0x10, 4}));
  w->FindControl<CComboUI>(QStringLiteral("MtCobPrio"))->SelectItem(1);
  EXPECT_EQ(frame->LastSent(0x5D)->payload, (std::vector<uint8_t>{0xAA}));
  // The notification channel is sent but not stored.
  const uint8_t channel = c.U8(CenterParOffsets::kNotifyChannel);
  // Picks an entry other than the stored channel, 3 if that is 2 and otherwise 2, so that the
  // selection really changes and the unchanged block afterwards means something.
  w->FindControl<CComboUI>(QStringLiteral("MtCobMicChgNotyifCommu"))
      ->SelectItem(channel == 2 ? 3 : 2);
  ASSERT_NE(frame->LastSent(0x50), nullptr);
  EXPECT_EQ(c.U8(CenterParOffsets::kNotifyChannel), channel);
  // Check boxes send only a change.
  auto* voc = w->FindControl<CCheckBoxUI>(QStringLiteral("MtChkVoc"));
  const bool wasOn = c.U8(CenterParOffsets::kVoiceActivation) != 0;
  frame->sent.clear();
  // Sets the opposite of the stored state, so this is a change whatever the sample hall holds, and
  // exactly one command must follow.
  voc->SetCheck(!wasOn);
  EXPECT_EQ(frame->CountSent(0x27), 1);
  EXPECT_EQ(c.U8(CenterParOffsets::kVoiceActivation), wasOn ? 0 : 1);
  // Three channel sliders shown; a move stores, shows and sends.
  EXPECT_TRUE(w->FindControl(QStringLiteral("MtSldVol2"))->IsVisible());
  EXPECT_FALSE(w->FindControl(QStringLiteral("MtSldVol3"))->IsVisible());
  auto* slider = w->FindControl<CSliderUI>(QStringLiteral("MtSldVol1"));
  slider->setValue(17);  // as the operator's drag does
  EXPECT_EQ(c.U8(CenterParOffsets::kChannelVolumes + 1), 17);
  // The slider's index and its number on the line differ: slider 1 stores at offset 1 of the
  // volumes but is sent as 3.
  EXPECT_EQ(frame->LastSent(0x21)->payload, (std::vector<uint8_t>{3, 17}));
  EXPECT_EQ(w->FindControl(QStringLiteral("MtLabVol1"))->GetText(), QStringLiteral("17"));
  // The parameter block's checks allow at most 31: the slider ends there.
  slider->setValue(200);
  EXPECT_EQ(c.U8(CenterParOffsets::kChannelVolumes + 1), 31);
  // A request for 200 is cut to 31 before it is stored or sent, so both places hold the same
  // limited value.
  EXPECT_EQ(frame->LastSent(0x21)->payload, (std::vector<uint8_t>{3, 31}));
}

// Closing asks before it sends one command for the whole hall; allowing sends one command per unit
// that is present and not yet allowed, and returns how many it sent.
TEST_F(MeetControlTest, CloseAllAsksFirstAndAllowAllSkipsAbsentAndAllowed) {
  CMeetControl* w = frame->Meet();
  frame->sent.clear();
  frame->dialogs.messageAnswers = {IDCANCEL};
  EXPECT_FALSE(w->CloseAllMicrophones());
  EXPECT_TRUE(frame->sent.empty());
  frame->dialogs.messageAnswers = {IDOK};
  EXPECT_TRUE(w->CloseAllMicrophones());
  EXPECT_EQ(frame->LastSent(0x45)->payload, (std::vector<uint8_t>{0x55, 0, 0}));

  // Every unit may speak except 2 (parameter bit clear) and 3 (live bit clear); 4 is absent.
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    // A unit counts as allowed only if the bit is set in both places, its parameter byte at 7 + a
    // and its live flag byte. Setting both everywhere first leaves the units changed below as the
    // only exceptions.
    frame->Par().center.bytes[7 + a] |= unitstate::kSpeakAllowedBit;
    frame->Npar().bytes[NparOffsets::kUnitFlags + a] |= unitstate::kSpeakAllowedBit;
  }
  frame->Par().center.bytes[7 + 2] &= uint8_t(~unitstate::kSpeakAllowedBit);
  frame->Npar().bytes[NparOffsets::kUnitFlags + 3] &= uint8_t(~unitstate::kSpeakAllowedBit);
  // Unit 4 has its permission cleared too, so it would need the command if it were present; its
  // absence alone must keep it out.
  frame->Par().center.bytes[7 + 4] = 0;
  frame->SetPresent({4}, false);
  frame->sent.clear();
  EXPECT_EQ(w->AllowAllMicrophones(), 2);
  ASSERT_EQ(frame->sent.size(), 2u);
  // The commands go out in address order, unit 2 before unit 3, with the address in the first
  // byte.
  EXPECT_EQ(frame->sent[0].payload, (std::vector<uint8_t>{2, 0, 0xA5}));
  EXPECT_EQ(frame->sent[1].payload, (std::vector<uint8_t>{3, 0, 0xA5}));
  // Taken by the unit: their bits follow, so the popup offers "Forbid" and the next
  // "Allow all" sends nothing again.
  EXPECT_TRUE(unitstate::AllowsSpeaking(frame->Par(), frame->Npar(), 2));
  EXPECT_TRUE(unitstate::AllowsSpeaking(frame->Par(), frame->Npar(), 3));
  frame->sent.clear();
  // The first run has set both bits for units 2 and 3, so the second finds nobody left and returns
  // 0.
  EXPECT_EQ(w->AllowAllMicrophones(), 0);
  EXPECT_TRUE(frame->sent.empty());
}

// Stop and Close all name what they act on, their OK says the action, Cancel is the default,
// and Cancel does nothing.
TEST_F(MeetControlTest, DestructiveQuestionsNameTheActionAndDefaultToCancel) {
  CMeetControl* w = frame->Meet();
  auto* list = w->FindControl<CListUI>(QStringLiteral("MtLstMeetList"));
  ASSERT_NE(list, nullptr);
  const auto Text = [w](const char* key) { return w->GetText(QString::fromLatin1(key)); };
  struct Case {
    const char* what;
    const char* button;  // clicked in the window
    // Run just before the clicks, so that each row puts the list selection or the speaking list
    // into the state its question describes.
    std::function<void()> setUp;
    QString text;
    const char* okKey;
    uint8_t command;
  } cases[] = {
      {"stop, no meeting chosen", "MtSotpMeet", [&] { list->SelectItem(-1); },
       Text("mt_txt_stop_ask"), "mt_btn_stop_confirm", 0x5A},
      {"stop a chosen meeting", "MtSotpMeet", [&] { list->SelectItem(0); },
       QStringLiteral("Stop meeting M2026-01? The speaking list will be cleared."),
       "mt_btn_stop_confirm", 0x5A},
      {"close four", "MtCloseAllMic",
       [&] {
         frame->SetLists({1, 2, 5, 7}, {});
       },
       QStringLiteral("Close all 4 open microphones?"), "mt_btn_close_all_confirm", 0x45},
      {"close one", "MtCloseAllMic", [&] { frame->SetLists({3}, {}); },
       Text("mt_txt_close_all_ask_one"), "mt_btn_close_all_confirm", 0x45},
      {"close none", "MtCloseAllMic", [&] { frame->SetLists({}, {}); },
       Text("mt_txt_close_all_ask_none"), "mt_btn_close_all_confirm", 0x45},
  };
  // A meeting must be running for the stop rows; mode 5 is what the start puts there.
  Mode(*frame) = 5;
  for (const Case& c : cases) {
    c.setUp();
    auto* button = w->FindControl<CButtonUI>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr) << c.what;
    // Cancel comes first because it must change nothing, so the OK that follows still meets the
    // state set up for the row.
    for (int answer : {IDCANCEL, IDOK}) {
      frame->dialogs.calls.clear();
      frame->dialogs.messageAnswers = {answer};
      frame->sent.clear();
      // A real mouse click is used so that the route from the button to the question is covered
      // along with the question itself.
      QTest::mouseClick(button, Qt::LeftButton);
      ASSERT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 1) << c.what;
      const auto& call = frame->dialogs.calls[0];
      EXPECT_EQ(call.text, c.text) << c.what;
      EXPECT_EQ(call.buttons, MsgButtons::OkCancelSafe) << c.what;
      EXPECT_EQ(call.okLabel, Text(c.okKey)) << c.what;
      EXPECT_FALSE(call.okLabel.isEmpty()) << c.what;
      // The same click sends one command after OK and none after Cancel; the list was emptied
      // before the click, so earlier commands do not count.
      EXPECT_EQ(frame->CountSent(c.command), answer == IDOK ? 1 : 0) << c.what;
      if (answer == IDCANCEL) {
        EXPECT_EQ(Mode(*frame), 5) << c.what << ": Cancel keeps the mode";
      }
    }
    // A confirmed stop has set the mode to 0; the next row again needs a running meeting.
    Mode(*frame) = 5;
  }
  ASSERT_TRUE(frame->Database().Meetings().Exists(std::u16string_view(u"M2026-01")));
}

TEST_F(MeetControlTest, HallMessagesAndSideLists) {
  CMeetControl* w = frame->Meet();
  CContainerUI* hall = w->SeatMap();
  EXPECT_EQ(hall->GetFixedWidth(), frame->Par().hallWidth);
  EXPECT_EQ(hall->GetFixedHeight(), frame->Par().hallHeight);
  const QString before = hall->GetBkImage();
  EXPECT_FALSE(before.isEmpty());
  // A null lParam carries no picture name and leaves the background as it was.
  w->SendMessage(UM_HALL_BACKGROUND, 0, 0);
  EXPECT_EQ(hall->GetBkImage(), before);
  const QString other = QStringLiteral("Pic_Mem.bmp");
  // The name travels as the address of a QString, so the string has to stay alive while the
  // message is handled.
  w->SendMessage(UM_HALL_BACKGROUND, 0, reinterpret_cast<intptr_t>(&other));
  EXPECT_EQ(hall->GetBkImage(), other);
  // The height comes first: wParam 500 becomes the height and lParam 700 the width.
  w->SendMessage(UM_HALL_SIZE, 500, 700);
  EXPECT_EQ(hall->GetFixedHeight(), 500);
  EXPECT_EQ(hall->GetFixedWidth(), 700);

  // Speaking and requesting beside the map: seat label and member name, counts at a glance.
  frame->SetLists({12, 30}, {30, 7});
  w->SendMessage(UM_UNIT_LISTS);
  auto* speaking = w->FindControl<CListUI>(QStringLiteral("MtLstSpeaking"));
  auto* requesting = w->FindControl<CListUI>(QStringLiteral("MtLstRequesting"));
  ASSERT_EQ(speaking->GetCount(), 1);
  auto* row = dynamic_cast<CListTextElementUI*>(speaking->GetItemAt(0));
  EXPECT_EQ(row->GetText(0), QStringLiteral("12"));
  EXPECT_EQ(row->GetText(1), RecordQString(frame->Par().members[12].name));
  EXPECT_EQ(requesting->GetCount(), 2);
  EXPECT_EQ(w->FindControl(QStringLiteral("MtLabSpeakCount"))->GetText(), QStringLiteral("1"));
  EXPECT_EQ(w->FindControl(QStringLiteral("MtLabRequestCount"))->GetText(), QStringLiteral("2"));

  // Flags: only present units take them.
  frame->SetFlag(7, 3);
  frame->SetFlag(35, 1);
  // Unit 35 has a flag stored but is now absent, so its seat must show none, whereas unit 7 is
  // present and shows its flag.
  frame->SetPresent({35}, false);
  w->SendMessage(UM_UNIT_FLAG, 7, 3);
  EXPECT_TRUE(w->SeatOf(7)->UnitFlag());
  EXPECT_FALSE(w->SeatOf(35)->UnitFlag());
}

TEST_F(MeetControlTest, CameraTabIsEnabled) {
  CMeetControl* w = frame->Meet();
  for (const char* name : {"domect_save_preset", "domect_left", "MtCobDomeParDomeType",
                           "btn_domecont_saving_mode", "btn_domecont_auto_trk"}) {
    CControlUI* c = w->FindControl(QString::fromLatin1(name));
    // Stops at the first name that is not found, since the next check uses the pointer.
    ASSERT_NE(c, nullptr) << name;
    EXPECT_TRUE(c->IsEnabled()) << name;
  }
  EXPECT_TRUE(w->FindControl(QStringLiteral("opt_meet_dome"))->IsVisible());
}

TEST_F(MeetControlTest, SaveFileDialogFillsTheBuffer) {
  CMeetControl* w = frame->Meet();
  char16_t buffer[16];
  // Filled with letters so that a missing clear or a missing terminating zero would be visible in
  // the checks.
  std::fill(std::begin(buffer), std::end(buffer), u'x');
  // No file answer is queued yet, which stands for the operator cancelling the dialog.
  EXPECT_FALSE(w->ChooseSaveFile(QStringLiteral("Text (*.txt)"), buffer, 16));
  EXPECT_EQ(buffer[0], 0) << "cleared even when cancelled";
  // A path that fits (with its terminating zero) is taken whole; a longer one is refused
  // rather than cut into the name of another file.
  struct Case {
    const char* path;
    bool taken;
  } cases[] = {{"/tmp/fifteen.txt", false},
               {"/tmp/fourte.txt", true},
               {"/tmp/a-rather-long-name.txt", false}};
  // The buffer holds 15 characters and the zero. "/tmp/fourte.txt" has 15 and fits exactly;
  // "/tmp/fifteen.txt" has 16 and is refused, leaving an empty string.
  for (const Case& c : cases) {
    std::fill(std::begin(buffer), std::end(buffer), u'x');
    frame->dialogs.fileAnswers = {QString::fromLatin1(c.path)};
    EXPECT_EQ(w->ChooseSaveFile(QStringLiteral("Text (*.txt)"), buffer, 16), c.taken) << c.path;
    EXPECT_EQ(QString::fromUtf16(buffer), c.taken ? QString::fromLatin1(c.path) : QString())
        << c.path;
  }
  const auto* call = frame->dialogs.Last(QStringLiteral("save"));
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->file.title, frame->GetText(QStringLiteral("main_txt_save")));
  EXPECT_TRUE(call->file.promptOverwrite);
}

namespace {
// The room the map is fitted into: the scroll area's viewport less the insets around the map.
QSize MapRoom(CContainerUI* hall) {
  // Climbs from the hall's widget to the nearest enclosing scroll area; its distance from the hall
  // does not matter.
  for (QWidget* w = hall->GetWidget()->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      QMargins inset;
      if (auto* holder = dynamic_cast<CContainerUI*>(area->parentWidget()))
        inset = holder->GetInset();
      // Takes the size of the area itself, which stays the same when scroll bars appear, less the
      // insets of the container holding it. If the parent is no such container the inset stays
      // zero.
      return area->size().shrunkBy(inset);
    }
  return {};
}

// Rows of the seat's picture on screen with caption-coloured pixels in its bottom caption
// line: the height of the drawn letters.
int CaptionInkHeight(CUnitAgendarMem* seat) {
  const QImage shot = seat->grab().toImage();
  const QColor ink =
      QColor::fromRgb(QRgb(0xFF000000u | seat->Seat().states[seat->GetState()].textColour));
  // The bottom caption line only: the picture above it has the same colour in places.
  const QRect line =
      QTransform::fromScale(seat->ViewScale(), seat->ViewScale()).mapRect(seat->Line1Rect());
  // The caption rectangle is in record pixels and was scaled to the screen above; a top that falls
  // outside the picture is raised to row 0.
  const int from = std::max(0, line.top());
  int top = -1, bottom = -1;
  for (int y = from; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      // Smoothed letter edges blend with the background, so near matches count: 15 off in each
      // channel adds up to 45 and passes, 20 off makes 60 and does not.
      if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
              std::abs(c.blue() - ink.blue()) <
          60) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  // Both end rows belong to the letters: first row 10 and last row 16 give 7. Without a match the
  // height is 0.
  return top < 0 ? 0 : bottom - top + 1;
}
}  // namespace

// Takes one window through a small screen, folded panels, zooming, actual size and a large screen,
// checking each time that hall and seats share one scale.
TEST_F(MeetControlTest, SeatMapFillsItsRoomZoomsAndStaysClickable) {
  CMeetControl* w = frame->Meet();
  CContainerUI* hall = w->SeatMap();
  const int hallW = frame->Par().hallWidth, hallH = frame->Par().hallHeight;
  CUnitAgendarMem* seat = w->SeatOf(12);
  ASSERT_NE(seat, nullptr);
  // The record's right and bottom lie just outside the seat, while a QRect built from two points
  // includes both. Left 100 and right 160 must therefore become 100 to 159, a width of 60.
  const QRect record(QPoint(seat->Seat().rect[0], seat->Seat().rect[1]),
                     QPoint(seat->Seat().rect[2] - 1, seat->Seat().rect[3] - 1));
  // The hall fills the room in one direction and fits in the other.
  const auto expectFilled = [&](const char* where) {
    const QSize room = MapRoom(hall);
    const double s = w->ViewScale();
    SCOPED_TRACE(where);
    // The smaller ratio wins so that both directions fit. A hall of 1000 x 800 in a room of 900 x
    // 600 gives 0.9 and 0.75, so it is drawn at 0.75 as 750 x 600.
    EXPECT_NEAR(s, std::min(double(room.width()) / hallW, double(room.height()) / hallH), 0.01);
    EXPECT_NEAR(hall->GetFixedWidth(), hallW * s, 1.0);
    EXPECT_NEAR(hall->GetFixedHeight(), hallH * s, 1.0);
    // Only one direction has to touch the room's edge; the two pixels allow for rounding.
    EXPECT_TRUE(std::abs(hall->GetFixedWidth() - room.width()) <= 2 ||
                std::abs(hall->GetFixedHeight() - room.height()) <= 2);
    EXPECT_NEAR(seat->x(), record.left() * s, 1.0);
    EXPECT_NEAR(seat->width(), record.width() * s, 1.0);
  };

  // A laptop screen: the hall shrinks into the room, the seats with it.
  w->resize(1280, 720);
  w->show();
  Drain();
  expectFilled("1280 x 720");
  const double laptop = w->ViewScale();
  EXPECT_LT(laptop, 1.0);
  EXPECT_GE(laptop, CAganderControlComm::kMinViewScale);
  EXPECT_EQ(seat->Line2Rect(), [&] {
    // The caption rectangles stay in record pixels.
    w->SetFitHall(false);
    const QRect r = seat->Line2Rect();
    // Fitting is switched back on before the value is returned, since the checks that follow need
    // the shrunken map.
    w->SetFitHall(true);
    return r;
  }());
  // Once the captions were drawn 6 px high: now at a readable size on screen, the member's name
  // where it fits, else the seat number, with the name in the seat's accessible name.
  EXPECT_LT(int(seat->SeatFont().pixelSize() * laptop), CUnitMeetComm::kMinCaptionPixels);
  EXPECT_GE(CaptionInkHeight(seat), 7) << "caption letters on screen";
  EXPECT_TRUE(seat->AccessibleSeatName().contains(seat->Line1Text()))
      << seat->AccessibleSeatName().toStdString();

  // A click on the shrunken seat still reaches it.
  QTest::mouseClick(seat, Qt::LeftButton, Qt::NoModifier, seat->rect().center());
  ASSERT_NE(frame->LastSent(0x45), nullptr);
  EXPECT_EQ(frame->LastSent(0x45)->payload, (std::vector<uint8_t>{0xAA, 12, 0}));

  // The side panels fold away and come back; the map takes their room.
  auto* foldLeft = w->FindControl<CButtonUI>(QStringLiteral("MtBtnFoldLeft"));
  auto* foldRight = w->FindControl<CButtonUI>(QStringLiteral("MtBtnFoldRight"));
  ASSERT_TRUE(foldLeft && foldRight);
  foldLeft->click();
  foldRight->click();
  Drain();
  EXPECT_FALSE(w->FindControl(QStringLiteral("MtPanelLeft"))->IsVisible());
  EXPECT_FALSE(w->FindControl(QStringLiteral("MtPanelRight"))->IsVisible());
  expectFilled("folded");
  // Folding both panels has to gain a good deal of scale, not just a few pixels of width.
  EXPECT_GT(w->ViewScale(), laptop * 1.3);
  foldLeft->click();
  foldRight->click();
  Drain();
  EXPECT_TRUE(w->FindControl(QStringLiteral("MtPanelLeft"))->IsVisible());
  EXPECT_NEAR(w->ViewScale(), laptop, 0.001);

  // Zoom: Ctrl+wheel and Ctrl+plus grow the map past its room (it scrolls), Ctrl+minus and
  // Ctrl+0 go back; a wheel without Ctrl zooms nothing.
  QWidget* wheelTarget = seat->parentWidget();
  const auto wheel = [&](int dy, Qt::KeyboardModifiers mods) {
    // The seat's geometry is relative to its parent, which is the widget that receives the event,
    // so the point needs no further mapping there.
    const QPointF at(seat->geometry().center());
    // The angle is in eighths of a degree, and 120 is one notch of an ordinary mouse wheel.
    QWheelEvent e(at, wheelTarget->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(wheelTarget, &e);
  };
  wheel(120, Qt::NoModifier);
  EXPECT_EQ(w->Zoom(), 1.0);
  wheel(120, Qt::ControlModifier);
  Drain();
  EXPECT_DOUBLE_EQ(w->Zoom(), CAganderControlComm::kZoomStep);
  // Zoom multiplies the fitted scale and does not replace it, so one step makes the map larger
  // than the room it was fitted to.
  EXPECT_NEAR(w->ViewScale(), laptop * CAganderControlComm::kZoomStep, 0.001);
  EXPECT_GT(hall->GetFixedWidth(), MapRoom(hall).width());
  QApplication::setActiveWindow(w);  // the zoom keys are the window's shortcuts
  QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(w->Zoom(), CAganderControlComm::kZoomStep * CAganderControlComm::kZoomStep);
  QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(w->Zoom(), CAganderControlComm::kZoomStep);
  QTest::keyClick(w, Qt::Key_0, Qt::ControlModifier);
  Drain();
  // Compared exactly: Ctrl+0 has to put the zoom back to 1.0 itself, with no remainder from the
  // steps before.
  EXPECT_EQ(w->Zoom(), 1.0);
  expectFilled("zoom reset");

  // Off: actual size with scroll bars. A desk screen: the hall grows to fill the room.
  auto* fit = w->FindControl<CCheckBoxUI>(QStringLiteral("MtChkFitHall"));
  ASSERT_NE(fit, nullptr);
  fit->SetCheck(false);
  Drain();
  EXPECT_EQ(w->ViewScale(), 1.0);
  EXPECT_EQ(hall->GetFixedWidth(), hallW);
  // At actual size the seat's widget lies exactly on its record rectangle, without rounding.
  EXPECT_EQ(seat->geometry(), record);
  fit->SetCheck(true);
  w->resize(1920, 1040);
  Drain();
  expectFilled("1920 x 1040");
  EXPECT_GE(w->ViewScale(), 1.0);
}
