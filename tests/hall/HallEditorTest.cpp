// The layout page: seat numbers and addresses, the property panel's rules, alignment, spacing,
// marquee, palette drops with the grid, keyboard moves of the selection, undo, VIP, the
// background and saving into the parameter block.
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QImage>

#include "report/CStatusNote.h"
#include "HallFixture.h"
#include "QtTestEnv.h"
#include "comm/WindowMessages.h"
#include "meeting/CUnitDragAdd.h"
#include "meeting/SeatText.h"
#include "hall/CPremeetHallPage2.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"

namespace {
// Left edges in the order the caller lists the seats, so one vector comparison checks several. A
// record's rect holds left, top, right and bottom, the right edge being left plus width: a 60 wide
// seat at 10 has rect[2] == 70.
std::vector<int> Lefts(const std::vector<CUnitMeetLayoutCanDrag*>& seats) {
  std::vector<int> v;
  for (auto* s : seats) v.push_back(s->Seat().rect[0]);
  return v;
}

// sendEvent() delivers at once and does not take ownership, so the event can live on the stack and
// its effect can be checked straight after the call. Only the press is sent, no release.
void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods);
  QCoreApplication::sendEvent(w, &e);
}

// pos is in w's own coordinates. The global position is worked out from where w stands at the time
// of the call, which matters in a drag that moves w itself. buttons is the state after the event,
// so a release passes Qt::NoButton.
void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, buttons,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

int CountPosted(const TestMainFrame& f, uint32_t message) { return f.CountPosted(message); }
}  // namespace

// Gaps are filled before the row is extended: labels 1, 2 and 4 give 3, and 2 and 3 give 1. A
// label that is no number, such as "x", takes no number away.
TEST_F(HallTest, NextSeatNumberIsTheLowestLabelNobodyCarries) {
  const struct {
    std::vector<QString> labels;
    int next;
  } cases[] = {{{}, 1},         {{"1", "2"}, 3}, {{"1", "2", "4"}, 3}, {{"1", "3", "4"}, 2},
               {{"2", "3"}, 1}, {{"x", "1"}, 2}};
  for (const auto& c : cases) {
    // The window reads the parameter block when it is first used, so the old one has to go before
    // the records change. Container() below then builds a new one from this case's records alone.
    Destroy();
    for (const _tagSeatProp& s : frame->Par().seats) ClearRecord(const_cast<_tagSeatProp&>(s));
    int a = 1;
    for (const QString& label : c.labels) {
      Store(a, QRect(a * 70, 0, 60, 60), label);
      ++a;
    }
    EXPECT_EQ(Container()->NextSeatNumber(), c.next) << c.labels.size();
  }
  // Every number taken: none.
  Destroy();
  // Twelve columns 62 apart and rows 12 apart keep the 10 x 10 seats from overlapping. The label
  // equals the address, so numbers and addresses run out together and both searches end in -1.
  for (int a = 1; a <= kMaxUnitAddress; ++a)
    Store(a, QRect((a % 12) * 62, (a / 12) * 12, 10, 10), QString::number(a));
  EXPECT_EQ(Container()->NextSeatNumber(), -1);
  EXPECT_EQ(Container()->NextFreeAddress(0), -1);
}

// Chairmen and delegates draw on separate address ranges: with twelve chairmen placed, that kind
// has no address left while the first delegate address is still 1.
TEST_F(HallTest, ThirteenthChairmanIsRefused) {
  for (int i = 0; i < 12; ++i) ASSERT_NE(Add(QRect(i * 62, 0, 60, 60), kUnitChairman), nullptr);
  EXPECT_EQ(Container()->NextFreeAddress(kUnitChairman), -1);
  EXPECT_EQ(Container()->NextFreeAddress(kUnitDelegate), 1);
  auto* palette = Hall()->FindControl<CUnitDragAdd>(QStringLiteral("mthl_unit_drag_chair"));
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->accessibleName(), Hall()->GetText(QStringLiteral("mthl_str_chair")));
  // DropSeat() takes its rectangle in the window's coordinates, so the point in the hall is mapped
  // through the container first. The same spot later accepts a delegate, which shows that the kind
  // and not the place caused the refusal.
  const QPoint at = Container()->mapTo(Hall(), QPoint(300, 300));
  EXPECT_EQ(Page().DropSeat(kUnitChairman, QRect(at, QSize(60, 60))), nullptr);
  EXPECT_EQ(Container()->SeatCountOfKind(kUnitChairman), 12);
  EXPECT_NE(Page().DropSeat(kUnitDelegate, QRect(at, QSize(60, 60))), nullptr);
}

