// Standard controls the windows rely on: option groups, digit-only edits, menus, combos.
#include "QtTestEnv.h"
#include "TestWindow.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CPopupMenuUI.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

namespace {
// Shared by the option, edit, combo and menu tests. The expected values depend on it: "a" starts
// selected, "TCP/IP" is the preselected entry at index 1, and the menu has an entry, a line and a
// sub-menu at its top level.
const char* kSkin = R"(<Window size="300,200"><VerticalLayout>
  <Option name="a" group="g" selected="true"/><Option name="b" group="g"/>
  <Edit name="octet" numberonly="true" maxchar="3"/>
  <Combo name="iface"><ListLabelElement text="USB"/><ListLabelElement text="TCP/IP" selected="true"/></Combo>
  <Menu name="ctx"><MenuElement name="m_copy" text="Copy"/><MenuElement line="true"/>
    <MenuElement name="m_more" text="More"><MenuElement name="m_sub" text="Sub"/></MenuElement></Menu>
</VerticalLayout></Window>)";
}  // namespace

// The main window's link status is set while the window is hidden for the login: the new role's
// look must be there when it shows again.
TEST(Controls, ARoleSetWhileHiddenIsShownWhenTheWidgetShowsAgain) {
  QWidget top;
  top.setStyleSheet(
      QStringLiteral("QLabel[zelRole=\"warning\"] { color: #E8A33D; }"
                     "QLabel[zelRole=\"success\"] { color: #1E9E5A; }"));
  // Declared after its parent on purpose: locals are destroyed in reverse order, so the label
  // detaches itself before the parent is destroyed. The other way round the parent would delete an
  // object on the stack.
  CLabelUI label(&top);
  label.SetRole(QStringLiteral("warning"));
  top.show();
  Drain();
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0xE8, 0xA3, 0x3D));
  top.hide();
  // The style sheet selects on the zelRole property, so the colour read from the palette proves
  // that the rules were applied again for the new value. Here the change happens while the widget
  // is hidden, and the next show must bring it out.
  label.SetRole(QStringLiteral("success"));
  top.show();
  Drain();
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x1E, 0x9E, 0x5A));
}

TEST(Controls, OptionGroupIsExclusiveAndReportsChanges) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kSkin));
  auto* a = w.FindControl<COptionUI>("a");
  auto* b = w.FindControl<COptionUI>("b");
  EXPECT_TRUE(a->IsSelected());
  w.notes.clear();
  // One click changes two options, and both report it: "b" because it became selected and "a"
  // because it lost its selection.
  b->click();
  EXPECT_TRUE(b->IsSelected());
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(w.notes.contains("selectchanged:a"));
  EXPECT_TRUE(w.notes.contains("selectchanged:b"));
  b->Selected(false);  // code may clear a group's selection
  EXPECT_FALSE(b->IsSelected());
}

// Press-and-hold buttons: the press is announced before the click, by mouse and by key.
TEST(Controls, ButtonAnnouncesThePressAndThenTheClick) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="300,200"><VerticalLayout><Button name="up" height="40"/>
    <Control/></VerticalLayout></Window>)"));
  w.ShowWindow();
  Drain();
  auto* up = w.FindControl<CButtonUI>("up");
  ASSERT_NE(up, nullptr);
  w.notes.clear();
  // Press and release are sent separately so that the list can be compared between them. After the
  // press alone it must hold "buttondown" and no "click".
  QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
  EXPECT_EQ(w.notes, QStringList({"buttondown:up"}));
  QTest::mouseRelease(up, Qt::LeftButton, {}, up->rect().center());
  EXPECT_EQ(w.notes, QStringList({"buttondown:up", "click:up"}));
  w.notes.clear();
  up->setFocus();
  QTest::keyPress(up, Qt::Key_Space);
  QTest::keyRelease(up, Qt::Key_Space);
  EXPECT_EQ(w.notes, QStringList({"buttondown:up", "click:up"}));
}

TEST(Controls, DigitOnlyEditKeepsAtMostItsMaxChars) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kSkin));
  auto* e = w.FindControl<CEditUI>("octet");
  w.show();
  w.notes.clear();
  // The letters are refused by numberonly, which leaves 1, 2, 3 and 4. The fourth digit is then
  // refused by maxchar="3", so "123" remains.
  QTest::keyClicks(e, "1a2b34");
  EXPECT_EQ(e->GetText(), "123");
  EXPECT_TRUE(w.notes.contains("textchanged:octet"));
  w.notes.clear();
  e->SetText("9");  // code changes send nothing
  EXPECT_TRUE(w.notes.isEmpty());
}

TEST(Controls, ComboTakesItsEntriesFromTheSkin) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kSkin));
  auto* c = w.FindControl<CComboUI>("iface");
  ASSERT_EQ(c->GetCount(), 2);
  EXPECT_EQ(c->GetCurSel(), 1);
  w.notes.clear();
  // Unlike SetText on an edit, selecting a combo entry from code does send a notification, and
  // exactly one.
  c->SelectItem(0);
  EXPECT_EQ(w.notes, QStringList({"itemselect:iface"}));
}

TEST(Controls, MenuEntryReachesTheWindowAsItemClick) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kSkin));
  auto* menu = w.FindControl<CPopupMenuUI>("ctx");
  ASSERT_NE(menu, nullptr);
  // The menu is an element of the vertical layout but must not show up there: its widget may not
  // be visible with a height above zero.
  EXPECT_EQ(menu->GetWidget()->geometry().height() > 0 && menu->GetWidget()->isVisible(), false);
  QMenu* qm = menu->BuildMenu(&w);
  const auto actions = qm->actions();
  ASSERT_EQ(actions.size(), 3);  // entry, separator, sub-menu
  EXPECT_TRUE(actions[1]->isSeparator());
  ASSERT_NE(actions[2]->menu(), nullptr);
  w.notes.clear();
  actions[0]->trigger();
  actions[2]->menu()->actions().at(0)->trigger();
  // The sender is the name of the chosen entry, not of the menu "ctx", and entries of a sub-menu
  // report in the same way as top-level ones.
  EXPECT_EQ(w.notes, QStringList({"itemclick:m_copy", "itemclick:m_sub"}));
}
