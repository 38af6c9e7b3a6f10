// The seat controls: microphone clicks, the blinking marks, the drawing, the editor seat's
// selection, moves and resizes, and the palette's drop.
#include <QImage>
#include <QTest>

#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "data/RecordDefaults.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/CUnitDragAdd.h"
#include "meeting/CUnitMeetLayoutCanDrag.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CSkinWindow.h"

namespace {

// A bare window holding one container, recording the notifications it gets.
class SeatHost : public CSkinWindow {
 public:
  // The window and its container share one size and origin, so a seat's rectangle inside the hall
  // reads the same in window coordinates. The hall can be looked up once the XML has been built.
  SeatHost() {
    CreateFromXml(
        "<Window size=\"400,300\"><Container name=\"hall\" width=\"400\" height=\"300\"/></Window>",
        nullptr, QStringLiteral("host"));
    hall = FindControl<CContainerUI>(QStringLiteral("hall"));
    resize(400, 300);
    show();
  }
  // Stores a copy before the base class handles the message, so a test can still examine it after
  // the sender's own variables are gone.
  void Notify(TNotifyUI& msg) override {
    notes.push_back(msg);
    CSkinWindow::Notify(msg);
  }
  int Count(const QString& type) const {
    int n = 0;
    for (const TNotifyUI& m : notes) n += m.sType == type;
    return n;
  }
  CContainerUI* hall = nullptr;
  std::vector<TNotifyUI> notes;
};

// Builds a delegate record whose rect holds left, top, right, bottom, with the last two one past
// the edge. QRect(10, 10, 6, 40) is stored as 10, 10, 16, 50; QRect::right() would give 15, hence
// the sums of origin and size. The address is also the seat's label.
_tagSeatProp SeatAt(int address, const QRect& r) {
  _tagSeatProp seat;
  InitNewSeat(seat, kUnitDelegate);
  seat.address = uint16_t(address);
  seat.label.SetUtf8(std::to_string(address));
  seat.rect[0] = r.left();
  seat.rect[1] = r.top();
  seat.rect[2] = r.left() + r.width();
  seat.rect[3] = r.top() + r.height();
  return seat;
}

// Puts the seat into the hall first and then gives it its record and group. The tests keep the
// returned pointer for access and do not delete it themselves.
CUnitMeetLayoutCanDrag* EditorSeat(SeatHost& host, int address, const QRect& r,
                                   const QString& group) {
  auto* s = new CUnitMeetLayoutCanDrag;
  host.hall->Add(s);
  s->SetSeat(SeatAt(address, r));
  s->SetGroup(group);
  s->show();
  return s;
}

}  // namespace

using SeatControlsTest = MeetingTest;

