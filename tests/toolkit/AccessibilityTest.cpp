// What the toolkit gives screen readers and keyboard users: names from text, accname, label and
// tooltip (in that order), a label named by its own text; the frame buttons named by the main
// texts; tabs as page tabs, combos by their label, skin menus in the tree, values set through
// the accessibility interface taken as typed; Tab in skin order; the skin list as a table of
// rows and cells with its events.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <functional>
#include <tuple>

#include "QtTestEnv.h"
#include "TestWindow.h"
#include "toolkit/AccessibleWindow.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CPopupMenuUI.h"

namespace {

// Finds a control by its skin name and asks Qt for the interface of its widget. An unknown name
// gives null, which the tests check only in some places, so a misspelled name usually ends in a
// crash, not a failed expectation. Qt keeps one interface per object and owns it: callers never
// delete it, and it must not be used after the window is gone.
QAccessibleInterface* Iface(CSkinWindow& w, const char* name) {
  CControlUI* c = w.FindControl(QString::fromLatin1(name));
  return c ? QAccessible::queryAccessibleInterface(c->GetWidget()) : nullptr;
}

// Each control in this skin leaves out or adds one source of a name, so the table below shows
// which source wins. The two labelled fields are tied from opposite ends: "Address:" points at its
// edit with for, while the combo points back at its label with labelledby.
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
  // Pairs a control with the name expected of it. "closebtn" has nothing of its own and takes the
  // text of main_tip_close, "both" shows text beating a tooltip, "symbol" shows accname beating a
  // text that is a mere glyph, and "addr" takes its label's text without the colon and prefers it
  // to its tooltip.
  const struct {
    const char* control;
    const char* name;
  } cases[] = {{"closebtn", "Close"},    {"icon", "Refresh"},     {"both", "Start"},
               {"symbol", "Camera up"},  {"vol", "Input volume"}, {"addr", "Address"},
               {"find", "Find a member"}};
  for (const auto& c : cases) {
    QAccessibleInterface* i = Iface(w, c.control);
    ASSERT_NE(i, nullptr) << c.control;
    EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.control;
  }
  // The tooltip stays the description; the label is also the label relation.
  EXPECT_EQ(Iface(w, "addr")->text(QAccessible::Description), QStringLiteral("Four numbers"));
  // The filter asks for label relations only. Each entry pairs the related interface with the
  // relation type, so first().first is the label's own interface.
  const auto relations = Iface(w, "port")->relations(QAccessible::Label);
  ASSERT_EQ(relations.size(), 1);
  EXPECT_EQ(relations.first().first->text(QAccessible::Name), QStringLiteral("Port"));
  // A caption set later is the name again.
  w.FindControl(QStringLiteral("icon"))->SetText(QStringLiteral("Reload"));
  // "icon" was called "Refresh" by its tooltip above; once it has a text, the text wins although
  // the tooltip is still set.
  EXPECT_EQ(Iface(w, "icon")->text(QAccessible::Name), QStringLiteral("Reload"));
  // The slider gets no value in the skin, so the value interface must exist and report 0.
  EXPECT_EQ(Iface(w, "vol")->valueInterface()->currentValue(), 0);
}

// Records the toolkit's accessibility events for as long as it lives, each as the object name, a
// colon and the event type in hex, in the order raised. Events without an object are dropped here;
// ListEvents below keeps those too.
class Events {
 public:
  Events() {
    // The callback holds this pointer, so the recorder has to stay where it was built, and the
    // destructor must take the callback away before the list of events dies.
    accessible::SetEventObserver([this](const QAccessibleEvent& e) {
      if (e.object())
        events << e.object()->objectName() + QLatin1Char(':') + QString::number(e.type(), 16);
    });
  }
  ~Events() { accessible::SetEventObserver(nullptr); }
  QStringList events;
};

