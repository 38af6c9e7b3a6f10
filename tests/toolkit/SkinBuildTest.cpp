// Building windows from skins: names, unknown tags, layouts, language keys in attributes.
#include "QtTestEnv.h"
#include "TestWindow.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {
// The geometry test computes its rectangles from these numbers, so a changed height, inset or
// padding means new expected values there.
const char* kLayoutSkin = R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="400,300">
  <Default name="strGreeting" value="Hello" zh="你好"/>
  <Style tag="Button" height="30"/>
  <VerticalLayout name="root" inset="10,10,10,10" childpadding="5">
    <Button name="fixed" height="100" text="@strGreeting"/>
    <Label name="shareA"/>
    <Label name="shareB" padding="20,0,0,0"/>
    <Button name="styled" width="80"/>
    <Label name="floating" float="true" pos="50,60,150,90"/>
    <Unknown name="skipped"><Button name="insideUnknown"/></Unknown>
  </VerticalLayout>
</Window>)";
}  // namespace

TEST(SkinBuild, ControlsAreFoundByNameAndMissingNamesYieldNull) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kLayoutSkin));
  EXPECT_NE(w.FindControl("fixed"), nullptr);
  EXPECT_NE(w.FindControl<CButtonUI>("fixed"), nullptr);
  EXPECT_EQ(w.FindControl<CEditUI>("fixed"), nullptr);  // wrong kind: null, not a bad cast
  EXPECT_EQ(w.FindControl("nosuchcontrol"), nullptr);
  // An empty name must find nothing, even though a skin may hold many controls without a name.
  EXPECT_EQ(w.FindControl(""), nullptr);
  // An unknown tag is skipped together with its children.
  EXPECT_EQ(w.FindControl("skipped"), nullptr);
  EXPECT_EQ(w.FindControl("insideUnknown"), nullptr);
}

// From the top: "fixed" ends at 110, so "shareA" starts at 115. The 135 to share is odd, giving 67
// and 68, so "shareB" starts at 187 and "styled" at 260, ending at 290, which is 300 less the
// inset. The padding of 20 moves "shareB" to x 30 and cuts its width to 360. The pos of "floating"
// gives edges, not a size: 150 - 50 by 90 - 60.
TEST(SkinBuild, VerticalLayoutSharesTheRestAndHonoursPaddingAndFloats) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kLayoutSkin));
  w.show();
  Drain();
  // 300 high, inset 10+10, three gaps of 5 between the four flowing children:
  // 280 - 15 - 100 (fixed) - 30 (style default height) = 135 shared by two labels.
  struct Case {
    const char* name;
    QRect geometry;
  } cases[] = {
      {"fixed", QRect(10, 10, 380, 100)},   {"shareA", QRect(10, 115, 380, 67)},
      {"shareB", QRect(30, 187, 360, 68)},  {"styled", QRect(10, 260, 80, 30)},
      {"floating", QRect(50, 60, 100, 30)},
  };
  for (const Case& c : cases) {
    CControlUI* ctl = w.FindControl(c.name);
    ASSERT_NE(ctl, nullptr) << c.name;
    EXPECT_EQ(ctl->GetWidget()->geometry(), c.geometry) << c.name;
  }
  // A hidden child gives its room to the others.
  w.FindControl("fixed")->SetVisible(false);
  Drain();
  // The hidden child leaves no gap behind either: the next one starts right at the inset of 10.
  EXPECT_EQ(w.FindControl("shareA")->GetWidget()->geometry().top(), 10);
}

TEST(SkinBuild, TextAttributesTakeLanguageKeys) {
  // The language is set before the build, because the key is turned into text while the window is
  // made. It is global to the toolkit, so the test must switch back to "en" for those that follow.
  CToolkit::SetLanguage("zh");
  {
    CRecordingWindow w;
    ASSERT_TRUE(w.Build(kLayoutSkin));
    EXPECT_EQ(w.FindControl("fixed")->GetText(), QString::fromUtf8("你好"));
  }
  CToolkit::SetLanguage("en");
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kLayoutSkin));
  // The default has no "en" attribute, so its plain value is used.
  EXPECT_EQ(w.FindControl("fixed")->GetText(), "Hello");
}

