// Work windows open where the operator left them on these monitors, and fill the screen when
// that place is gone; the place is kept when a window is put away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTest>

#include "Ado/CSettings.h"
#include "ShellHarness.h"
#include "app/WindowPlacement.h"
#include "program/WorkWindows.h"

namespace {

QRect FreeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

struct PlacementCase {
  const char* kept;  // the kept value for REPORTCOUNT on these monitors
  bool restored;     // opened there, else filling the screen
};

TEST(WindowPlacement, AWorkWindowOpensWhereItWasUnlessThatNoLongerFits) {
  const QRect area = FreeArea();
  const QRect inside(area.x() + 40, area.y() + 30, 1200, 800);
  const std::string insideText = windowplacement::Encode({inside, false, {}});
  const PlacementCase cases[] = {
      {insideText.c_str(), true},    {"5000,30,400,300,0", false},  // on a monitor that is gone
      {"40,30,90000,300,0", false},                                 // larger than the screen
      {"40,30,-4,300,0", false},                                    // damaged
      {"forty,30,400,300,0", false},                                // damaged
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.kept);
    ShellHarness h;
    RegisterWorkWindows();
    h.script = {ShellHarness::Confirm};
    ASSERT_TRUE(h.Start());
    CSettings& settings = h.frame->Database().Settings();
    settings.SetValue(windowplacement::SettingKey(QStringLiteral("REPORTCOUNT")), c.kept);
    ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Report));
    CWinImpComm* report = h.frame->WorkWindow(WorkSlot::Report);
    ASSERT_NE(report, nullptr);
    if (c.restored) {
      EXPECT_EQ(report->geometry(), inside);
      EXPECT_FALSE(report->isMaximized());
    } else {
      EXPECT_EQ(report->geometry(), area) << "fills the screen, as a first opening does";
    }
  }
}

TEST(WindowPlacement, ThePlaceIsKeptPerMonitorsWhenTheWindowIsPutAway) {
  ShellHarness h;
  RegisterWorkWindows();
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  CSettings& settings = h.frame->Database().Settings();
  // Kept for other monitors only: no use here.
  const std::string elsewhere =
      windowplacement::SettingKey(QStringLiteral("PREMEETMEMBER"), QStringLiteral("3840x2160+0+0"));
  settings.SetValue(elsewhere, "10,10,300,200,0");
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Member));
  CWinImpComm* members = h.frame->WorkWindow(WorkSlot::Member);
  EXPECT_EQ(members->geometry(), FreeArea());

  const QRect area = FreeArea();
  const QRect moved(area.x() + 20, area.y() + 10, 1280, 720);
  members->showNormal();
  members->setGeometry(moved);
  members->activateWindow();
  ASSERT_TRUE(WaitFor([members] { return QApplication::activeWindow() == members; }));
  QTest::keyClick(members, Qt::Key_Escape);  // back to the main window
  ASSERT_FALSE(members->isVisible());

  // Written at once, beside the database, for these monitors; the other monitors' place stays.
  CSettings onDisk(settings.Path());
  ASSERT_TRUE(onDisk.Load());
  const auto kept = windowplacement::Decode(
      onDisk.Value(windowplacement::SettingKey(QStringLiteral("PREMEETMEMBER"))));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->normal, moved);
  EXPECT_FALSE(kept->maximized);
  EXPECT_EQ(onDisk.Value(elsewhere), "10,10,300,200,0");
}

TEST(WindowPlacement, SplittersAndTheMaximisedStateComeBack) {
  CSettings settings;
  QWidget window;
  auto* splitter = new QSplitter(&window);
  splitter->addWidget(new QWidget);
  splitter->addWidget(new QWidget);
  splitter->resize(400, 200);
  splitter->setSizes({100, 300});
  const QList<int> sizes = splitter->sizes();
  const QRect area = FreeArea();
  window.setGeometry(area.x() + 10, area.y() + 10, 400, 200);
  window.show();
  windowplacement::Remember(settings, window, QStringLiteral("T"));
  splitter->setSizes({300, 100});
  ASSERT_TRUE(windowplacement::Restore(settings, window, QStringLiteral("T")));
  EXPECT_EQ(splitter->sizes(), sizes);

  window.showMaximized();
  windowplacement::Remember(settings, window, QStringLiteral("T"));
  const auto kept =
      windowplacement::Decode(settings.Value(windowplacement::SettingKey(QStringLiteral("T"))));
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(kept->maximized);
  window.showNormal();
  window.hide();
  ASSERT_TRUE(windowplacement::Restore(settings, window, QStringLiteral("T")));
  EXPECT_TRUE(window.isMaximized());
}

}  // namespace