TEST_F(HallTest, AddressEditKeepsTheKindsRange) {
  CUnitMeetLayoutCanDrag* seat = Add(QRect(10, 10, 60, 60));
  CUnitMeetLayoutCanDrag* other = Add(QRect(100, 10, 60, 60));
  seat->SetSelected(true);
  Drain();
  ASSERT_EQ(Page().CurrentSeat(), seat);
  auto* edit = Hall()->FindControl<CEditUI>(QStringLiteral("mthl_edt_unit_id"));
  ASSERT_NE(edit, nullptr);
  // The cases build on each other and must stay in this order. 501 and 0 lie outside the
  // delegates' range and leave address 1, 500 is its upper end and is taken, and 2 belongs to the
  // other seat, which receives 500 in exchange.
  const struct {
    const char* typed;
    int address;  // afterwards
    const char* shown;
  } cases[] = {{"501", 1, "1"}, {"0", 1, "1"}, {"500", 500, "500"}, {"2", 2, "2"}};
  for (const auto& c : cases) {
    edit->SetText(QString::fromLatin1(c.typed));
    Hall()->SendNotify(edit, QStringLiteral("return"));
    EXPECT_EQ(seat->GetAddress(), c.address) << c.typed;
    EXPECT_EQ(edit->GetText(), QString::fromLatin1(c.shown)) << c.typed;
  }
  // Taking the other seat's address swapped the two.
  EXPECT_EQ(other->GetAddress(), 500);
  // Typing alone takes nothing: the address is applied when the edit is finished.
  edit->SetText(QStringLiteral("7"));
  Hall()->SendNotify(edit, QStringLiteral("textchanged"));
  EXPECT_EQ(seat->GetAddress(), 2);
}

// Aligning edges needs a second seat as reference, so a single selected seat gives false and
// nothing moves. Each successful alignment is one undo step, however many seats it moved.
TEST_F(HallTest, AlignmentNeedsTwoSeatsAndUndoRestoresEverySeat) {
  CUnitMeetLayoutCanDrag* a = Add(QRect(10, 10, 60, 60));
  CUnitMeetLayoutCanDrag* b = Add(QRect(40, 100, 60, 80));
  CUnitMeetLayoutCanDrag* c = Add(QRect(25, 200, 30, 60));
  a->SetSelected(true);
  EXPECT_FALSE(Page().Align(QStringLiteral("mthl_btn_left_align")));
  EXPECT_EQ(Lefts({a, b, c}), (std::vector<int>{10, 40, 25}));
  Page().SelectAll();
  // Counted here so that the check below covers the two alignments only, whatever the setup has
  // put on the stack.
  const int steps = Page().UndoStack().count();
  EXPECT_TRUE(Page().Align(QStringLiteral("mthl_btn_left_align")));
  EXPECT_EQ(Lefts({a, b, c}), (std::vector<int>{10, 10, 10}));
  EXPECT_EQ(b->Seat().rect[2], 70);  // keeps its width
  EXPECT_TRUE(Page().Align(QStringLiteral("mthl_btn_right_align")));
  // Seat c is 30 wide. Left alignment put it at 10 to 40, and right alignment moves it to 40 to
  // 70, the right edge the two 60 wide seats already share.
  EXPECT_EQ(c->Seat().rect[2], 70);
  EXPECT_EQ(Page().UndoStack().count(), steps + 2);
  Page().UndoStack().undo();
  Page().UndoStack().undo();
  EXPECT_EQ(Lefts({a, b, c}), (std::vector<int>{10, 40, 25}));
  EXPECT_EQ(b->Seat().rect[3], 180);
  // Two steps were undone and one is redone, so this is the state after the left alignment. With
  // the second step also replayed, c would be at 40.
  Page().UndoStack().redo();
  EXPECT_EQ(Lefts({a, b, c}), (std::vector<int>{10, 10, 10}));
}

