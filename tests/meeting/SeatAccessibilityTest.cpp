// The seats as a screen reader and a keyboard user meet them: named buttons whose description
// follows the central unit, press and menu actions that do what the mouse does, events when a
// seat changes, and the arrow keys walking the map.
#include <QAccessible>
#include <QTest>

#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "comm/CLinkHealth.h"
#include "comm/WindowMessages.h"
#include "data/RecordDefaults.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/CUnitMeetLayoutCanDrag.h"
#include "meeting/SeatText.h"
#include "toolkit/AccessibleWindow.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"

namespace {

// What a screen reader would have been told.
class SeatEvents {
 public:
  SeatEvents() {
    accessible::SetEventObserver(
        [this](const QAccessibleEvent& e) { events_.emplace_back(e.object(), e.type()); });
  }
  ~SeatEvents() { accessible::SetEventObserver(nullptr); }
  int Count(QObject* object, QAccessible::Event type) const {
    int n = 0;
    for (const auto& [o, t] : events_) n += o == object && t == type;
    return n;
  }

 private:
  std::vector<std::pair<QObject*, QAccessible::Event>> events_;
};

QString Description(QAccessibleInterface* seat) { return seat->text(QAccessible::Description); }

using SeatAccessibilityTest = MeetingTest;

TEST_F(SeatAccessibilityTest, NameAndStateFollowTheEmulatorAndPressOpensTheMicrophone) {
  SeatEvents events;
  ASSERT_TRUE(frame->ConnectEmulator());
  CMeetControl* w = frame->Meet();
  w->FillSeatMap(std::nullopt, nullptr, false);
  CUnitAgendarMem* seat = w->SeatOf(12);
  ASSERT_NE(seat, nullptr);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(seat);
  ASSERT_NE(iface, nullptr);
  const QString member = RecordQString(frame->Par().defaultAgenda.slots[12].member.name);
  ASSERT_FALSE(member.isEmpty());
  EXPECT_EQ(iface->role(), QAccessible::Button);
  EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Seat 12, %1").arg(member));
  EXPECT_EQ(Description(iface), QStringLiteral("idle"));
  EXPECT_TRUE(iface->state().checkable);
  EXPECT_FALSE(iface->state().checked);

  // The delegate presses the microphone key: the seat says so and tells the screen reader.
  ASSERT_TRUE(frame->Emulator()->PressMicKey(12));
  ASSERT_TRUE(WaitFor([&] { return Description(iface) == QLatin1String("speaking"); }, 10000));
  EXPECT_TRUE(iface->state().checked);
  EXPECT_GE(events.Count(seat, QAccessible::DescriptionChanged), 1);
  EXPECT_GE(events.Count(seat, QAccessible::StateChanged), 1);
  // The speaking list beside the map reads the same seat.
  QAccessibleInterface* speaking = QAccessible::queryAccessibleInterface(
      w->FindControl(QStringLiteral("MtLstSpeaking"))->GetWidget());
  ASSERT_TRUE(WaitFor([&] { return speaking->tableInterface()->rowCount() == 1; }));
  EXPECT_EQ(speaking->text(QAccessible::Name), QStringLiteral("Speaking now"));
  // Seat, member, then the time spoken so far.
  EXPECT_TRUE(speaking->tableInterface()
                  ->cellAt(0, 0)
                  ->parent()
                  ->text(QAccessible::Name)
                  .startsWith(QStringLiteral("12, %1, 0:0").arg(member)));

  // The press action is the click: the microphone closes on the central unit.
  ASSERT_NE(iface->actionInterface(), nullptr);
  const int before = frame->CountSent(0x45);
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(frame->CountSent(0x45), before + 1);
  ASSERT_TRUE(WaitFor([&] { return Description(iface) == QLatin1String("idle"); }, 10000));
  EXPECT_TRUE(frame->Emulator()->ListA().empty());

  // And opens it again; Space does the same from the keyboard.
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(WaitFor([&] { return Description(iface) == QLatin1String("speaking"); }, 10000));
  QTest::keyClick(seat, Qt::Key_Space);
  ASSERT_TRUE(WaitFor([&] { return Description(iface) == QLatin1String("idle"); }, 10000));
  EXPECT_EQ(frame->CountSent(0x45), before + 3);

  // The link is lost: the seat no longer claims a state, and says so.
  const int changes = events.Count(seat, QAccessible::DescriptionChanged);
  w->SendMessage(UM_LINK_STATE, uintptr_t(LinkState::Lost), 0);
  EXPECT_EQ(Description(iface), QStringLiteral("state not known"));
  EXPECT_GT(events.Count(seat, QAccessible::DescriptionChanged), changes);
  w->SendMessage(UM_LINK_STATE, uintptr_t(LinkState::Connected), 0);
  EXPECT_EQ(Description(iface), QStringLiteral("idle"));
}

TEST_F(SeatAccessibilityTest, TheMapHoldsItsSeatsAndTheMenuActionShowsThePopup) {
  frame->SetPresent({7}, false);
  frame->SetLists({}, {9});
  CMeetControl* w = frame->Meet();
  CAgendarUnitCont* popup = frame->Popup();
  w->FillSeatMap(std::nullopt, nullptr, false);
  w->show();
  Drain();

  // Every seat of the map is an accessible child of the map.
  QAccessibleInterface* map = QAccessible::queryAccessibleInterface(w->SeatMap()->GetWidget());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->text(QAccessible::Name), QStringLiteral("Seat map"));
  std::function<int(QAccessibleInterface*)> seats = [&](QAccessibleInterface* i) {
    int n = qobject_cast<CUnitAgendarMem*>(i->object()) != nullptr;
    for (int c = 0; c < i->childCount(); ++c) n += seats(i->child(c));
    return n;
  };
  EXPECT_EQ(seats(map), int(w->Seats().size()));
  EXPECT_GE(w->Seats().size(), 9u);

