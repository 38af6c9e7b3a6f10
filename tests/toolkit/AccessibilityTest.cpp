// What the toolkit gives screen readers and keyboard users: names from text, accname, label and
// tooltip (in that order); the frame buttons named by the main texts; Tab in skin order; the
// skin list as a table of rows and cells with its events.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "QtTestEnv.h"
#include "TestWindow.h"
#include "toolkit/AccessibleWindow.h"
#include "toolkit/CListUI.h"

namespace {

// Null comes back when no control has this name, so a misspelt name in a test ends at its
// ASSERT_NE instead of inside the toolkit. The query is made on the control's widget, because Qt
// hands out accessible interfaces for QObjects.
QAccessibleInterface* Iface(CSkinWindow& w, const char* name) {
  CControlUI* c = w.FindControl(QString::fromLatin1(name));
  return c ? QAccessible::queryAccessibleInterface(c->GetWidget()) : nullptr;
}

// Each control in the skin has a different mix of name sources. "closebtn" has none itself and
// takes its name from the main_tip_close default, "icon" has only a tooltip, and "both" must
// prefer its text to its tooltip. "symbol" carries a glyph as text and must still be read by its
// accname.
TEST(Accessibility, NamesComeFromTextAccnameLabelThenTooltip) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="500,300">
    <Default name="main_tip_close" value="Close"/>
    <Default name="k_volume" value="Input volume"/>
    <VerticalLayout>
      <Button name="closebtn" width="40"/>
      <Button name="icon" width="40" tooltip="Refresh"/>
      <Button name="both" text="Start" tooltip="Starts the meeting"/>
      <Button name="symbol" text="▲" accname="Camera up"/>
      <Slider name="vol" accname="@k_volume"/>
      <HorizontalLayout>
        <Label text="Address:" for="addr"/>
        <Edit name="addr" tooltip="Four numbers"/>
      </HorizontalLayout>
      <HorizontalLayout>
        <Label name="portlab" text="Port"/>
        <Combo name="port" labelledby="portlab"><ListLabelElement text="6000" selected="true"/></Combo>
      </HorizontalLayout>
      <Edit name="find" tooltip="Find a member"/>
    </VerticalLayout></Window>)"));
  // "addr" is expected as "Address" although its label reads "Address:", so the trailing colon
  // must not be part of the name. The combo "port" is left out here because it is checked through
  // its label relation below.
  const struct {
    const char* control;
    const char* name;
  } cases[] = {{"closebtn", "Close"},    {"icon", "Refresh"},     {"both", "Start"},
               {"symbol", "Camera up"},  {"vol", "Input volume"}, {"addr", "Address"},
               {"find", "Find a member"}};
  for (const auto& c : cases) {
    QAccessibleInterface* i = Iface(w, c.control);
    // ASSERT_NE leaves the test body at once, so the line after it can use the pointer. The
    // streamed control name tells which row failed.
    ASSERT_NE(i, nullptr) << c.control;
    EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.control;
  }
  // The tooltip stays the description; the label is also the label relation.
  EXPECT_EQ(Iface(w, "addr")->text(QAccessible::Description), QStringLiteral("Four numbers"));
  // Each relation is a pair of the related interface and its relation flags. The argument filters
  // for labels only, and the size is asserted first because first() on an empty vector is invalid.
  const auto relations = Iface(w, "port")->relations(QAccessible::Label);
  ASSERT_EQ(relations.size(), 1);
  EXPECT_EQ(relations.first().first->text(QAccessible::Name), QStringLiteral("Port"));
  // A caption set later is the name again.
  w.FindControl(QStringLiteral("icon"))->SetText(QStringLiteral("Reload"));
  // "icon" was called "Refresh" by its tooltip in the table above. Text set at run time must
  // outrank that tooltip, so the name has to follow the control's present state and not the state
  // at build time.
  EXPECT_EQ(Iface(w, "icon")->text(QAccessible::Name), QStringLiteral("Reload"));
  EXPECT_EQ(Iface(w, "vol")->valueInterface()->currentValue(), 0);
}