TEST_F(HallTest, EvenSpacingTruncatesEachGap) {
  // Set before the first seat is added, because the window takes the hall from the block when it
  // is created.
  frame->Par().hallWidth = 400;
  CUnitMeetLayoutCanDrag* a = Add(QRect(0, 10, 60, 60));
  CUnitMeetLayoutCanDrag* b = Add(QRect(200, 10, 60, 60));
  Page().SelectAll();
  EXPECT_TRUE(Page().SpaceEvenly(true));
  // The seats fill 120 of 400, which leaves 280 for three gaps: before, between and after. 280 / 3
  // is cut to 93, so the seats start at 93 and 93 + 60 + 93 = 246, and the spare pixel ends up on
  // the right.
  EXPECT_EQ(Lefts({a, b}), (std::vector<int>{93, 246}));
  // Centring one seat: half the hall less half the seat.
  Page().ClearSelection();
  a->SetSelected(true);
  // Unlike edge alignment, centring uses the hall as reference and so works with one seat: 400 / 2
  // - 60 / 2 = 170.
  EXPECT_TRUE(Page().Align(QStringLiteral("mthl_btn_hor_center")));
  EXPECT_EQ(a->Seat().rect[0], 170);
}

TEST_F(HallTest, AddressZeroIsNotShownAndSaveClearsIt) {
  Store(0, QRect(10, 10, 60, 60), QStringLiteral("5"));  // slot 5, address 0
  Store(7, QRect(100, 10, 60, 60), QStringLiteral("1"));
  Store(501, QRect(200, 10, 60, 60), QStringLiteral("2"));
  frame->Par().seats[501].kind = 0;  // the kind follows the address
  // First use of the window in this test, so it is built from the three records above, including
  // the wrong kind. Two seats remain because the record with address 0 is passed over.
  ASSERT_EQ(Container()->Seats().size(), 2u);
  EXPECT_EQ(Container()->Seats()[1]->GetKind(), kUnitChairman);
  // Saving brings the block in line with what is shown: the slot without a seat is emptied, the
  // corrected kind is written back and the default agenda gets the seats under the same index.
  Page().Save();
  const _tagPar& par = frame->Par();
  EXPECT_FALSE(par.seats[5].IsPlaced());
  EXPECT_EQ(par.seats[7].address, 7);
  EXPECT_EQ(par.seats[501].kind, kUnitChairman);
  EXPECT_EQ(par.defaultAgenda.slots[7].seat.address, 7);
  EXPECT_EQ(CountPosted(*frame, UM_HALL_SAVED), 1);
  EXPECT_EQ(Page().UndoStack().count(), 0);  // saving ends the history
  ASSERT_NE(Page().Note(), nullptr);
  EXPECT_EQ(Page().Note()->Text(), QStringLiteral("Hall layout saved: 2 seats"));
  Page().Note()->Expire();
  EXPECT_FALSE(Page().Note()->IsShown());
}

