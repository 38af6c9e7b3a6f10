// Sorting a check list on header clicks: directions, UTF-16 order, the switch, the sort pictures.
#include "app/controls/CListExUI.h"
#include "app/controls/CListHeaderItemExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "tests/controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

using namespace controlstest;

namespace {

// Code-unit order: "B" 0x42 < "a" 0x61 < "b" 0x62 < "ä" 0xE4 < "中" 0x4E2D < "😀" 0xD83D… < "￦"
// 0xFFE6 (by code points "￦" would come before "😀").
const QStringList kAscending = {QStringLiteral("B"), QStringLiteral("a"),  QStringLiteral("b"),
                                QStringLiteral("ä"), QStringLiteral("中"), QStringLiteral("😀"),
                                QStringLiteral("￦")};
// The same seven texts in neither ascending nor descending order, so a list that was not sorted
// can be told from one that was.
const QStringList kInserted = {QStringLiteral("b"),  QStringLiteral("😀"), QStringLiteral("B"),
                               QStringLiteral("￦"), QStringLiteral("a"), QStringLiteral("中"),
                               QStringLiteral("ä")};

// The attributes land inside the open ListEx tag, so an empty string gives the list's default
// behaviour.
QByteArray ListSkin(const char* listAttrs) {
  return QByteArray("<VerticalLayout><ListEx name=\"list\" ") + listAttrs +
         R"(><ListHeader height="32"><ListHeaderItemEx name="h0" text="No." width="120"/>
             <ListHeaderItemEx name="h1" text="Name" width="160" align="center"/></ListHeader>
           </ListEx></VerticalLayout>)";
}

class ListSortTest : public ::testing::Test {
 protected:
  void Build(const char* listAttrs = "") {
    win = BuildWindow(ListSkin(listAttrs));
    ASSERT_TRUE(win);
    list = Find<CListExUI>(*win, "list");
    ASSERT_TRUE(list);
    for (int i = 0; i < kInserted.size(); ++i) {
      auto* row = CListTextElementExUI::Create(win.get());
      // Column 0 numbers the rows "1" to "7" as they are inserted, so sorting by it brings back
      // the insertion order.
      row->SetText(0, QString::number(i + 1));
      row->SetText(1, kInserted[i]);
      list->Add(row);
    }
    Settle();
  }
  // Reads the texts in the list's current row order through GetSortText, so a text callback would
  // show up here as well.
  QStringList Column(int c) const {
    QStringList out;
    for (int i = 0; i < list->GetCount(); ++i) out << list->GetSortText(list->GetItemAt(i), c);
    return out;
  }
  void ClickHeader(int c) {
    CListHeaderItemExUI* h = list->GetHeaderItemEx(c);
    // A third of the way in keeps clear of the separator, where a press is no header click. In the
    // 160-pixel column this is x = 53.
    ClickAt(h, QPoint(h->width() / 3, h->height() / 2));
  }

  std::unique_ptr<RecordingWindow> win;
  CListExUI* list = nullptr;
};

// The first click sorts ascending and later ones alternate. No two texts are equal, so the
// descending order is exactly the ascending one reversed.
TEST_F(ListSortTest, ClicksSortAscendingThenDescendingThenAscendingByCodeUnits) {
  Build();
  QStringList descending = kAscending;
  std::reverse(descending.begin(), descending.end());
  const struct {
    QStringList order;
    int direction;
    const char* picture;
  } steps[] = {{kAscending, CListExUI::kSortAscending, "ctl_sort_asc.png"},
               {descending, CListExUI::kSortDescending, "ctl_sort_desc.png"},
               {kAscending, CListExUI::kSortAscending, "ctl_sort_asc.png"}};
  int clicks = 0;
  for (const auto& s : steps) {
    ClickHeader(1);
    ++clicks;
    EXPECT_EQ(Column(1), s.order) << "click " << clicks;
    EXPECT_EQ(list->GetSortDirection(1), s.direction);
    EXPECT_EQ(list->GetSortImage(1), QString::fromLatin1(s.picture));
  }
  EXPECT_EQ(win->Count("headerclick"), 3);
  EXPECT_EQ(list->GetSortDirection(0), CListExUI::kSortNone);
  EXPECT_TRUE(list->GetSortImage(0).isEmpty());
}

// Header clicks are still announced with sorting switched off, but neither the rows nor the stored
// direction may change.
TEST_F(ListSortTest, IsSortFalseMovesNothing) {
  Build("issort=\"false\"");
  ClickHeader(1);
  ClickHeader(1);
  EXPECT_EQ(Column(1), kInserted);
  EXPECT_EQ(list->GetSortDirection(1), CListExUI::kSortNone);
  EXPECT_EQ(win->Count("headerclick"), 2);  // still a header click
}

// Each column keeps a direction of its own: the first click on column 0 starts at ascending
// instead of flipping what column 1 had, and column 1 still reports its earlier sort.
TEST_F(ListSortTest, OtherColumnsKeepTheirDirection) {
  Build();
  ClickHeader(1);
  ClickHeader(0);
  EXPECT_EQ(list->GetSortDirection(1), CListExUI::kSortAscending);
  EXPECT_EQ(list->GetSortDirection(0), CListExUI::kSortAscending);
  // "1".."7" in text order
  EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(ListSortTest, PressNextToTheSeparatorIsNoHeaderClick) {
  Build();
  CListHeaderItemExUI* h = list->GetHeaderItemEx(1);
  const QRect sep = h->GetSeparatorRect();
  // With an empty rectangle the click position below would not be next to any separator.
  ASSERT_FALSE(sep.isEmpty());
  // Four pixels left of the separator is outside its rectangle, yet the press must still count as
  // belonging to it.
  ClickAt(h, QPoint(sep.left() - 4, h->height() / 2));
  EXPECT_EQ(win->Count("headerclick"), 0);
  EXPECT_EQ(Column(1), kInserted);
}

// Gives column 1 keys that fall as the row index rises: row 0 gets "z", row 1 "y", row 6 "t".
// Other columns get an empty text.
class ReversedTexts : public IListCallbackUI {
 public:
  QString GetItemText(CControlUI*, int row, int column) override {
    return column == 1 ? QString(QChar(u'z' - row)) : QString();
  }
};

TEST_F(ListSortTest, TextCallbackGivesTheSortKeys) {
  Build();
  ReversedTexts texts;
  list->SetTextCallback(&texts);
  CControlUI* first = list->GetItemAt(0);
  ASSERT_TRUE(list->SortByColumn(1, CListExUI::kSortAscending));
  // row 0 had "z", the largest: it goes last
  EXPECT_EQ(list->GetItemAt(list->GetCount() - 1), first);
  // The callback object is local to this test while the list lives on until the fixture is
  // destroyed, so the pointer has to be taken out first.
  list->SetTextCallback(nullptr);
}

}  // namespace
