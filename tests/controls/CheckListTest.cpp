// Check boxes in list rows and header items: the header rule both ways, notifications, limits.
#include "app/controls/CListExUI.h"
#include "app/controls/CListHeaderItemExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

using namespace controlstest;

namespace {

const QByteArray kCheckList = R"(
  <VerticalLayout>
    <ListEx name="list" check="0|false">
      <ListHeader height="32">
        <ListHeaderItemEx name="h0" text="No." width="120"/>
        <ListHeaderItemEx name="h1" text="Name" width="160"/>
      </ListHeader>
      <ListImageCheckElement name="r0" text="1|Beta"/>
      <ListImageCheckElement name="r1" text="2|alpha"/>
      <ListImageCheckElement name="r2" text="3|Gamma" enablecheck="0|false"/>
    </ListEx>
  </VerticalLayout>)";

class CheckListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win = BuildWindow(kCheckList);
    ASSERT_TRUE(win);
    list = Find<CListExUI>(*win, "list");
    ASSERT_TRUE(list);
    header = list->GetHeaderItemEx(0);
    ASSERT_TRUE(header);
    for (int i = 0; i < 3; ++i) rows[i] = dynamic_cast<CListTextElementExUI*>(list->GetItemAt(i));
    ASSERT_TRUE(rows[0] && rows[1] && rows[2]);
  }
  void ClickRowBox(int i) { ClickAt(rows[i], rows[i]->GetCheckBoxRect(0).center()); }

  std::unique_ptr<RecordingWindow> win;
  CListExUI* list = nullptr;
  CListHeaderItemExUI* header = nullptr;
  CListTextElementExUI* rows[3] = {};
};

TEST_F(CheckListTest, SkinCheckAttributeGivesHeaderAndRowsABox) {
  EXPECT_TRUE(header->HasCheckBox(0));
  EXPECT_FALSE(list->GetHeaderItemEx(1)->HasCheckBox(0));
  for (auto* r : rows) {
    EXPECT_TRUE(r->HasCheckBox(0));
    EXPECT_FALSE(r->HasCheckBox(1));
    EXPECT_FALSE(r->IsChecked(0));
    EXPECT_FALSE(r->GetCheckBoxRect(0).isEmpty());
  }
  EXPECT_FALSE(rows[2]->IsCheckEnabled(0));
}

// Ticking the last unticked row ticks the header; unticking any row unticks it.
TEST_F(CheckListTest, HeaderFollowsTheRowsClickedByMouse) {
  rows[2]->SetCheck(0, true);  // its box is disabled for the mouse
  ClickRowBox(0);
  EXPECT_TRUE(rows[0]->IsChecked(0));
  EXPECT_FALSE(header->IsChecked(0));
  ClickRowBox(1);
  EXPECT_TRUE(header->IsChecked(0));

  ClickRowBox(0);
  EXPECT_FALSE(rows[0]->IsChecked(0));
  EXPECT_FALSE(header->IsChecked(0));

  // every toggle was announced by the list with row and column, and selected the row
  ASSERT_EQ(win->Count("selectchanged"), 3);
  const TNotifyUI* last = win->Last("selectchanged");
  EXPECT_EQ(last->pSender, static_cast<CControlUI*>(list));
  EXPECT_EQ(last->wParam, 0u);
  EXPECT_EQ(last->lParam, 0);
  EXPECT_EQ(list->GetCurSel(), 0);
  ClickRowBox(1);
  EXPECT_EQ(list->GetCurSel(), 1);
}

// The keyboard reaches the boxes too: Space on the selected row toggles it like a click.
TEST_F(CheckListTest, SpaceTogglesTheSelectedRow) {
  list->SelectItem(1, false);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_TRUE(rows[1]->IsChecked(0));
  ASSERT_EQ(win->Count("selectchanged"), 1);
  EXPECT_EQ(win->Last("selectchanged")->wParam, 1u);
  list->SelectItem(2, false);  // its box is disabled
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_FALSE(rows[2]->IsChecked(0));
}

TEST_F(CheckListTest, DisabledCheckIgnoresTheMouse) {
  ClickRowBox(2);
  EXPECT_FALSE(rows[2]->IsChecked(0));
  EXPECT_EQ(win->Count("selectchanged"), 0);
}