// A click on a speaking unit sends 0x55 (close); an idle or a merely requesting unit gets 0xAA, so
// a pending request does not count as speaking. The two bytes after the command are the address,
// low byte first: 12 is sent as 12, 0.
TEST_F(SeatControlsTest, LeftClickTogglesTheMicrophoneByLiveState) {
  CMeetControl* w = frame->Meet();
  w->show();
  struct Case {
    const char* what;
    std::initializer_list<int> a, b;
    uint8_t expected;
  } cases[] = {
      {"speaking", {12}, {}, 0x55},
      {"idle", {}, {}, 0xAA},
      {"requesting", {}, {12}, 0xAA},
  };
  for (const Case& c : cases) {
    frame->SetLists(c.a, c.b);
    // The seats take their state from the lists in this call; without it the click would act on
    // the previous case's state.
    w->RefreshUnitStates();
    // Cleared after the refresh, so the count of one below belongs to the click alone.
    frame->sent.clear();
    QTest::mouseClick(w->SeatOf(12), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_EQ(frame->CountSent(0x45), 1) << c.what;
    const SentFrame* f = frame->LastSent(0x45);
    EXPECT_EQ(f->payload, (std::vector<uint8_t>{c.expected, 12, 0})) << c.what;
  }
  // A seat with clicks switched off sends nothing.
  frame->sent.clear();
  w->SeatOf(12)->SetMicToggle(false);
  QTest::mouseClick(w->SeatOf(12), Qt::LeftButton);
  EXPECT_EQ(frame->CountSent(0x45), 0);
}

// The two marks share one timer, which runs while either is set and stops when the last is
// cleared. Both start in their visible phase, so the first tick hides them together.
TEST_F(SeatControlsTest, OneTimerDrivesBothMarks) {
  CMeetControl* w = frame->Meet();
  CUnitAgendarMem* seat = w->SeatOf(8);
  seat->SetUnitFlag(true);
  seat->SetAbsentMark(true);
  EXPECT_TRUE(seat->BlinkTimerRunning());
  EXPECT_TRUE(seat->HasTimer(CUnitAgendarMem::kBlinkTimerId));
  EXPECT_TRUE(seat->ShowsFrame());

  // The window turns the seat's timer 1 into a blink step for both marks.
  TNotifyUI tick;
  // The timer message is built by hand, so the test steps the blink without waiting for real time.
  tick.sType = QStringLiteral("timer");
  tick.pSender = seat;
  tick.wParam = CUnitAgendarMem::kBlinkTimerId;
  w->OnTimer(tick);
  EXPECT_FALSE(seat->FlagPhase());
  EXPECT_FALSE(seat->AbsentPhase());
  EXPECT_FALSE(seat->ShowsFrame());
  tick.wParam = 2;  // another timer id is not a blink
  w->OnTimer(tick);
  EXPECT_FALSE(seat->FlagPhase());

  // Clearing one mark must not stop the timer the other still needs. The next toggle then brings
  // back the absent mark alone, since the cleared flag no longer takes part.
  seat->SetUnitFlag(false);
  EXPECT_TRUE(seat->HasTimer(CUnitAgendarMem::kBlinkTimerId)) << "the absent mark still blinks";
  seat->ToggleBlink();
  EXPECT_TRUE(seat->AbsentPhase());
  EXPECT_FALSE(seat->FlagPhase());
  seat->SetAbsentMark(false);
  EXPECT_FALSE(seat->HasTimer(CUnitAgendarMem::kBlinkTimerId));
  EXPECT_FALSE(seat->BlinkTimerRunning());

  // A mark set again to its value changes nothing; outside a window no timer starts.
  CUnitAgendarMem loose;
  // The mark itself is kept without a window; what is missing is a place to run the timer.
  loose.SetUnitFlag(true);
  EXPECT_TRUE(loose.UnitFlag());
  EXPECT_FALSE(loose.BlinkTimerRunning());
}

TEST_F(SeatControlsTest, DrawsPictureCaptionsAndRedFrame) {
  CMeetControl* w = frame->Meet();
  CUnitAgendarMem* seat = w->SeatOf(15);
  ASSERT_NE(seat, nullptr);
  EXPECT_EQ(seat->size(), QSize(96, 80));
  // Line 1 sits at the bottom, line 2 at the top, both inside the seat.
  const QRect l1 = seat->Line1Rect(), l2 = seat->Line2Rect();
  // QRect::bottom() is the last row inside the rectangle, so for a seat 80 high it is 79.
  EXPECT_EQ(l1.bottom(), seat->height() - 1);
  EXPECT_EQ(l2.top(), 0);
  EXPECT_EQ(l1.height(), QFontMetrics(seat->SeatFont()).height() + 1);
  EXPECT_EQ(l2.height(), QFontMetrics(seat->SeatFont()).height() + 4);
  EXPECT_EQ(seat->SeatFont().pixelSize(), 11);
  EXPECT_TRUE(seat->SeatFont().bold());

  // grab() paints the widget at once, so the corner pixel shows the current blink phase without an
  // event loop. Pure red there means the frame is drawn.
  auto corner = [](QWidget* wdg) { return wdg->grab().toImage().pixelColor(0, 0); };
  EXPECT_NE(corner(seat), QColor(255, 0, 0));
  seat->SetUnitFlag(true);
  EXPECT_EQ(corner(seat), QColor(255, 0, 0));
  seat->ToggleBlink();
  EXPECT_NE(corner(seat), QColor(255, 0, 0));

  // The upper bits are dropped: 0xF3 reads back as 3. The unknown state 5 further down is refused
  // and leaves the old state in place.
  seat->SetCaptionFlags(0xF3);
  EXPECT_EQ(seat->GetCaptionFlags(), 3);
  EXPECT_TRUE(seat->Line2Text().isEmpty());
  EXPECT_FALSE(seat->SetState(5));
  EXPECT_EQ(seat->GetState(), kSeatNormal);
}

// The cases build on each other, each starting from the rectangle the previous one left. Control
// with an arrow pushes that edge outwards, Shift pulls the opposite edge in, and a bare arrow
// moves the seat by one pixel. Width 6 is the smallest allowed, so the first key changes nothing.
TEST_F(SeatControlsTest, EditorKeysMoveAndResizeWithinLimits) {
  SeatHost host;
  CUnitMeetLayoutCanDrag* a = EditorSeat(host, 1, QRect(10, 10, 6, 40), QStringLiteral("kg"));
  CUnitMeetLayoutCanDrag* b = EditorSeat(host, 2, QRect(100, 10, 50, 40), QStringLiteral("kg"));
  a->SetSelected(true);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QRect expected;
  } cases[] = {
      {Qt::Key_Right, Qt::ShiftModifier, QRect(10, 10, 6, 40)},    // width 5 is refused
      {Qt::Key_Right, Qt::ControlModifier, QRect(10, 10, 7, 40)},  // grows to the right
      {Qt::Key_Left, Qt::ControlModifier, QRect(9, 10, 8, 40)},    // grows to the left
      {Qt::Key_Down, Qt::ShiftModifier, QRect(9, 10, 8, 39)},      // shrinks from the bottom
      {Qt::Key_Up, Qt::NoModifier, QRect(9, 9, 8, 39)},            // moves
  };
  for (const Case& c : cases) {
    QTest::keyClick(a, c.key, c.mods);
    EXPECT_EQ(a->SeatRect(), c.expected) << c.key;
  }
  // Leaving the container is refused; a seat of another selection does not move.
  for (int i = 0; i < 20; ++i) QTest::keyClick(a, Qt::Key_Up);
  EXPECT_EQ(a->SeatRect().top(), 0);
  EXPECT_EQ(b->SeatRect(), QRect(100, 10, 50, 40));
  // Moving several: Control-click adds b; both follow the arrow.
  QTest::mouseClick(b, Qt::LeftButton, Qt::ControlModifier, QPoint(25, 20));
  EXPECT_TRUE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  // The key goes to a, yet b moves from 10 to 11 as well, because the step applies to the selected
  // seats of the group.
  QTest::keyClick(a, Qt::Key_Down);
  EXPECT_EQ(a->SeatRect().top(), 1);
  EXPECT_EQ(b->SeatRect().top(), 11);
  // A plain click selects only the clicked seat.
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  EXPECT_GT(host.Count(QStringLiteral("selectchanged")), 4);
  EXPECT_EQ(a->Seat().rect[1], 1) << "the record follows the control";
}