TEST(SkinBuild, ListRowsFollowTheHeaderColumns) {
  CRecordingWindow w;
  // The row text is split at "|" into one cell for each column, so "a1|b1" gives cell 1 the text
  // "b1".
  ASSERT_TRUE(w.Build(R"(<Window size="300,200"><List name="list" itemheight="20">
      <ListHeader height="24"><ListHeaderItem text="A" width="100"/><ListHeaderItem text="B" width="120"/></ListHeader>
      <ListTextElement name="r0" text="a0|b0"/><ListTextElement name="r1" text="a1|b1"/>
    </List></Window>)"));
  w.show();
  Drain();
  auto* list = w.FindControl<CListUI>("list");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetColumnCount(), 2);
  ASSERT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetColumnRect(1).x(), 100);
  EXPECT_EQ(list->GetColumnRect(1).width(), 120);
  auto* r1 = dynamic_cast<CListTextElementUI*>(list->GetItemAt(1));
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->GetText(1), "b1");
  // The rectangle is relative to the row, not to the list: y is 0 although this is the second row.
  // x is the width of the first column, and the height is the list's itemheight.
  EXPECT_EQ(r1->GetCellRect(1), QRect(100, 0, 120, 20));
  // A click on a row selects it: "itemselect" from the list, "itemclick" from the row.
  w.notes.clear();
  QTest::mouseClick(r1, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_TRUE(w.notes.contains("itemselect:list"));
  EXPECT_TRUE(w.notes.contains("itemclick:r1"));
}

TEST(SkinBuild, LookupsFollowRenamedAndDeletedControls) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kLayoutSkin));
  CControlUI* fixed = w.FindControl("fixed");
  ASSERT_NE(fixed, nullptr);
  fixed->SetName("renamed");
  // Renaming must drop the old name from the lookup as well as add the new one.
  EXPECT_EQ(w.FindControl("fixed"), nullptr);
  EXPECT_EQ(w.FindControl("renamed"), fixed);
  auto* root = w.FindControl<CContainerUI>("root");
  ASSERT_TRUE(root->Remove(fixed));
  // The removed control is deleted later through the event queue, so the deletion is forced here.
  // Afterwards the lookup must give null and not a dangling pointer.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w.FindControl("renamed"), nullptr);
}

TEST(SkinBuild, TabLayoutShowsOnlyTheSelectedPage) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(R"(<Window size="200,100"><TabLayout name="tabs" selectedid="1">
      <Label name="p0"/><Label name="p1"/><Label name="p2"/></TabLayout></Window>)"));
  auto* tabs = w.FindControl<CTabLayoutUI>("tabs");
  ASSERT_NE(tabs, nullptr);
  for (int sel : {1, 2, 0}) {
    // Page 1 is already selected by the skin, so the first round checks the state after building,
    // without any call to SelectItem.
    if (sel != 1) {
      ASSERT_TRUE(tabs->SelectItem(sel));
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(w.FindControl(QStringLiteral("p%1").arg(i))->IsVisible(), i == sel)
          << sel << " " << i;
    }
  }
  // Three pages make 2 the last valid index. A refused index must leave the earlier selection in
  // place.
  EXPECT_FALSE(tabs->SelectItem(3));
  EXPECT_EQ(tabs->GetCurSel(), 0);
}

TEST(SkinBuild, RowsMadeInCodeTakeTheStyleOfTheirTag) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(
      R"(<Window><Style tag="ListTextElementEx" height="44" userdata="styled"/><List name="l"/></Window>)"));
  auto* row = new CListTextElementUI;
  // A row made with new has not passed through the skin builder, so its style must be applied by
  // hand. The tag is given as a string and need not match the class: the same class can take the
  // style of any tag.
  w.ApplyStyle(row, "ListTextElementEx");
  EXPECT_EQ(row->GetFixedHeight(), 44);
  EXPECT_EQ(row->GetUserData(), "styled");
  w.FindControl<CListUI>("l")->Add(row);
}
