// End to end: a hall drawn with the palette and the batch dialog, aligned, undone and saved, then
// shown live by the meeting window against the emulator over UDP.
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>

#include "HallFixture.h"
#include "QtTestEnv.h"
#include "app/CMessageRouter.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/CUnitDragAdd.h"
#include "toolkit/CButtonUI.h"

namespace {
void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, buttons,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
}  // namespace

TEST_F(HallTest, DrawnHallShowsLiveInTheMeetingWindow) {
  ASSERT_TRUE(frame->ConnectEmulator());
  CMeetControl* meet = frame->Meet();
  meet->FillSeatMap(std::nullopt, nullptr, false);

  // 98 delegates in rows, then two chairmen dragged from the palette.
  Page().RunBatch({98, 14, 4, 4, kUnitDelegate});
  auto* palette = Hall()->FindControl<CUnitDragAdd>(QStringLiteral("mthl_unit_drag_chair"));
  ASSERT_NE(palette, nullptr);
  for (const QPoint hallPoint : {QPoint(300, 560), QPoint(400, 560)}) {
    const QPoint at = palette->mapFrom(Hall(), Container()->mapTo(Hall(), hallPoint));
    SendMouse(palette, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    SendMouse(palette, QEvent::MouseMove, at, Qt::LeftButton);
    SendMouse(palette, QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
  ASSERT_EQ(Container()->Seats().size(), 100u);
  CUnitMeetLayoutCanDrag* chair = Container()->Seats().back();
  EXPECT_EQ(chair->GetAddress(), 502);
  EXPECT_EQ(chair->SeatRect().topLeft(), QPoint(370, 530));

  // Align the two chairmen's tops with a delegate, undo it, align the chairmen only.
  CUnitMeetLayoutCanDrag* first = Container()->Seats()[0];
  Page().ClearSelection();
  first->SetSelected(true);
  chair->SetSelectedKeepOthers(true);
  Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_up_align")),
                     QStringLiteral("click"));
  EXPECT_EQ(chair->Seat().rect[1], first->Seat().rect[1]);
  Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_undo")), QStringLiteral("click"));
  EXPECT_EQ(chair->SeatRect().topLeft(), QPoint(370, 530));

  Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_saving_data")),
                     QStringLiteral("click"));
  // The main window's routing: the snapshots, the stored blocks, the reload of the meeting window.
  CMessageRouter router(*frame, *frame);
  for (const auto& [message, wParam, lParam] : frame->posted) router.Route(message, wParam, lParam);
  ASSERT_TRUE(WaitFor([&] { return meet->Seats().size() == 100u; }));

  CUnitAgendarMem* seat12 = meet->SeatOf(12);
  CUnitAgendarMem* seat60 = meet->SeatOf(60);
  CUnitAgendarMem* seat502 = meet->SeatOf(502);
  ASSERT_TRUE(seat12 && seat60 && seat502);
  EXPECT_EQ(seat502->geometry(), chair->geometry());
  EXPECT_EQ(seat12->GetState(), kSeatNormal);
  EXPECT_EQ(seat60->GetState(), kSeatDisabled);  // the emulator's hall has 40 delegates
  EXPECT_EQ(seat502->GetState(), kSeatNormal);

  ASSERT_TRUE(frame->Emulator()->PressMicKey(12));
  EXPECT_TRUE(WaitFor(
      [&] { return meet->SeatOf(12) && meet->SeatOf(12)->GetState() == kSeatSpeak; }, 10000));
  ASSERT_TRUE(frame->Emulator()->PressMicKey(502));
  EXPECT_TRUE(WaitFor(
      [&] { return meet->SeatOf(502) && meet->SeatOf(502)->GetState() == kSeatSpeak; }, 10000));

  if (const QString dir = qEnvironmentVariable("ZEL_SHOT_DIR"); !dir.isEmpty()) {
    meet->resize(1600, 940);
    meet->show();
    Drain();
    meet->grab().save(QDir(dir).filePath(QStringLiteral("hall_in_meeting.png")));
  }

  // The layout was stored in the database at once.
  CMeetDatabase reread;
  reread.Open(frame->Database().Path());
  ASSERT_TRUE(reread.IsOpen());
  EXPECT_EQ(reread.Par().seats[502].rect[0], chair->Seat().rect[0]);
  EXPECT_EQ(reread.Par().seats[98].address, 98);
  EXPECT_EQ(reread.Par().seats[99].address, 0);
}