TEST_F(HallTest, MarqueeSelectsSeatsWhollyInside) {
  CUnitMeetLayoutCanDrag* in = Add(QRect(10, 10, 50, 50));    // (10,10)-(60,60)
  CUnitMeetLayoutCanDrag* edge = Add(QRect(50, 50, 50, 50));  // (50,50)-(100,100)
  QWidget* c = Container();
  SendMouse(c, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton);
  // The drag ends at 100, exactly where the second seat ends. A shared edge does not count as
  // inside, so that seat stays out until the marquee reaches 101 below.
  SendMouse(c, QEvent::MouseMove, QPoint(100, 100), Qt::LeftButton);
  EXPECT_TRUE(Container()->IsDragging());
  SendMouse(c, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::NoButton);
  EXPECT_FALSE(Container()->IsDragging());
  EXPECT_TRUE(in->IsSelected());
  EXPECT_FALSE(edge->IsSelected());
  EXPECT_EQ(Page().CurrentSeat(), in);
  // A larger marquee takes both; the panel then shows none.
  Container()->SelectInside(QRect(QPoint(0, 0), QPoint(101, 101)));
  EXPECT_TRUE(edge->IsSelected());
  EXPECT_EQ(Page().CurrentSeat(), nullptr);
  // A press on the empty hall clears the selection.
  SendMouse(c, QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton);
  SendMouse(c, QEvent::MouseButtonRelease, QPoint(300, 300), Qt::NoButton);
  EXPECT_EQ(Container()->SelectedCount(), 0);
}

TEST_F(HallTest, DropsSnapToTheGrid) {
  // Each axis goes to the nearest grid line by itself: with a grid of 20, 37 becomes 40 and 52
  // becomes 60. Halfway goes up, so 45 becomes 50 with a grid of 10 while 44 becomes 40. With
  // snapping off the grid size has no effect.
  const struct {
    bool snap;
    int grid;
    QPoint drop, placed;
  } cases[] = {{true, 20, {37, 52}, {40, 60}},
               {false, 20, {37, 52}, {37, 52}},
               {true, 10, {44, 45}, {40, 50}}};
  for (const auto& c : cases) {
    Page().SetGridSize(c.grid);
    Page().SetSnapToGrid(c.snap);
    const QPoint at = Container()->mapTo(Hall(), c.drop);
    // The seats from earlier cases stay in the hall and overlap the new one, which does not stop a
    // drop.
    CUnitMeetLayoutCanDrag* s = Page().DropSeat(kUnitDelegate, QRect(at, QSize(60, 60)));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SeatRect().topLeft(), c.placed) << c.drop.x();
    EXPECT_TRUE(s->IsSelected());
    EXPECT_EQ(RecordQString(s->Seat().title), Hall()->GetText(QStringLiteral("mthl_str_dele")));
  }
  // Outside the visible hall nothing is added.
  const int before = int(Container()->Seats().size());
  // This point is deliberately not mapped from the container: (2, 2) of the window lies outside
  // the hall's view.
  EXPECT_EQ(Page().DropSeat(kUnitDelegate, QRect(QPoint(2, 2), QSize(60, 60))), nullptr);
  EXPECT_EQ(int(Container()->Seats().size()), before);
}

TEST_F(HallTest, KeysMoveTheSelectionAsAWhole) {
  CUnitMeetLayoutCanDrag* a = Add(QRect(0, 10, 60, 60));
  CUnitMeetLayoutCanDrag* b = Add(QRect(100, 10, 60, 60));
  Page().SelectAll();
  SendKey(b, Qt::Key_Left);  // a is at the edge: neither moves
  EXPECT_EQ(Lefts({a, b}), (std::vector<int>{0, 100}));
  SendKey(b, Qt::Key_Right);
  SendKey(b, Qt::Key_Right);
  // Without the grid an arrow key moves by one pixel, so two presses add 2 to both seats.
  EXPECT_EQ(Lefts({a, b}), (std::vector<int>{2, 102}));
  SendKey(b, Qt::Key_Right, Qt::ShiftModifier);  // shrink from the right
  EXPECT_EQ(b->Seat().rect[2], 161);
  Page().SetGridSize(20);
  Page().SetSnapToGrid(true);
  SendKey(b, Qt::Key_Right);  // to the next grid line
  // Both seats move by the same 18 pixels, 2 to 20 and 102 to 120, which keeps their distance of
  // 100.
  EXPECT_EQ(Lefts({a, b}), (std::vector<int>{20, 120}));
  // Every key press that changed something is its own step. The three undone here are the grid
  // move, the shrinking and the second move to the right, so one pixel of movement remains.
  Page().UndoStack().undo();
  Page().UndoStack().undo();
  Page().UndoStack().undo();
  EXPECT_EQ(Lefts({a, b}), (std::vector<int>{1, 101}));
  // Delete on a seat removes it; undo brings it back.
  Page().ClearSelection();
  b->SetSelected(true);
  SendKey(b, Qt::Key_Delete);
  Drain();
  EXPECT_EQ(Container()->Seats().size(), 1u);
  Page().UndoStack().undo();
  // The seat is looked up in the container again instead of through b, because the pointer from
  // before the deletion need not name the restored seat.
  ASSERT_EQ(Container()->Seats().size(), 2u);
  EXPECT_EQ(Container()->Seats()[1]->Seat().rect[0], 101);
}