// For a label the text comes before the label beside it, the reverse of an edit or combo: the text
// is the content a user wants to hear. The label beside it is still reachable as a relation, and
// the tooltip serves as the name only when there is no text.
TEST(Accessibility, ALabelIsNamedByItsTextAndDescribedByItsTooltip) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="500,300" accname="Main window"><VerticalLayout>
      <Label name="link" text="Connected" tooltip="TCP/IP 127.0.0.1:6000"/>
      <HorizontalLayout>
        <Label text="Time left" for="countdown"/>
        <Label name="countdown" text="03:44" tooltip="Time left"/>
      </HorizontalLayout>
      <Label name="picture" bkimage="lamp.png" tooltip="Microphone open"/>
    </VerticalLayout></Window>)"));
  // Iface finds controls inside the window, so the window's own interface is asked for directly.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&w)->text(QAccessible::Name),
            QStringLiteral("Main window"));
  QAccessibleInterface* link = Iface(w, "link");
  EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("Connected"));
  EXPECT_EQ(link->text(QAccessible::Description), QStringLiteral("TCP/IP 127.0.0.1:6000"));
  // The countdown is heard as the time; the label beside it says what the time is.
  QAccessibleInterface* countdown = Iface(w, "countdown");
  EXPECT_EQ(countdown->text(QAccessible::Name), QStringLiteral("03:44"));
  const auto labels = countdown->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.first().first->text(QAccessible::Name), QStringLiteral("Time left"));
  // A label with nothing to read, a picture, is named by its tooltip.
  EXPECT_EQ(Iface(w, "picture")->text(QAccessible::Name), QStringLiteral("Microphone open"));

  // A new text is the new name. QLabel announces it itself (to a listening screen reader), so
  // the toolkit adds no second announcement.
  Events events;
  auto* label = w.FindControl<CLabelUI>(QStringLiteral("link"));
  label->SetText(QStringLiteral("Connection lost"));
  // The same text a second time covers the case where nothing changes; this too must raise no
  // event.
  label->SetText(QStringLiteral("Connection lost"));
  w.FindControl(QStringLiteral("countdown"))->SetText(QStringLiteral("03:43"));
  // The interfaces were fetched before the texts changed, so this also proves that a name is read
  // from the control when asked for and not kept from the first query.
  EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("Connection lost"));
  EXPECT_EQ(countdown->text(QAccessible::Name), QStringLiteral("03:43"));
  // One empty list covers all three SetText calls above. An event raised by the toolkit in any of
  // them would show up here with the label's name and the type.
  EXPECT_EQ(events.events, QStringList());
}

TEST(Accessibility, WindowsAndDialogsSayWhatTheyAre) {
  // The same skin is built once as a frame and once as a dialog, with a new window each round, so
  // only the kind passed to Build can account for the different role.
  for (const auto& [kind, role] : {std::pair{WindowKind::Frame, QAccessible::Window},
                                   std::pair{WindowKind::Dialog, QAccessible::Dialog}}) {
    CRecordingWindow w;
    ASSERT_TRUE(w.Build(R"(<Window size="300,200"><VerticalLayout>
        <Label name="inner" text="Inside"/></VerticalLayout></Window>)",
                        kind));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&w)->role(), role);
    EXPECT_EQ(Iface(w, "inner")->role(), QAccessible::StaticText);  // only the window itself
  }
}