TEST_F(SeatControlsTest, EditorMouseDragAndResizeHandles) {
  SeatHost host;
  CUnitMeetLayoutCanDrag* s = EditorSeat(host, 1, QRect(50, 50, 60, 40), QStringLiteral("mg"));
  // The handle numbers tested here run clockwise from the top-left corner: 0 there, 1 top, 3
  // right, 4 bottom right, 6 bottom left. The middle of the seat gives -1, which makes a press
  // there a move instead of a resize.
  EXPECT_EQ(s->HandleAt(QPoint(2, 2)), 0);
  EXPECT_EQ(s->HandleAt(QPoint(30, 2)), 1);
  EXPECT_EQ(s->HandleAt(QPoint(58, 20)), 3);
  EXPECT_EQ(s->HandleAt(QPoint(58, 38)), 4);
  EXPECT_EQ(s->HandleAt(QPoint(2, 38)), 6);
  EXPECT_EQ(s->HandleAt(QPoint(30, 20)), -1);

  QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
  // Points are relative to the seat. From (30, 20) to (40, 25) is a step of 10 and 5, taking the
  // origin from (50, 50) to (60, 55) with the size unchanged.
  QTest::mouseMove(s, QPoint(40, 25));
  QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(40, 25));
  EXPECT_EQ(s->SeatRect(), QRect(60, 55, 60, 40));
  // The bottom-right handle resizes.
  QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(58, 38));
  QTest::mouseMove(s, QPoint(68, 48));
  QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(68, 48));
  EXPECT_EQ(s->SeatRect(), QRect(60, 55, 70, 50));
}