TEST_F(HallTest, MouseDragMovesTheSelectionAndSnaps) {
  CUnitMeetLayoutCanDrag* a = Add(QRect(100, 100, 60, 60));
  CUnitMeetLayoutCanDrag* b = Add(QRect(200, 100, 60, 60));
  Page().SelectAll();
  Page().SetGridSize(20);
  Page().SetSnapToGrid(true);
  // The middle of a 60 x 60 seat, clear of the resize handle used further down.
  const QPoint grip(30, 30);
  SendMouse(a, QEvent::MouseButtonPress, grip, Qt::LeftButton);
  SendMouse(a, QEvent::MouseMove, grip + QPoint(13, 4), Qt::LeftButton);
  // The pressed seat would land at 113 and snaps to 120. The other selected seat follows by the
  // same 20 pixels, from 200 to 220.
  EXPECT_EQ(Lefts({a, b}), (std::vector<int>{120, 220}));
  SendMouse(a, QEvent::MouseButtonRelease, grip + QPoint(13, 4), Qt::NoButton);
  EXPECT_TRUE(b->IsSelected());  // a drag is not a click
  // The whole drag from press to release is one step, so a single undo puts both seats back.
  Page().UndoStack().undo();
  EXPECT_EQ(Lefts({a, b}), (std::vector<int>{100, 200}));

  // A resize by the bottom-right handle ends on the grid; only that seat changes.
  const QPoint corner(57, 57);
  SendMouse(a, QEvent::MouseButtonPress, corner, Qt::LeftButton);
  SendMouse(a, QEvent::MouseMove, corner + QPoint(13, 7), Qt::LeftButton);
  SendMouse(a, QEvent::MouseButtonRelease, corner + QPoint(13, 7), Qt::NoButton);
  // The right edge goes from 160 to 173 and snaps to 180, the bottom edge from 160 to 167 and
  // snaps back to 160. The seat therefore gets wider but not taller.
  EXPECT_EQ(a->SeatRect(), QRect(100, 100, 80, 60));
  EXPECT_EQ(b->SeatRect(), QRect(200, 100, 60, 60));
  Page().UndoStack().undo();
  EXPECT_EQ(a->SeatRect(), QRect(100, 100, 60, 60));
}

TEST_F(HallTest, DeleteSelectedAndUndoOfTypedTitleIsOneStep) {
  CUnitMeetLayoutCanDrag* a = Add(QRect(0, 0, 60, 60));
  Add(QRect(100, 0, 60, 60));
  a->SetSelected(true);
  auto* title = Hall()->FindControl<CEditUI>(QStringLiteral("mthl_edt_unit_tile"));
  // Each text change is applied to the seat at once, but changes that follow one another in the
  // same field join into one step. One undo therefore returns to the default title and not to
  // "Ch".
  for (const char* t : {"C", "Ch", "Chair"}) {
    title->SetText(QString::fromLatin1(t));
    Hall()->SendNotify(title, QStringLiteral("textchanged"));
  }
  EXPECT_EQ(RecordQString(a->Seat().title), QStringLiteral("Chair"));
  const int steps = Page().UndoStack().count();
  Page().UndoStack().undo();
  EXPECT_EQ(RecordQString(a->Seat().title), Hall()->GetText(QStringLiteral("mthl_str_dele")));
  Page().UndoStack().redo();
  EXPECT_EQ(Page().UndoStack().count(), steps);
  Page().SelectAll();
  // Both seats go in one step, so the single undo below has to bring back two.
  Page().DeleteSelected();
  EXPECT_TRUE(Container()->Seats().empty());
  Page().UndoStack().undo();
  EXPECT_EQ(Container()->Seats().size(), 2u);
}

