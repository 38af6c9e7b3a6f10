// The factory's tags for the generic controls, their class and interface names, and the skin
// menu reaching its window as "itemclick".
#include "app/CControlFactory.h"
#include "app/controls/CMenuElementUI.h"
#include "app/controls/CMenuUI.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

using namespace controlstest;

namespace {

TEST(GenericControlFactory, TagsGiveTheirControlsWithTheirNames) {
  EnsureApp();
  const struct {
    const char* tag;
    const char* cls;
    std::vector<const char*> interfaces;
  } cases[] = {
      {"ListEx", "ListExUI", {"ListEx", "ICheckItemBase"}},
      {"ListHeaderItemEx",
       "ListHeaderItemExUI",
       {"ListHeaderItemEx", "ICheckItemListUI", "ICheckItemBaseUI"}},
      {"ListImageCheckElement", "ListItemExUI", {"ListItemEx", "ICheckItemListUI"}},
      {"listimagecheckelement", "ListItemExUI", {"ListItemEx"}},
      {"StackWin", "StackWinUI", {"StackWin", "stackwin"}},
      {"StackWinItem", "StackWinItemUI", {"StackWinItem", "STACKWINITEM"}},
      {"stackwinheader", "StackWinHeaderUI", {"StackWinHeader", "stackwinheader"}},
      {"StackWinBody", "StackWinBodyUI", {"StackWinBody", "stackWinBody"}},
      {"VerHorLayout", "VerHorLayoutUI", {"VerHorLayout"}},
      {"MyLabel", "MyLabelUI", {"MyLabel"}},
      {"MyCheckBox", "MyCheckBoxUI", {"MyCheckBox"}},
      {"menu", "MenuUI", {"Menu"}},
      {"MenuElement", "MenuElementUI", {"MenuElement"}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CControlUI> control(
        CControlFactory::Instance().Create(QString::fromLatin1(c.tag)));
    ASSERT_TRUE(control) << c.tag;
    EXPECT_EQ(control->GetClass(), QString::fromLatin1(c.cls)) << c.tag;
    for (const char* i : c.interfaces)
      EXPECT_NE(control->GetInterface(QString::fromLatin1(i)), nullptr) << c.tag << " " << i;
    // the widget goes with the control
    control.release()->GetWidget()->deleteLater();
  }
  // exact tags stay exact
  for (const char* tag : {"listex", "MYLABEL", "verhorlayout", "menuelement"})
    EXPECT_EQ(CControlFactory::Instance().Create(QString::fromLatin1(tag)), nullptr) << tag;
}

TEST(SkinMenu, ChosenEntryReachesTheWindowAsItemClick) {
  auto win = BuildWindow(R"(<VerticalLayout>
      <Menu name="ctx"><MenuElement name="m_open" text="Open"/>
        <MenuElement name="m_more" text="More"><MenuElement name="m_sub" text="Deeper"/></MenuElement>
      </Menu><Control/></VerticalLayout>)");
  ASSERT_TRUE(win);
  auto* menu = Find<CMenuUI>(*win, "ctx");
  ASSERT_TRUE(menu);
  QMenu* shown = menu->ShowAt(win->mapToGlobal(QPoint(20, 20)), win.get());
  ASSERT_TRUE(shown);
  const QList<QAction*> actions = shown->actions();
  ASSERT_EQ(actions.size(), 2);
  ASSERT_TRUE(actions[1]->menu());  // "More" opens a sub-menu, it is no entry of its own
  actions[0]->trigger();
  Settle();
  ASSERT_EQ(win->Count("itemclick"), 1);
  EXPECT_EQ(win->Last("itemclick")->sSenderName, QStringLiteral("m_open"));
  EXPECT_NE(dynamic_cast<CMenuElementUI*>(win->Last("itemclick")->pSender), nullptr);
  actions[1]->menu()->actions().at(0)->trigger();
  Settle();
  EXPECT_EQ(win->Last("itemclick")->sSenderName, QStringLiteral("m_sub"));
  shown->close();
}

// The menu opened for another window goes with that window; the menu control outlives it, and
// an entry's handler may open the menu again while the old one is still busy.
TEST(SkinMenu, OwnerWindowGoingFirstOrReopeningFromAnEntryIsSafe) {
  auto win = BuildWindow(
      R"(<VerticalLayout><Menu name="ctx"><MenuElement name="m_open" text="Open"/></Menu>
      <Control/></VerticalLayout>)");
  ASSERT_TRUE(win);
  auto* menu = Find<CMenuUI>(*win, "ctx");
  ASSERT_TRUE(menu);
  auto other = BuildWindow("<VerticalLayout/>");
  ASSERT_TRUE(other);
  ASSERT_TRUE(menu->ShowAt(win->mapToGlobal(QPoint(10, 10)), other.get()));
  other.reset();
  EXPECT_EQ(menu->GetOpenMenu(), nullptr);

  QMenu* shown = menu->ShowAt(win->mapToGlobal(QPoint(10, 10)), win.get());
  ASSERT_TRUE(shown);
  QMenu* again = nullptr;
  QObject::connect(shown->actions().at(0), &QAction::triggered, win.get(),
                   [&] { again = menu->ShowAt(win->mapToGlobal(QPoint(30, 30)), win.get()); });
  shown->actions().at(0)->trigger();
  Settle();
  ASSERT_TRUE(again);
  EXPECT_EQ(menu->GetOpenMenu(), again);
  EXPECT_EQ(win->Count("itemclick"), 1);
  again->close();
  win.reset();  // the control and its menu go with the window
}

}  // namespace