// Role and group are separate things here: all three options sit in groups, but only those with
// role="tab" become page tabs, and "plain" remains a radio button.
TEST(Accessibility, TabsArePageTabsAndCombosAreNamedByTheirLabel) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="500,300"><VerticalLayout>
      <HorizontalLayout>
        <Option name="tab_a" role="tab" group="tabs" text="Members" selected="true"/>
        <Option name="tab_b" role="tab" group="tabs" text="Groups"/>
        <Option name="plain" group="kind" text="Pie"/>
      </HorizontalLayout>
      <HorizontalLayout>
        <Label text="Speakers:" for="speakers"/>
        <Combo name="speakers"><ListLabelElement text="4" selected="true"/><ListLabelElement text="6"/></Combo>
        <Combo name="mode" accname="Mode"><ListLabelElement text="Free" selected="true"/></Combo>
      </HorizontalLayout>
    </VerticalLayout></Window>)"));
  w.show();
  Drain();
  QAccessibleInterface* a = Iface(w, "tab_a");
  QAccessibleInterface* b = Iface(w, "tab_b");
  EXPECT_EQ(a->role(), QAccessible::PageTab);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Members"));
  EXPECT_TRUE(a->state().selected && a->state().checked);
  EXPECT_FALSE(b->state().selected);
  EXPECT_EQ(Iface(w, "plain")->role(), QAccessible::RadioButton);  // a choice, not a tab
  // Forgets the notes from building and showing, so that the selectchanged found below can only
  // come from the press.
  w.notes.clear();
  // Pressing through the interface has to do all that a click does: select tab_b, release tab_a in
  // the same group and notify the window. Checking the state alone would miss a press that never
  // reaches the window's handlers.
  b->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(b->state().selected);
  EXPECT_FALSE(a->state().selected);
  EXPECT_TRUE(w.notes.contains(QStringLiteral("selectchanged:tab_b")));

  // Named by the label, the entry is the value (Qt on Linux would say "4").
  for (const auto& [name, label, value] :
       {std::tuple{"speakers", "Speakers", "4"}, std::tuple{"mode", "Mode", "Free"}}) {
    QAccessibleInterface* combo = Iface(w, name);
    EXPECT_EQ(combo->role(), QAccessible::ComboBox) << name;
    EXPECT_EQ(combo->text(QAccessible::Name), QString::fromLatin1(label)) << name;
    EXPECT_EQ(combo->text(QAccessible::Value), QString::fromLatin1(value)) << name;
    ASSERT_GE(combo->childCount(), 1) << name;
    EXPECT_EQ(combo->child(0)->role(), QAccessible::List) << "the entries, " << name;
    EXPECT_TRUE(combo->state().collapsed) << name;
  }
  auto* combo = w.FindControl<CComboUI>(QStringLiteral("speakers"));
  // Index 1 is the second entry, "6". The value must follow the selection while the name stays
  // with the label.
  combo->SelectItem(1);
  EXPECT_EQ(Iface(w, "speakers")->text(QAccessible::Value), QStringLiteral("6"));
  EXPECT_EQ(Iface(w, "speakers")->text(QAccessible::Name), QStringLiteral("Speakers"));
}

// Puts a number past the limit back, as the windows do from their "textchanged" handlers.
class CorrectingWindow : public CRecordingWindow {
 public:
  // The base class records the note first, so the change that went too far is counted before it is
  // corrected. 59 itself passes. An empty or non-numeric text converts to 0 and is left alone.
  void Notify(TNotifyUI& msg) override {
    CRecordingWindow::Notify(msg);
    if (msg.sType == QLatin1String("textchanged") && msg.pSender->GetText().toInt() > 59)
      msg.pSender->SetText(QStringLiteral("59"));
  }
};

// A screen reader that sets a value must cause the same textchanged notes as a keyboard, or the
// window's own checks would be skipped. SetText from the program must cause none, which also keeps
// the correction above from notifying again.
TEST(Accessibility, AValueSetThroughTheInterfaceIsTakenAsTyped) {
  CorrectingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="300,100"><HorizontalLayout>
      <Label text="Minutes" for="minutes"/><Edit name="minutes" numberonly="true" maxchar="2"/>
    </HorizontalLayout></Window>)"));
  w.show();
  Drain();
  auto* edit = w.FindControl<CEditUI>(QStringLiteral("minutes"));
  QAccessibleInterface* i = Iface(w, "minutes");
  EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Minutes"));
  const QString changed = QStringLiteral("textchanged:minutes");
  // One action on the edit, the text it must leave behind and the exact number of textchanged
  // notes it must cause.
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* text;
    int notes;
  };
  // The steps share one edit and each starts from the text the last one left, so their order
  // matters: "4", "12", "12", "7", "57", "30", "59", "59". Typing 75 gives two notes, one for "7"
  // and one for "75", which is then put back to 59. Setting 80 arrives as one change and gives one
  // note.
  const Step steps[] = {
      {"typed", [&] { QTest::keyClicks(edit, QStringLiteral("4")); }, "4", 1},
      {"value set", [&] { i->setText(QAccessible::Value, QStringLiteral("12")); }, "12", 1},
      {"refused by the digits-only rule",
       [&] { i->setText(QAccessible::Value, QStringLiteral("x")); }, "12", 0},
      {"text replaced", [&] { i->editableTextInterface()->replaceText(0, 2, QStringLiteral("7")); },
       "7", 1},
      {"text inserted", [&] { i->editableTextInterface()->insertText(0, QStringLiteral("5")); },
       "57", 1},
      {"set by the program", [&] { edit->SetText(QStringLiteral("30")); }, "30", 0},
      {"typed past the limit and put back",
       [&] {
         edit->selectAll();
         QTest::keyClicks(edit, QStringLiteral("75"));
       },
       "59", 2},
      {"set past the limit and put back",
       [&] { i->setText(QAccessible::Value, QStringLiteral("80")); }, "59", 1},
  };
  for (const Step& s : steps) {
    w.notes.clear();
    s.act();
    EXPECT_EQ(edit->GetText(), QString::fromLatin1(s.text)) << s.what;
    // An exact count, not just a presence check: it catches a doubled note as well as a lost one.
    EXPECT_EQ(w.notes.count(changed), s.notes) << s.what;
  }
}