TEST_F(HallTest, VipGoesThroughTheCentralUnit) {
  CUnitMeetLayoutCanDrag* d = Add(QRect(0, 0, 60, 60));
  CUnitMeetLayoutCanDrag* chair = Add(QRect(100, 0, 60, 60), kUnitChairman);
  auto* box = Hall()->FindControl<CCheckBoxUI>(QStringLiteral("mthl_chk_vip"));
  chair->SetSelected(true);
  EXPECT_FALSE(box->isEnabled());
  // The box follows the seat now selected: it is disabled for a chairman and enabled for a
  // delegate.
  d->SetSelected(true);
  EXPECT_TRUE(box->isEnabled());
  box->SetCheck(true);
  const SentFrame* f = frame->LastSent(0x0D);
  ASSERT_NE(f, nullptr);
  // The first two bytes are the seat's address with the low byte first, so 01 00 is address 1.
  EXPECT_EQ(f->payload, (std::vector<uint8_t>{0x01, 0x00, 0x99}));
  EXPECT_EQ(d->Seat().vip, 1);
  // The flag bytes start with address 1, hence the offset of address - 1 from kUnitFlags. Bit 0x10
  // is the VIP mark.
  EXPECT_EQ(frame->Par().center.bytes[CenterParOffsets::kUnitFlags - 1 + 1] & 0x10, 0x10);
  // From here the central unit refuses commands. The seat record and the box change only with its
  // consent, so both must still show VIP afterwards.
  frame->replyOk = false;
  box->SetCheck(false);
  EXPECT_TRUE(box->GetCheck());  // refused: the box is put back
  EXPECT_EQ(d->Seat().vip, 1);
  // Clear all: only addresses whose central-unit byte carries the VIP bit.
  frame->replyOk = true;
  const int sent = frame->CountSent(0x0D);
  // The delegate is the one address with the bit set, so one frame goes out and the result is 1,
  // although the hall has two seats.
  EXPECT_EQ(Page().ClearAllVip(), 1);
  EXPECT_EQ(frame->CountSent(0x0D), sent + 1);
  EXPECT_EQ(frame->Par().center.bytes[CenterParOffsets::kUnitFlags - 1 + 1] & 0x10, 0);
}

TEST_F(HallTest, HallSizeAndBackground) {
  Hall();
  EXPECT_TRUE(Page().SetHallSize(1000, 700));
  EXPECT_EQ(frame->Par().hallWidth, 1000);
  EXPECT_EQ(Container()->GetFixedHeight(), 700);
  EXPECT_EQ(CountPosted(*frame, UM_HALL_SIZE), 1);
  // An unchanged size counts as success but sends no message, while a width of 0 is refused and
  // leaves the stored size alone.
  EXPECT_TRUE(Page().SetHallSize(1000, 700));  // unchanged: nothing posted
  EXPECT_EQ(CountPosted(*frame, UM_HALL_SIZE), 1);
  EXPECT_FALSE(Page().SetHallSize(0, 700));
  EXPECT_EQ(frame->Par().hallWidth, 1000);

  QTemporaryDir dir;
  const QString good = dir.filePath(QStringLiteral("hall.png"));
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::darkCyan);
  ASSERT_TRUE(img.save(good));
  EXPECT_TRUE(Page().SetBackground(good));
  EXPECT_EQ(RecordQString(frame->Par().hallBackground), good);
  EXPECT_EQ(CountPosted(*frame, UM_HALL_BACKGROUND), 1);
  // A picture that cannot be read is refused and the stored one stays.
  const QString broken = dir.filePath(QStringLiteral("broken.png"));
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file exists and has a picture's extension, so only reading its content can reveal that it
  // is unusable.
  f.write("not a picture");
  f.close();
  const int messages = frame->dialogs.CountOf(QStringLiteral("message"));
  EXPECT_FALSE(Page().SetBackground(broken));
  EXPECT_FALSE(Page().SetBackground(dir.filePath(QStringLiteral("missing.png"))));
  // One message box for each refusal, the unreadable file and the missing one.
  EXPECT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), messages + 2);
  EXPECT_EQ(RecordQString(frame->Par().hallBackground), good);
  EXPECT_EQ(Container()->GetBkImage(), good);
  Page().ClearBackground();
  EXPECT_TRUE(frame->Par().hallBackground.Empty());
  // Clearing posts the same message as setting. A total of 2 also shows that the refused pictures
  // posted nothing.
  EXPECT_EQ(CountPosted(*frame, UM_HALL_BACKGROUND), 2);
}