// The skin nests "second" and "third" one level deeper than their neighbours and puts a plain
// label between the stops. The order wanted is the reading order of the skin, whatever the depth.
TEST(Accessibility, TabFollowsTheSkinOrder) {
  CRecordingWindow w;
  // Built depth first, the inner layout's controls would otherwise come after "last".
  ASSERT_TRUE(w.Build(R"(<Window size="500,300"><HorizontalLayout>
      <Edit name="first"/>
      <VerticalLayout><Button name="second" text="2"/><Combo name="third"/></VerticalLayout>
      <Label text="not focusable"/>
      <CheckBox name="fourth" text="4"/>
      <Edit name="last"/>
    </HorizontalLayout></Window>)"));
  QStringList order;
  QWidget* start = w.FindControl(QStringLiteral("first"))->GetWidget();
  // Qt's focus chain is a ring that also holds widgets that are no tab stops, so the walk filters
  // by focus policy and by belonging to a toolkit control. With fewer than five stops it would
  // come round to "first" again, and the comparison would fail on the repeated names.
  for (QWidget* f = start; order.size() < 5; f = f->nextInFocusChain())
    if ((f->focusPolicy() & Qt::TabFocus) && CControlUI::FromWidget(f)) order << f->objectName();
  EXPECT_EQ(order, (QStringList{"first", "second", "third", "fourth", "last"}));
}

// Collects the types of accessibility events, as hex strings, for as long as the object lives. The
// observer captures this, so the object must stay where it was made, and the destructor has to
// take the observer out before the list of strings is gone.
class ListEvents {
 public:
  ListEvents() {
    accessible::SetEventObserver(
        [this](const QAccessibleEvent& e) { events << QString::number(e.type(), 16); });
  }
  ~ListEvents() { accessible::SetEventObserver(nullptr); }
  QStringList events;
};

TEST(Accessibility, ListIsATableOfNamedRowsAndCells) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="400,300"><VerticalLayout>
      <List name="speaking"><ListHeader><ListHeaderItem text="Seat" width="80"/>
        <ListHeaderItem text="Member" width="200"/></ListHeader></List>
    </VerticalLayout></Window>)"));
  auto* list = w.FindControl<CListUI>(QStringLiteral("speaking"));
  // Declared after the window, so it is destroyed first and the observer is already removed when
  // the window and its list are torn down.
  ListEvents events;
  for (const auto& [seat, member] : {std::pair{"13", "Zhang Min"}, std::pair{"21", "Li Wei"}}) {
    auto* row = new CListTextElementUI;
    list->Add(row);
    row->SetText(0, QString::fromLatin1(seat));
    row->SetText(1, QString::fromLatin1(member));
  }
  w.show();
  // The rectangles compared further down come from laid-out widgets, so the window is shown and
  // its queued events are handled before the table is queried.
  Drain();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
  ASSERT_EQ(table->role(), QAccessible::Table);
  QAccessibleTableInterface* t = table->tableInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->rowCount(), 2);
  EXPECT_EQ(t->columnCount(), 2);
  EXPECT_EQ(t->columnDescription(1), QStringLiteral("Member"));
  // Children: the two column headers, then the rows.
  ASSERT_EQ(table->childCount(), 4);
  EXPECT_EQ(table->child(0)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(table->child(0)->text(QAccessible::Name), QStringLiteral("Seat"));
  // Row indexes among the children are shifted by the header count: with two columns, row 0 is
  // child 2 and row 1 is child 3. The table interface used below counts rows from 0 without that
  // shift.
  QAccessibleInterface* row = table->child(2);
  EXPECT_EQ(row->role(), QAccessible::Row);
  // A row's name is its cell texts joined with a comma and a space, here "13" and "Zhang Min".
  EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("13, Zhang Min"));
  EXPECT_EQ(row->parent(), table);
  EXPECT_EQ(table->indexOfChild(row), 2);
  ASSERT_EQ(row->childCount(), 2);
  // Row and column are both counted from 0, so (1, 1) is the "Member" cell of the second row.
  QAccessibleInterface* cell = t->cellAt(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Li Wei"));
  QAccessibleTableCellInterface* c = cell->tableCellInterface();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->rowIndex(), 1);
  EXPECT_EQ(c->columnIndex(), 1);
  // This compares interface pointers, so the cell must lead back to the very object that Qt
  // returned for the list, not to an equal one.
  EXPECT_EQ(c->table(), table);
  ASSERT_EQ(c->columnHeaderCells().size(), 1);
  EXPECT_EQ(c->columnHeaderCells().first()->text(QAccessible::Name), QStringLiteral("Member"));
  EXPECT_TRUE(cell->rect().intersects(QAccessible::queryAccessibleInterface(list)->rect()));

  // Selection both ways; the press action is a click on the row.
  EXPECT_TRUE(t->selectRow(1));
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_TRUE(t->isRowSelected(1));
  EXPECT_TRUE(cell->state().selected);
  // Clearing here keeps notifications caused by selectRow from passing for those of the press.
  w.notes.clear();
  // Row 1 is selected at this point, so the press on row 0 has to move the selection to 0 as well
  // as send the click. The sender part of "itemclick:" is empty because rows made in this loop
  // were never given a name.
  row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(list->GetCurSel(), 0);
  EXPECT_TRUE(w.notes.contains(QStringLiteral("itemclick:")));

  // A changed text and a removed row are announced.
  events.events.clear();
  // Only these two changes happen after the clear, and the comparison below is exact: one
  // NameChanged for the new text, then one TableModelChanged for the removal. An extra event or a
  // swapped order fails.
  static_cast<CListTextElementUI*>(list->GetItemAt(0))->SetText(1, QStringLiteral("Wang Fang"));
  EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("13, Wang Fang"));
  list->RemoveAt(1);
  EXPECT_EQ(events.events, (QStringList{QString::number(QAccessible::NameChanged, 16),
                                        QString::number(QAccessible::TableModelChanged, 16)}));
  EXPECT_EQ(t->rowCount(), 1);
  // One row is left, so index 1 is now out of range and must give null rather than a stale cell.
  EXPECT_EQ(t->cellAt(1, 0), nullptr);
}

// Rows that hold real controls must be named from those controls and still expose them as
// children, so that a screen reader can reach the check box itself.
TEST(Accessibility, ContainerRowsKeepTheirControls) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="400,300"><VerticalLayout>
      <List name="l"><ListContainerElement><Label text="Zhang Min"/><CheckBox name="chk" text="Present"/>
      </ListContainerElement></List></VerticalLayout></Window>)"));
  Drain();
  QAccessibleInterface* table =
      QAccessible::queryAccessibleInterface(w.FindControl(QStringLiteral("l"))->GetWidget());
  ASSERT_EQ(table->childCount(), 1);  // no header columns: the row only
  QAccessibleInterface* row = table->child(0);
  EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Zhang Min, Present"));
  bool found = false;
  // Searches all children instead of a fixed index, so the test does not depend on where the check
  // box stands in the row.
  for (int i = 0; i < row->childCount(); ++i)
    found |= row->child(i)->role() == QAccessible::CheckBox;
  EXPECT_TRUE(found) << "the check box is reachable through the row";
}

}  // namespace
