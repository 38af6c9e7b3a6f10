// With ZEL_SHOT_DIR set: the guide, the Operator menu and the windows with plain words, at the
// suite's monitor size (ZEL_TEST_SCREENS, 1920x1080 unless set), in English and Chinese.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include "ShellHarness.h"
#include "app/CHelpWindow.h"
#include "program/WorkWindows.h"

TEST(KeysScreenshots, GuideMenuAndPlainWordsInBothLanguages) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  const QSize screen = QGuiApplication::primaryScreen()->size();
  const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    ShellHarness h;
    RegisterWorkWindows();
    h.script = {ShellHarness::Confirm};
    ASSERT_TRUE(h.Start());
    MainFrame& f = *h.frame;
    auto shot = [&](QWidget* w, const char* name) {
      Drain();
      w->grab().save(QDir(dir).filePath(
          QStringLiteral("keys_%1_%2_%3.png").arg(QString::fromLatin1(name), size, lang)));
    };
    // The main window with its Operator menu drawn where it opens.
    QMenu* menu = f.ShowOperatorMenu();
    ASSERT_NE(menu, nullptr);
    Drain();
    QImage main = f.grab().toImage();
    {
      QPainter p(&main);
      p.drawPixmap(f.mapFromGlobal(menu->pos()), menu->grab());
    }
    main.save(QDir(dir).filePath(QStringLiteral("keys_menu_%1_%2.png").arg(size, lang)));
    menu->close();
    f.ShowHelp(QStringLiteral("keys"));
    shot(f.HelpWindow(), "guide_keys");
    f.ShowHelp(QStringLiteral("main"));
    shot(f.HelpWindow(), "guide_main");
    f.HelpWindow()->hide();
    ASSERT_TRUE(f.OpenWorkWindow(WorkSlot::ConfigAddr));
    shot(f.WorkWindow(WorkSlot::ConfigAddr), "configaddr");
    ASSERT_TRUE(f.OpenWorkWindow(WorkSlot::SystemSetting));
    shot(f.WorkWindow(WorkSlot::SystemSetting), "systemsetting");
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
}