  const struct {
    int address;
    const char* description;
  } cases[] = {{7, "not present"}, {9, "requesting"}, {501, "idle, chairman"}};
  for (const auto& c : cases) {
    CUnitAgendarMem* s = w->SeatOf(c.address);
    ASSERT_NE(s, nullptr) << c.address;
    EXPECT_EQ(Description(QAccessible::queryAccessibleInterface(s)), QLatin1String(c.description))
        << c.address;
  }

  // Tab reaches the map where it is read: after the actions above it (the last one folds the
  // side panel), before the switch below
  // it, at one seat (the first in reading order); the arrows reach the others.
  const auto nextTab = [](QWidget* from) {
    QWidget* f = from->nextInFocusChain();
    while (f != from && !(f->isVisible() && f->isEnabled() && (f->focusPolicy() & Qt::TabFocus)))
      f = f->nextInFocusChain();
    return f;
  };
  EXPECT_EQ(nextTab(w->FindControl(QStringLiteral("MtCloseAllMic"))->GetWidget()),
            w->FindControl(QStringLiteral("MtBtnFoldRight"))->GetWidget());
  QWidget* stop = nextTab(w->FindControl(QStringLiteral("MtBtnFoldRight"))->GetWidget());
  auto* stopSeat = qobject_cast<CUnitAgendarMem*>(stop);
  ASSERT_NE(stopSeat, nullptr);
  EXPECT_TRUE(stopSeat->IsTabStop());
  EXPECT_EQ(nextTab(stop), w->FindControl(QStringLiteral("MtChkFitHall"))->GetWidget());
  int stops = 0;
  for (CUnitAgendarMem* s : w->Seats()) stops += (s->focusPolicy() & Qt::TabFocus) != 0;
  EXPECT_EQ(stops, 1);

  CUnitAgendarMem* seat = w->SeatOf(12);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(seat);
  EXPECT_TRUE(iface->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::showMenuAction()));
  iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  Drain();
  EXPECT_TRUE(popup->isVisible());
  popup->hide();
  // The context-menu key and Shift+F10 do the same.
  QTest::keyClick(seat, Qt::Key_Menu);
  Drain();
  EXPECT_TRUE(popup->isVisible());
  popup->hide();
  QTest::keyClick(seat, Qt::Key_F10, Qt::ShiftModifier);
  Drain();
  EXPECT_TRUE(popup->isVisible());
  popup->hide();
}

TEST_F(SeatAccessibilityTest, NamesInChinese) {
  CToolkit::SetLanguage(QStringLiteral("zh"));
  frame->SetLists({12}, {});
  CMeetControl* w = frame->Meet();
  w->FillSeatMap(std::nullopt, nullptr, false);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w->SeatOf(12));
  const QString member = RecordQString(frame->Par().defaultAgenda.slots[12].member.name);
  EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("座位 12，%1").arg(member));
  EXPECT_EQ(Description(iface), QStringLiteral("正在发言"));
  CToolkit::SetLanguage(QStringLiteral("en"));
}

