// The unit popup's card follows the member table when members change.
#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "comm/WindowMessages.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"

using PopupMembersTest = MeetingTest;

TEST_F(PopupMembersTest, TheShownCardTakesTheChangedMember) {
  CMeetControl* w = frame->Meet();
  w->FindControl<CListUI>(QStringLiteral("MtLstMeetList"))->SelectItem(0);
  w->show();
  Drain();
  CAgendarUnitCont* popup = frame->Popup();
  CUnitAgendarMem* seat = w->SeatOf(12);
  ASSERT_TRUE(seat);
  ASSERT_TRUE(seat->ShowPopupAt(QPoint(10, 10)));
  Drain();
  // memberNumber is an index into Par().members. The assert keeps the writes below off entry 0
  // when the seat has no member.
  const int n = popup->Info().memberNumber;
  ASSERT_GE(n, 1) << "the sample hall seats a member at unit 12";
  SetRecordText(frame->Par().members[n].name, QStringLiteral("Renamed Member"));
  SetRecordText(frame->Par().members[n].post, QStringLiteral("New post"));
  // The new texts went straight into the table, which tells nobody, so the popup learns of them
  // only through this message. Drain() lets it be handled before the labels are read.
  popup->post(UM_MEMBERS_CHANGED, 0, 0);
  Drain();
  EXPECT_EQ(popup->FindControl<CLabelUI>(QStringLiteral("agmct_mem_name"))->GetText(),
            QStringLiteral("Renamed Member"));
  EXPECT_EQ(popup->FindControl<CLabelUI>(QStringLiteral("agmct_mem_post"))->GetText(),
            QStringLiteral("New post"));

  // A member deleted from the table leaves an empty card.
  frame->Par().members[n].number.Clear();
  // Only the number is cleared; the entry still holds "Renamed Member". The card must therefore go
  // by the number and fall back to the default text.
  popup->post(UM_MEMBERS_CHANGED, 0, 0);
  Drain();
  EXPECT_EQ(popup->FindControl<CLabelUI>(QStringLiteral("agmct_mem_name"))->GetText(),
            frame->GetText(QStringLiteral("strUnitName")));
}