TEST_F(HallTest, UndoStepsKeepOnlyWhatChanged) {
  for (int i = 0; i < 3; ++i) Add(QRect(10 + i * 70, 10, 60, 60));
  // Reads the container afresh on each call, in list order, so it shows both which seats exist and
  // where a restored one was put back.
  const auto labels = [this] {
    QStringList l;
    for (auto* s : Container()->Seats()) l << RecordQString(s->Seat().label);
    return l.join(QLatin1Char(','));
  };
  Container()->Seats()[1]->SetSelected(true);
  Page().DeleteSelected();
  EXPECT_EQ(labels(), QStringLiteral("1,3"));
  // index() is the position of the next step to redo, so the step before it is the one just
  // carried out.
  const auto* del = dynamic_cast<const CHallLayoutCommand*>(
      Page().UndoStack().command(Page().UndoStack().index() - 1));
  ASSERT_NE(del, nullptr);
  EXPECT_EQ(del->Change().middleBefore.size(), 1u);  // only the seat removed
  Page().UndoStack().undo();
  // The seat returns to the middle of the list and not to its end, at its old left edge of 10 + 70
  // = 80.
  EXPECT_EQ(labels(), QStringLiteral("1,2,3"));
  EXPECT_EQ(Container()->Seats()[1]->Seat().rect[0], 80);
  Page().UndoStack().redo();
  EXPECT_EQ(labels(), QStringLiteral("1,3"));

  Page().SelectAll();
  SendKey(Container()->Seats()[0], Qt::Key_Down);
  const auto* move = dynamic_cast<const CHallLayoutCommand*>(
      Page().UndoStack().command(Page().UndoStack().index() - 1));
  ASSERT_NE(move, nullptr);
  ASSERT_EQ(move->Change().patches.size(), 2u);
  // Moving by a pixel must cost one short patch per seat, not a copy of the whole record.
  for (const HallSeatPatch& p : move->Change().patches) EXPECT_LE(p.after.size(), 24u);
}

TEST_F(HallTest, PagesAndFrameButtons) {
  auto* tabs = Hall()->FindControl<CTabLayoutUI>(QStringLiteral("mthl_pages"));
  ASSERT_NE(tabs, nullptr);
  Hall()->FindControl<COptionUI>(QStringLiteral("opt_meet_seat"))->Selected(true);
  EXPECT_EQ(tabs->GetCurSel(), 1);
  // The seating page follows the hall's size.
  EXPECT_TRUE(Page().SetHallSize(640, 480));
  Drain();
  EXPECT_EQ(Hall()->Page2().Container()->GetFixedWidth(), 640);
  Hall()->FindControl<COptionUI>(QStringLiteral("opt_meet_hall"))->Selected(true);
  EXPECT_EQ(tabs->GetCurSel(), 0);
  for (const char* name : {"btn_return", "closebtn"}) {
    // Shown again on each pass because the button before has hidden the window. Finding the second
    // button relies on the window having survived the first.
    Hall()->show();
    Hall()->SendNotify(Hall()->FindControl(QString::fromLatin1(name)), QStringLiteral("click"));
    EXPECT_FALSE(Hall()->isVisible()) << name;  // hidden, not closed
    EXPECT_FALSE(Hall()->IsClosed()) << name;
  }
}