TEST_F(SeatControlsTest, AddressesStayUniqueInAGroupAndDeleteLeavesIt) {
  SeatHost host;
  CUnitMeetLayoutCanDrag* a = EditorSeat(host, 5, QRect(10, 10, 40, 40), QStringLiteral("ag"));
  CUnitMeetLayoutCanDrag* b = EditorSeat(host, 9, QRect(60, 10, 40, 40), QStringLiteral("ag"));
  CUnitMeetLayoutCanDrag* other =
      EditorSeat(host, 9, QRect(110, 10, 40, 40), QStringLiteral("other"));
  // Taking an address that another member of the group holds swaps the two: a gets 9 and b
  // receives a's old 5. The seat in the other group may keep its own 9.
  a->SetAddress(9);
  EXPECT_EQ(a->GetAddress(), 9);
  EXPECT_EQ(b->GetAddress(), 5);
  EXPECT_EQ(other->GetAddress(), 9);

  // Counted beforehand because the setup may already have raised this notification; the delete
  // must add exactly one.
  const int before = host.Count(QStringLiteral("selectchanged"));
  QTest::keyClick(b, Qt::Key_Delete);
  EXPECT_EQ(host.Count(QStringLiteral("selectchanged")), before + 1);
  EXPECT_EQ(CUnitMeetLayoutCanDrag::GroupMembers(QStringLiteral("ag")).size(), 1u);
  EXPECT_EQ(host.hall->GetItemIndex(b), -1);
  Drain();
}

TEST_F(SeatControlsTest, PaletteDropSendsTheRectangle) {
  SeatHost host;
  auto* palette = new CUnitDragAdd;
  host.hall->Add(palette);
  palette->SetFloat(true);
  palette->SetFloatPos(QRect(10, 10, 40, 30));
  palette->setGeometry(10, 10, 40, 30);
  palette->SetBkImage(QStringLiteral("Pic_Mem_Normal.bmp"));
  palette->show();
  // The palette stands at (10, 10), so the local point (150, 100) is (160, 110) in the window.
  // Centring 40 by 30 there gives left 160 - 20 = 140 and top 110 - 15 = 95.
  QTest::mousePress(palette, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseMove(palette, QPoint(150, 100));
  EXPECT_TRUE(palette->IsDragging());
  QTest::mouseRelease(palette, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
  ASSERT_EQ(host.Count(QStringLiteral("click")), 1);
  // The click has to be the last notification recorded. This reference points into the vector, so
  // nothing may be notified while it is in use.
  const TNotifyUI& click = host.notes.back();
  // Released at (160, 110) in the window: the palette's size centred there.
  EXPECT_EQ(CUnitDragAdd::UnpackRect(click.wParam, click.lParam), QRect(140, 95, 40, 30));
  EXPECT_EQ(click.lParam & 0xFFFF, 140);
  // The high half of wParam is the bottom edge, one past the last row: 95 + 30 = 125.
  EXPECT_EQ((click.wParam >> 16) & 0xFFFF, 125u);
}
