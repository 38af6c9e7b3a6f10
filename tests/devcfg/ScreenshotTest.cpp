// Renders both windows, filled from the emulator, to PNG files in English and Chinese when
// ZEL_SHOT_DIR names a folder (skipped otherwise).
#include <QDir>

#include "DevcfgFixture.h"
#include "QtTestEnv.h"
#include "devcfg/CConfigAddr.h"
#include "devcfg/CSystemSetting.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CToolkit.h"

// Each language builds its own emulated unit and frame after the language is set, so no window
// carries text over from the previous pass.
TEST(DevcfgScreenshots, BothWindowsInBothLanguages) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  CToolkit::LoadTheme();
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    EmuConfig config;
    config.delegates = 24;
    config.chairmen = 2;
    DevcfgFrame frame(config);
    ASSERT_TRUE(frame.Connect());
    {
      auto w = frame.Open<CSystemSetting>(1320, 820);
      // With 24 delegates, entry 3 is one single unit, so the controls that need a single unit
      // show as enabled.
      w->FindControl<CComboUI>(QStringLiteral("syt_cob_unit_sel"))->SelectItem(3);
      Drain();
      w->grab().save(QDir(dir).filePath(QStringLiteral("systemsetting_%1.png").arg(lang)));
      w->resize(1920, 1040);
      Drain();
      w->grab().save(QDir(dir).filePath(QStringLiteral("systemsetting_1920_%1.png").arg(lang)));
    }
    {
      CConfigAddr::SetPacing(20, 5);
      frame.Par().center.bytes[7 + 3] |= 0x10;  // a VIP seat
      auto w = frame.Open<CConfigAddr>(1180, 760);
      w->grab().save(QDir(dir).filePath(QStringLiteral("configaddr_%1.png").arg(lang)));
      ASSERT_TRUE(w->Start(false));
      for (int i = 0; i < 3; ++i) frame.unit.Core().AddressPress(false);
      frame.unit.Core().AddressPress(true);
      // 24 delegates and 2 chairmen are listed already, and four presses add one row each: 26 + 4
      // = 30.
      ASSERT_TRUE(WaitFor([&] { return w->UnitList()->GetCount() == 30; }));
      Drain();
      w->grab().save(QDir(dir).filePath(QStringLiteral("configaddr_running_%1.png").arg(lang)));
      w->End();
      // The pacing is static and outlives the window, so the short times would otherwise carry
      // over into later tests.
      CConfigAddr::SetPacing(500, 100);
    }
  }
  // The toolkit's language is shared by the whole process, so later tests get English again.
  CToolkit::SetLanguage(QStringLiteral("en"));
}