// The menu control's interface has two shapes. While closed it lists the skin's entries itself;
// while open it has a single child, the QMenu on screen, and the entries are found one level
// further down.
TEST(Accessibility, ASkinMenuIsInTheTreeClosedAndOpen) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="300,200"><VerticalLayout>
      <Button name="user" text="Operator"/>
      <Menu name="menu" accname="Operator">
        <MenuElement name="theme" text="Theme">
          <MenuElement name="dark" text="Dark" checkable="true" checked="true"/>
        </MenuElement>
        <MenuElement name="api" text="Remote control…" enabled="false"/>
      </Menu>
    </VerticalLayout></Window>)"));
  w.show();
  Drain();
  // This one interface is kept through opening and closing, so its children and state must be
  // worked out at each call.
  QAccessibleInterface* menu = Iface(w, "menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
  EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("Operator"));
  EXPECT_TRUE(menu->state().invisible);
  // Closed: the entries of the skin, as they will show.
  ASSERT_EQ(menu->childCount(), 2);
  QAccessibleInterface* theme = menu->child(0);
  EXPECT_EQ(theme->role(), QAccessible::MenuItem);
  EXPECT_EQ(theme->text(QAccessible::Name), QStringLiteral("Theme"));
  EXPECT_TRUE(theme->state().hasPopup);
  ASSERT_EQ(theme->childCount(), 1);
  EXPECT_TRUE(theme->child(0)->state().checkable && theme->child(0)->state().checked);
  EXPECT_EQ(menu->child(1)->text(QAccessible::Name), QStringLiteral("Remote control…"));
  EXPECT_TRUE(menu->child(1)->state().disabled);
  // Open: the menu shown, with its entries.
  QMenu* shown = w.FindControl<CPopupMenuUI>(QStringLiteral("menu"))
                     ->ShowAt(w.mapToGlobal(QPoint(10, 10)), &w);
  Drain();
  ASSERT_TRUE(shown->isVisible());
  EXPECT_FALSE(menu->state().invisible);
  ASSERT_EQ(menu->childCount(), 1);
  QAccessibleInterface* open = menu->child(0);
  // Compares the object behind the child with the menu ShowAt returned, so the tree leads to the
  // real popup and not to a copy of the entries.
  EXPECT_EQ(open->object(), shown);
  ASSERT_EQ(open->childCount(), 2);
  EXPECT_EQ(open->child(0)->text(QAccessible::Name), QStringLiteral("Theme"));
  shown->hide();
  // Hiding the popup brings back the skin's two entries at once, with no event processing in
  // between.
  EXPECT_EQ(menu->childCount(), 2);
}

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
  // Walks Qt's focus chain from "first", counting only toolkit controls that accept Tab; the label
  // and helper widgets inside the controls are passed over. The chain is a ring, so a control
  // missing from it shows as a repeat: without "third" the fifth name would be "first" again.
  for (QWidget* f = start; order.size() < 5; f = f->nextInFocusChain())
    if ((f->focusPolicy() & Qt::TabFocus) && CControlUI::FromWidget(f)) order << f->objectName();
  EXPECT_EQ(order, (QStringList{"first", "second", "third", "fourth", "last"}));
}

