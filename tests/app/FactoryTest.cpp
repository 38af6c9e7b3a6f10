// The builder callback: the program's tags, exact or case-insensitive as each tag has always been.
#include "QtTestEnv.h"
#include "app/CControlFactory.h"
#include "app/CWinImpComm.h"
#include "toolkit/CContainerUI.h"

#include <gtest/gtest.h>

namespace {
// A stand-in control for tags whose real classes live in later layers.
class CStubUI : public CContainerUI {
 public:
  // `cls` is the class name to report: the tag "CountPie" gives "CountPieUI".
  explicit CStubUI(QString cls) : cls_(std::move(cls)) {}
  QString GetClass() const override { return cls_; }

 private:
  QString cls_;
};

struct StubScope {
  QStringList added;
  void Add(const QString& tag) {
    if (CControlFactory::Instance().IsRegistered(tag)) return;  // keep the real one
    CControlFactory::Instance().Register(tag, [tag] { return new CStubUI(tag + "UI"); });
    added << tag;
  }
  ~StubScope() {
    for (const QString& t : added) CControlFactory::Instance().Unregister(t);
  }
};
}  // namespace

// Menu, the three StackWin tags and ListImageCheckElement are found in any case; CountPie, ListEx
// and MyLabel only as written. An unknown or empty tag gives null.
TEST(ControlFactory, TagsCompareExactlyExceptTheCaseInsensitiveFive) {
  StubScope stubs;
  for (const char* t : {"CountPie", "ListEx", "StackWinItem", "StackWinHeader", "StackWinBody",
                        "ListImageCheckElement", "Menu", "MyLabel"})
    stubs.Add(t);
  struct Case {
    const char* tag;
    bool made;
  } cases[] = {
      {"CountPie", true},
      {"countpie", false},
      {"COUNTPIE", false},
      {"ListEx", true},
      {"listex", false},
      {"MyLabel", true},
      {"mylabel", false},
      {"Menu", true},
      {"menu", true},
      {"MENU", true},
      {"StackWinItem", true},
      {"stackwinitem", true},
      {"STACKWINHEADER", true},
      {"stackwinbody", true},
      {"listimagecheckelement", true},
      {"NoSuchTag", false},
      {"", false},
  };
  CWinImpComm win;
  for (const Case& c : cases) {
    CControlUI* made = win.CreateControl(c.tag);
    EXPECT_EQ(made != nullptr, c.made) << c.tag;
    // The control was never put into a window, so the test has to delete it, by way of its widget.
    if (made) delete made->GetWidget();
  }
}

TEST(ControlFactory, SkinWithLowerCaseMenuGetsTheMenuAndLowerCasePieGetsNothing) {
  StubScope stubs;
  stubs.Add("CountPie");
  CWinImpComm win;
  ASSERT_TRUE(win.CreateFromXml(R"(<Window><VerticalLayout>
      <menu name="ctx"><MenuElement name="m_copy" text="Copy"/></menu>
      <countpie name="pie"/><CountPie name="pie2"/>
    </VerticalLayout></Window>)",
                                nullptr, "t"));
  CControlUI* menu = win.FindControl("ctx");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetClass(), "MenuUI");  // the program's menu, not the toolkit's own
  EXPECT_NE(menu->GetInterface("Menu"), nullptr);
  // A tag that matches nothing is skipped without failing the skin: CreateFromXml returned true
  // and the sibling pie2 is there.
  EXPECT_EQ(win.FindControl("pie"), nullptr);
  ASSERT_NE(win.FindControl("pie2"), nullptr);
  EXPECT_EQ(win.FindControl("pie2")->GetClass(), "CountPieUI");
}
