// The accordion: stack types 0, 1 and 2, "select", collapsing and the automatic expand-all.
#include "app/controls/CStackWinBodyUI.h"
#include "app/controls/CStackWinHeaderUI.h"
#include "app/controls/CStackWinItemUI.h"
#include "app/controls/CStackWinUI.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace controlstest;

namespace {

// The attributes go into the StackWin tag as they stand, so callers supply the quotes. Each item
// is 150 high, the figure the height checks below rely on.
QByteArray StackSkin(const char* stackAttrs, int items) {
  QByteArray xml = QByteArray("<VerticalLayout><StackWin name=\"stack\" ") + stackAttrs + ">";
  for (int i = 0; i < items; ++i)
    xml += "<StackWinItem height=\"150\"><StackWinHeader text=\"Item " + QByteArray::number(i) +
           "\"/><StackWinBody/></StackWinItem>";
  return xml + "</StackWin><Control/></VerticalLayout>";
}

// Build must run before the other helpers, since they go through stack. The window owns the
// controls, so stack is valid just as long as win is.
class StackWinTest : public ::testing::Test {
 protected:
  void Build(const char* attrs, int items = 3) {
    win = BuildWindow(StackSkin(attrs, items), 400, 700);
    ASSERT_TRUE(win);
    stack = Find<CStackWinUI>(*win, "stack");
    ASSERT_TRUE(stack);
    ASSERT_EQ(stack->GetCount(), items);
  }
  CStackWinItemUI* Item(int i) const { return stack->GetStackItem(i); }
  // Which items show their body.
  std::vector<bool> Shown() const {
    // isHidden reports whether the body itself was hidden, whatever the state of its parents, so
    // the result does not depend on the window being on screen.
    std::vector<bool> out;
    for (int i = 0; i < stack->GetCount(); ++i) out.push_back(!Item(i)->GetBody()->isHidden());
    return out;
  }
  void ClickHeader(int i) {
    CStackWinHeaderUI* h = Item(i)->GetHeader();
    ClickAt(h, h->rect().center());
  }

  std::unique_ptr<RecordingWindow> win;
  CStackWinUI* stack = nullptr;
};

// The select index counts from zero, so 1 opens the second item. The open item keeps its own 150,
// while the collapsed ones shrink to the 28 of their header.
TEST_F(StackWinTest, TypeZeroWithSelectOneShowsOnlyTheSecondItem) {
  Build("stacktype=\"0\" select=\"1\" headerheight=\"28\"");
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Item(1)->GetFixedHeight(), 150);
  EXPECT_EQ(Item(0)->GetFixedHeight(), 28);
  EXPECT_EQ(Item(2)->GetFixedHeight(), 28);
  EXPECT_TRUE(Item(1)->GetHeader()->IsExpanded());
  EXPECT_FALSE(Item(0)->GetHeader()->IsExpanded());
  EXPECT_EQ(Item(0)->GetHeader()->GetFixedHeight(), 28);
}

// Starting from item 1 open, a click on header 0 moves the opening there. A second click on the
// same header closes it, so type 0 also allows a stack with nothing open.
TEST_F(StackWinTest, TypeZeroHeaderClicksOpenOneAndCloseTheRest) {
  Build("select=\"1\" headerheight=\"28\"");
  ClickHeader(0);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Item(0)->GetFixedHeight(), 150);  // the height it had before it was collapsed
  ClickHeader(0);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  // Space on the focused header is a click as well
  Item(2)->GetHeader()->setFocus();
  QTest::keyClick(Item(2)->GetHeader(), Qt::Key_Space);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