// Like Events, but keeps the type alone and also takes events that carry no object, so nothing the
// list raises goes unseen.
class ListEvents {
 public:
  ListEvents() {
    accessible::SetEventObserver(
        [this](const QAccessibleEvent& e) { events << QString::number(e.type(), 16); });
  }
  ~ListEvents() { accessible::SetEventObserver(nullptr); }
  QStringList events;
};

// Header cells count as children of the table but not as rows. With two columns, row r is child 2
// + r, while cellAt and rowIndex count from 0 at the first data row.
TEST(Accessibility, ListIsATableOfNamedRowsAndCells) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="400,300"><VerticalLayout>
      <List name="speaking"><ListHeader><ListHeaderItem text="Seat" width="80"/>
        <ListHeaderItem text="Member" width="200"/></ListHeader></List>
    </VerticalLayout></Window>)"));
  auto* list = w.FindControl<CListUI>(QStringLiteral("speaking"));
  ListEvents events;
  for (const auto& [seat, member] : {std::pair{"13", "Zhang Min"}, std::pair{"21", "Li Wei"}}) {
    auto* row = new CListTextElementUI;
    list->Add(row);
    row->SetText(0, QString::fromLatin1(seat));
    row->SetText(1, QString::fromLatin1(member));
  }
  w.show();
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
  QAccessibleInterface* row = table->child(2);
  EXPECT_EQ(row->role(), QAccessible::Row);
  // A row has no text of its own; its name is its cell texts joined with a comma and a space.
  EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("13, Zhang Min"));
  EXPECT_EQ(row->parent(), table);
  EXPECT_EQ(table->indexOfChild(row), 2);
  ASSERT_EQ(row->childCount(), 2);
  QAccessibleInterface* cell = t->cellAt(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Li Wei"));
  QAccessibleTableCellInterface* c = cell->tableCellInterface();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->rowIndex(), 1);
  EXPECT_EQ(c->columnIndex(), 1);
  EXPECT_EQ(c->table(), table);
  ASSERT_EQ(c->columnHeaderCells().size(), 1);
  EXPECT_EQ(c->columnHeaderCells().first()->text(QAccessible::Name), QStringLiteral("Member"));
  // Cell and list rectangles are both in screen coordinates, so an overlap shows that the cell's
  // place was mapped to the screen.
  EXPECT_TRUE(cell->rect().intersects(QAccessible::queryAccessibleInterface(list)->rect()));

  // Selection both ways; the press action is a click on the row.
  EXPECT_TRUE(t->selectRow(1));
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_TRUE(t->isRowSelected(1));
  EXPECT_TRUE(cell->state().selected);
  w.notes.clear();
  // Here row is the first data row, so the press must move the selection from 1 back to 0.
  row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(list->GetCurSel(), 0);
  // The rows were given no name, so nothing follows the colon in the note.
  EXPECT_TRUE(w.notes.contains(QStringLiteral("itemclick:")));

  // A changed text and a removed row are announced.
  events.events.clear();
  // The cast holds because both rows were created as CListTextElementUI above.
  static_cast<CListTextElementUI*>(list->GetItemAt(0))->SetText(1, QStringLiteral("Wang Fang"));
  EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("13, Wang Fang"));
  list->RemoveAt(1);
  // The whole list is compared: exactly one event for the new text, then one for the removed row,
  // in that order. The removed row is not the selected one.
  EXPECT_EQ(events.events, (QStringList{QString::number(QAccessible::NameChanged, 16),
                                        QString::number(QAccessible::TableModelChanged, 16)}));
  EXPECT_EQ(t->rowCount(), 1);
  // With one row left, row 1 is out of range and must give null, not the cell it held before.
  EXPECT_EQ(t->cellAt(1, 0), nullptr);
}

// A row built from controls has no column texts, so its name is put together from the texts of its
// controls, and those controls must remain reachable as children.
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
  // Searches all children because only the presence of the check box matters, not its position in
  // the row.
  for (int i = 0; i < row->childCount(); ++i)
    found |= row->child(i)->role() == QAccessible::CheckBox;
  EXPECT_TRUE(found) << "the check box is reachable through the row";
}

}  // namespace
