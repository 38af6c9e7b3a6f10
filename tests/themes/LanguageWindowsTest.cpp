// Every window of the program in every language at 1280 x 720, as the operator sees it after
// the login: right to left in Arabic with the seat maps left to right, and screenshots.
#include <gtest/gtest.h>

#include <QDir>

#include "ProgramWindows.h"
#include "toolkit/CContainerUI.h"

namespace {

class LanguageWindows : public ::testing::Test {
 protected:
  void TearDown() override { CToolkit::SetLanguage(QStringLiteral("en")); }
};

TEST_F(LanguageWindows, ArabicMirrorsTheWindowsButNotTheSeatMaps) {
  CToolkit::SetLanguage(QStringLiteral("ar"));
  Program program;
  ASSERT_TRUE(program.built);
  ASSERT_TRUE(program.h.Start());
  std::map<QString, QWidget*> windows;
  for (const auto& [name, w] : program.OpenAll()) {
    windows[name] = w;
    if (w != program.h.frame->UnitPopup()) w->resize(1280, 720);
  }
  Drain();
  for (const auto& [name, w] : windows) EXPECT_TRUE(w->isRightToLeft()) << name.toStdString();
  // The navigation rail of the main window is on the right.
  auto* frame = program.h.frame.get();
  QWidget* nav = frame->FindControl(QStringLiteral("btn_user"))->GetWidget();
  EXPECT_GT(nav->mapTo(frame, QPoint(0, 0)).x(), frame->width() / 2);
  struct Map {
    const char* window;
    const char* container;
  } maps[] = {{"meetcontrol", "MtHorMeetHall"},
              {"signcontrol", "SignHallAGendar"},
              {"votecontrol", "VoteHall"},
              {"premeethall", "mthl_hor_hall"}};
  for (const Map& m : maps) {
    auto* window = dynamic_cast<CWinImpComm*>(windows[QLatin1String(m.window)]);
    ASSERT_NE(window, nullptr) << m.window;
    CControlUI* map = window->FindControl(QLatin1String(m.container));
    ASSERT_NE(map, nullptr) << m.container;
    EXPECT_FALSE(map->GetWidget()->isRightToLeft()) << m.container;
    // Its seats too: unit 1 is left of unit 2 as in the hall.
    for (QWidget* seat : map->GetWidget()->findChildren<QWidget*>())
      EXPECT_FALSE(seat->isRightToLeft()) << m.container;
  }
}

TEST_F(LanguageWindows, Screenshots) {
  const QString dir = qEnvironmentVariable("ZEL_SHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "set ZEL_SHOT_DIR to render the screenshots";
  QDir().mkpath(dir);
  const QStringList wanted = {"main", "meetcontrol", "signcontrol", "votecontrol", "subscreen"};
  for (const QString& lang : CToolkit::Languages()) {
    CToolkit::SetLanguage(lang);
    Program program;
    program.onLogin = [&](CLoginDlg& dlg) {
      Drain();
      dlg.grab().save(QDir(dir).filePath(QStringLiteral("lang_%1_login.png").arg(lang)));
    };
    ASSERT_TRUE(program.h.Start());
    const auto windows = program.OpenAll();
    for (const auto& [name, w] : windows)
      if (w != program.h.frame->UnitPopup()) w->resize(1280, 720);
    Drain();
    for (const auto& [name, w] : windows)
      if (wanted.contains(name))
        w->grab().save(QDir(dir).filePath(QStringLiteral("lang_%1_%2.png").arg(lang, name)));
  }
}

}  // namespace