// An item collapsed by its own attribute is collapsed before it joins the stack.
TEST(StackWinSkin, ItemCollapsedInTheSkinTakesTheStacksHeaderHeight) {
  for (const char* stackAttrs : {"", "headerheight=\"28\""}) {
    // A stack that sets no headerheight collapses its items to 20.
    const int header = *stackAttrs ? 28 : 20;
    auto win =
        BuildWindow(QByteArray("<VerticalLayout><StackWin name=\"stack\" ") + stackAttrs + R"(>
        <StackWinItem height="150" exponded="false"><StackWinHeader text="A"/><StackWinBody/></StackWinItem>
        <StackWinItem height="150"><StackWinHeader text="B"/><StackWinBody/></StackWinItem>
      </StackWin><Control/></VerticalLayout>)",
                    400, 700);
    ASSERT_TRUE(win);
    auto* stack = Find<CStackWinUI>(*win, "stack");
    ASSERT_TRUE(stack);
    CStackWinItemUI* item = stack->GetStackItem(0);
    // The item was collapsed while it had no stack to ask, so its height must be corrected to the
    // stack's value when it joins.
    EXPECT_EQ(item->GetFixedHeight(), header) << stackAttrs;
    EXPECT_TRUE(item->GetBody()->isHidden());
    EXPECT_EQ(stack->GetStackItem(1)->GetFixedHeight(), 150);
    // Opening must bring back the 150 from the skin. This fails if the collapsed 20 or 28 was
    // stored as the height to restore.
    item->SetExpanded(true);
    EXPECT_EQ(item->GetFixedHeight(), 150) << stackAttrs;
  }
}

// A refused type leaves the old one in force: with three items the call returns false and the type
// stays 0.
TEST_F(StackWinTest, TypeTwoIsRefusedForMoreThanTwoItems) {
  Build("", 3);
  EXPECT_FALSE(stack->SetStackType(2));
  EXPECT_EQ(stack->GetStackType(), 0);
}

// The header's flag and the item's flag part ways here: the click turns the indicator to
// collapsed, while the item stays expanded and both bodies remain shown.
TEST_F(StackWinTest, TypeTwoClicksChangeOnlyTheIndicator) {
  Build("stacktype=\"2\"", 2);
  ASSERT_EQ(stack->GetStackType(), 2);
  ClickHeader(0);
  EXPECT_FALSE(Item(0)->GetHeader()->IsExpanded());
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
  EXPECT_TRUE(Item(0)->IsExpanded());
}

// Type 1: all items open while they fit in the stack, each as its own flag otherwise.
TEST_F(StackWinTest, TypeOneExpandsAllWhileTheyFit) {
  // Three items of 150 need 450, which fits into 500, so all are shown although two of them have
  // their own flag off.
  Build("select=\"0\" height=\"500\" stacktype=\"1\"", 3);  // select: only item 0's own flag is on
  EXPECT_TRUE(stack->IsAllExpanded());
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));

  // Expanding all must not overwrite the items' own flags: switching it off brings back the state
  // from select, with item 0 alone open.
  stack->SetAutoExpandAll(false);
  EXPECT_FALSE(stack->IsAllExpanded());
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  ClickHeader(2);  // type 1: the clicked item alone follows
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));

  stack->SetFixedHeight(300);  // 3 x 150 no longer fits
  stack->SetAutoExpandAll(true);
  // Asking for expand-all is not enough when 450 exceeds 300. The stack falls back to the items'
  // flags, which now include the click on item 2.
  EXPECT_FALSE(stack->IsAllExpanded());
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
}

// The two pictures given on the stack are passed down to the header. The collapsed picture is set
// on neither, so the built-in default name shows up.
TEST_F(StackWinTest, StackDefaultsReachHeadersWithoutTheirOwnPictures) {
  Build("normalimage=\"stack_bk.png\" stackexpondimage=\"open.png\"", 2);
  CStackWinHeaderUI* h = Item(0)->GetHeader();
  EXPECT_EQ(h->GetPicture(CStackWinHeaderUI::kNormal), QStringLiteral("stack_bk.png"));
  EXPECT_EQ(h->GetExpandedImage(), QStringLiteral("open.png"));
  EXPECT_EQ(h->GetCollapsedImage(), QStringLiteral("ctl_stack_collapsed.png"));
}

}  // namespace
