// End to end: the emulator over UDP, the engine, the event pump and the meeting window.
#include <QTest>

#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "toolkit/CListUI.h"

using LiveHallTest = MeetingTest;

TEST_F(LiveHallTest, MicrophoneKeyShowsOnTheSeatAndInTheSpeakingList) {
  ASSERT_TRUE(frame->ConnectEmulator());
  CMeetControl* w = frame->Meet();
  w->FillSeatMap(std::nullopt, nullptr, false);
  CUnitAgendarMem* seat = w->SeatOf(12);
  ASSERT_NE(seat, nullptr);
  EXPECT_EQ(seat->GetState(), kSeatNormal);

  ASSERT_TRUE(frame->Emulator()->PressMicKey(12));
  ASSERT_TRUE(WaitFor([&] { return seat->GetState() == kSeatSpeak; }, 10000));
  EXPECT_EQ(seat->CurrentPicture(), QStringLiteral("Pic_Mem_Speak.bmp"));
  auto* speaking = w->FindControl<CListUI>(QStringLiteral("MtLstSpeaking"));
  ASSERT_TRUE(WaitFor([&] { return speaking->GetCount() == 1; }));
  auto* row = dynamic_cast<CListTextElementUI*>(speaking->GetItemAt(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetText(0), QStringLiteral("12"));
  EXPECT_EQ(row->GetText(1), RecordQString(frame->Par().defaultAgenda.slots[12].member.name));

  // A click on the speaking seat closes the microphone on the central unit.
  w->show();
  QTest::mouseClick(seat, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  ASSERT_TRUE(WaitFor([&] { return seat->GetState() == kSeatNormal; }, 10000));
  EXPECT_TRUE(frame->Emulator()->ListA().empty());
  EXPECT_TRUE(WaitFor([&] { return speaking->GetCount() == 0; }));
}