// --- Arrow keys over a 3x3 block --------------------------------------------------------------

class SeatMapHost : public CSkinWindow {
 public:
  SeatMapHost() {
    CreateFromXml(
        "<Window size=\"400,300\"><Container name=\"hall\" width=\"400\" height=\"300\"/></Window>",
        nullptr, QStringLiteral("host"));
    hall = FindControl<CContainerUI>(QStringLiteral("hall"));
    resize(400, 300);
  }
  CContainerUI* hall = nullptr;
};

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

// Seats 1..9 in rows of three, a little out of line as in a real hall.
template <class Seat>
std::vector<Seat*> Block(SeatMapHost& host) {
  std::vector<Seat*> seats;
  static const int jitter[9] = {0, 4, -3, 2, 0, -4, 3, -2, 0};
  for (int i = 0; i < 9; ++i) {
    auto* s = new Seat;
    host.hall->Add(s);
    s->SetSeat(SeatAt(i + 1, QRect(20 + (i % 3) * 90, 20 + (i / 3) * 80 + jitter[i], 70, 60)));
    seats.push_back(s);
  }
  return seats;
}

struct Step {
  int from;  // seat number
  Qt::Key key;
  int to;  // the same seat: nothing that way
};

constexpr Step kSteps[] = {
    {5, Qt::Key_Left, 4}, {5, Qt::Key_Right, 6}, {5, Qt::Key_Up, 2},    {5, Qt::Key_Down, 8},
    {1, Qt::Key_Left, 1}, {1, Qt::Key_Up, 1},    {9, Qt::Key_Right, 9}, {9, Qt::Key_Down, 9},
    {3, Qt::Key_Down, 6}, {7, Qt::Key_Right, 8}, {6, Qt::Key_Left, 5},  {8, Qt::Key_Up, 5},
};

TEST(SeatKeyboard, ArrowKeysWalkABlockOfNineSeats) {
  SeatMapHost host;
  std::vector<CUnitAgendarMem*> seats = Block<CUnitAgendarMem>(host);
  host.show();
  host.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  Drain();
  // One seat of the map is a Tab stop: the first in reading order.
  EXPECT_TRUE(seats[0]->IsTabStop());
  for (int i = 1; i < 9; ++i)
    EXPECT_FALSE(seats[std::size_t(i)]->focusPolicy() & Qt::TabFocus) << i + 1;

  for (const Step& s : kSteps) {
    CUnitAgendarMem* from = seats[std::size_t(s.from - 1)];
    from->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(from->hasFocus());
    QTest::keyClick(from, s.key);
    EXPECT_EQ(QApplication::focusWidget(), seats[std::size_t(s.to - 1)])
        << "from " << s.from << " key " << s.key;
  }
  // The seat walked to last is the one Tab comes back to.
  EXPECT_TRUE(seats[4]->IsTabStop());
  EXPECT_TRUE(seats[4]->focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(seats[0]->focusPolicy() & Qt::TabFocus);
}

TEST(SeatKeyboard, InTheEditorAltArrowsWalkAndArrowsStillMove) {
  SeatMapHost host;
  std::vector<CUnitMeetLayoutCanDrag*> seats = Block<CUnitMeetLayoutCanDrag>(host);
  for (CUnitMeetLayoutCanDrag* s : seats) s->SetGroup(QStringLiteral("a11y"));
  host.show();
  host.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  Drain();
  CUnitMeetLayoutCanDrag* centre = seats[4];
  centre->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(centre, Qt::Key_Space);
  EXPECT_TRUE(centre->IsSelected());
  const QRect before = centre->SeatRect();
  QTest::keyClick(centre, Qt::Key_Right);
  EXPECT_EQ(centre->SeatRect(), before.translated(1, 0)) << "the arrow moves the selected seat";
  EXPECT_EQ(QApplication::focusWidget(), centre);
  QTest::keyClick(centre, Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), seats[5]);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(centre);
  EXPECT_TRUE(iface->state().selected);
  EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Seat 5"));
  for (CUnitMeetLayoutCanDrag* s : seats) s->SetGroup(QString());
}

}  // namespace