// A click on the header's box sets the whole column, is announced, and is no header click.
TEST_F(CheckListTest, HeaderBoxSetsTheColumnAndDoesNotSort) {
  ClickAt(header, header->GetCheckBoxRect().center());
  for (auto* r : rows) EXPECT_TRUE(r->IsChecked(0));
  EXPECT_TRUE(header->IsChecked(0));
  ASSERT_EQ(win->Count("HeaderSelChanged"), 1);
  EXPECT_EQ(win->Last("HeaderSelChanged")->pSender, static_cast<CControlUI*>(list));
  EXPECT_EQ(win->Last("HeaderSelChanged")->wParam, 0u);
  EXPECT_EQ(win->Last("HeaderSelChanged")->lParam, 0);
  EXPECT_EQ(win->Count("headerclick"), 0);
  EXPECT_EQ(list->GetSortDirection(0), CListExUI::kSortNone);
  EXPECT_EQ(list->GetItemAt(0), rows[0]);

  ClickAt(header, header->GetCheckBoxRect().center());
  for (auto* r : rows) EXPECT_FALSE(r->IsChecked(0));
}

TEST_F(CheckListTest, ListSetCheckAppliesTheHeaderRuleButPlainHeaderSetCheckDoesNot) {
  list->SetCheck(0, true);
  EXPECT_TRUE(header->IsChecked(0));
  for (auto* r : rows) EXPECT_TRUE(r->IsChecked(0));

  header->ICheckItemBaseUI::SetCheck(0, false);
  EXPECT_FALSE(header->IsChecked(0));
  for (auto* r : rows) EXPECT_TRUE(r->IsChecked(0));
}

// Under plain header items the list's SetCheck still reaches every row.
TEST(CheckListPlainHeader, ListSetCheckSetsTheRows) {
  auto win = BuildWindow(R"(<VerticalLayout><ListEx name="list">
      <ListHeader height="32"><ListHeaderItem text="No." width="120"/><ListHeaderItem text="Name" width="160"/></ListHeader>
      <ListImageCheckElement text="1|Beta"/><ListImageCheckElement text="2|alpha"/>
    </ListEx></VerticalLayout>)");
  ASSERT_TRUE(win);
  auto* list = Find<CListExUI>(*win, "list");
  ASSERT_TRUE(list);
  list->SetCheckBox(1, true);
  list->SetCheck(1, true);
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* row = dynamic_cast<CListTextElementExUI*>(list->GetItemAt(i));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->HasCheckBox(1)) << i;
    EXPECT_TRUE(row->IsChecked(1)) << i;
    EXPECT_FALSE(row->IsChecked(0)) << i;
  }
  list->SetCheck(1, false);
  EXPECT_FALSE(dynamic_cast<CListTextElementExUI*>(list->GetItemAt(0))->IsChecked(1));
}

TEST_F(CheckListTest, ColumnsBeyondTheListChangeNothing) {
  rows[0]->SetCheck(2, true);
  rows[0]->SetCheckBox(7, true);
  EXPECT_FALSE(rows[0]->IsChecked(2));
  EXPECT_FALSE(rows[0]->HasCheckBox(7));
  // a row outside any list grows as needed
  CListTextElementExUI loose;
  loose.SetCheck(5, true);
  EXPECT_TRUE(loose.HasCheckBox(5));
  EXPECT_TRUE(loose.IsChecked(5));
}

TEST_F(CheckListTest, MalformedCheckAttributesAreIgnored) {
  for (const char* v : {"true", "", "x|true", "1"}) {
    CListTextElementExUI row;
    EXPECT_TRUE(row.SetAttribute(QStringLiteral("check"), QString::fromLatin1(v))) << v;
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(row.HasCheckBox(c)) << v;
  }
}

// A row added in code gets the column's box, and an unticked newcomer unticks the header.
TEST_F(CheckListTest, RowAddedLaterJoinsTheColumn) {
  list->SetCheck(0, true);
  CListTextElementExUI* row = CListTextElementExUI::Create(win.get());
  row->SetText(0, QStringLiteral("4"));
  ASSERT_TRUE(list->Add(row));
  EXPECT_TRUE(row->HasCheckBox(0));
  EXPECT_FALSE(row->IsChecked(0));
  EXPECT_FALSE(header->IsChecked(0));
  row->SetCheck(0, true);
  EXPECT_TRUE(header->IsChecked(0));
}

}  // namespace

namespace {

// A screen reader reaches the painted boxes: each checkable cell says it is a checked or
// unchecked check box and toggles like a click.
TEST_F(CheckListTest, BoxesAreCheckableCellsThatToggleLikeAClick) {
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
  ASSERT_NE(table, nullptr);
  QAccessibleInterface* box = table->cellAt(0, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->state().checkable);
  EXPECT_FALSE(box->state().checked);
  EXPECT_FALSE(table->cellAt(0, 1)->state().checkable);
  ASSERT_NE(box->actionInterface(), nullptr);
  box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(rows[0]->IsChecked(0));
  EXPECT_TRUE(box->state().checked);
  // A disabled box stays as it is.
  table->cellAt(2, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(rows[2]->IsChecked(0));
  EXPECT_EQ(win->Count("selectchanged"), 1);
}

}  // namespace
