// Dragging a list row onto a seat: "item_draged" with the seat, and nothing anywhere else.
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementDragUI.h"
#include "tests/controls/ControlsTestSupport.h"
#include "toolkit/CLabelUI.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace controlstest;

namespace {

// Stands in for the seat control of the hall editor's member view.
class StandInSeat : public CLabelUI {
 public:
  // The override is all that sets this class apart from the plain label beside it, so the row must
  // recognise a seat by this class name.
  QString GetClass() const override { return QStringLiteral("UnitAgendarBaseUI"); }
};

class DragRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win = BuildWindow(R"(<HorizontalLayout>
        <ListEx name="list" width="300"><ListHeader height="32"><ListHeaderItem text="Name" width="200"/></ListHeader></ListEx>
        <VerticalLayout name="hall"/>
      </HorizontalLayout>)");
    ASSERT_TRUE(win);
    auto* list = Find<CListExUI>(*win, "list");
    auto* hall = Find<CContainerUI>(*win, "hall");
    ASSERT_TRUE(list && hall);
    row = new CListTextElementDragUI;
    row->SetText(0, QStringLiteral("Member 1"));
    list->Add(row);
    seat = new StandInSeat;
    seat->SetFixedHeight(80);
    hall->Add(seat);
    other = new CLabelUI;
    other->SetText(QStringLiteral("not a seat"));
    hall->Add(other);
    // Lets the layout place the new controls; CentreOf needs their final geometry.
    Settle();
  }

  QPoint CentreOf(QWidget* w) const { return w->mapToGlobal(w->rect().center()); }
  // Sends straight to the row, whatever lies under the pointer, as Qt does for the widget that
  // took the press. The local position may therefore be outside the row.
  void Send(QEvent::Type type, const QPoint& global, Qt::MouseButton button,
            Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(row->mapFromGlobal(global)), QPointF(global), button, buttons,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(row, &e);
  }
  // Press on the row, move to `over`, release there.
  void DragTo(QWidget* over) {
    QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
    // A move has no causing button but the left one held; the release below is the reverse, left
    // as cause and none held.
    Send(QEvent::MouseMove, CentreOf(over), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, CentreOf(over), Qt::LeftButton, Qt::NoButton);
    Settle();
  }

  std::unique_ptr<RecordingWindow> win;
  CListTextElementDragUI* row = nullptr;
  StandInSeat* seat = nullptr;
  CLabelUI* other = nullptr;
};

TEST_F(DragRowTest, DropOnASeatNamesTheSeat) {
  DragTo(seat);
  ASSERT_EQ(win->Count("item_draged"), 1);
  const TNotifyUI* m = win->Last("item_draged");
  EXPECT_EQ(m->pSender, static_cast<CControlUI*>(row));
  // Cast to CControlUI* before the integer cast, since a base pointer can differ in value from the
  // StandInSeat pointer.
  EXPECT_EQ(m->wParam, reinterpret_cast<uintptr_t>(static_cast<CControlUI*>(seat)));
  EXPECT_FALSE(row->IsDragging());
  // Override cursors apply to the whole application, so one left behind would carry over into
  // later tests.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DragRowTest, DropAnywhereElseSendsNothing) {
  DragTo(other);
  // Ending on the dragged row itself counts as elsewhere too.
  DragTo(row);
  EXPECT_EQ(win->Count("item_draged"), 0);
  // over a seat first, then released elsewhere: the last place counts
  QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
  Send(QEvent::MouseMove, CentreOf(seat), Qt::NoButton, Qt::LeftButton);
  // The target is already known during the move; the release over the label must discard it.
  EXPECT_EQ(row->GetDragTarget(), static_cast<CControlUI*>(seat));
  Send(QEvent::MouseButtonRelease, CentreOf(other), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(win->Count("item_draged"), 0);
}

// No press comes first, so the release has no drag to finish even though it lies over a seat.
TEST_F(DragRowTest, ReleaseOverASeatWithoutADragSendsNothing) {
  Send(QEvent::MouseButtonRelease, CentreOf(seat), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(win->Count("item_draged"), 0);
}

}  // namespace
