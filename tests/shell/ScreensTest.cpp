// The login, logo and main windows as the operator sees them, in English and Chinese: each one
// must render with content (a skin that fails to lay out renders blank). With ZEL_SHOT_DIR set
// the pictures are written there as PNG files.
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

#include "ShellHarness.h"
#include "toolkit/CControlUI.h"

namespace {

int DistinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

void Keep(const QImage& image, const QString& name) {
  const QString dir = qEnvironmentVariable("ZEL_SHOT_DIR");
  if (!dir.isEmpty()) image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

TEST(Screens, LoginLogoAndMainWindowRenderInBothLanguages) {
  const QString before = CToolkit::Language();
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    SCOPED_TRACE(lang.toStdString());
    CToolkit::SetLanguage(lang);
    ShellHarness h;
    h.unit.Core().Faults().delayMs = 2;  // a logo window that stays long enough to be seen
    h.unit.Core().PressMicKey(3);
    QImage login, logo;
    h.script = {[&login](CLoginDlg& d) {
      auto* user = d.FindControl(QStringLiteral("LoginUserName"));
      if (user) user->SetText(QStringLiteral("operator"));
      login = d.grab().toImage();
      d.Confirm();
    }};
    h.frame->SetLogoObserver([&logo](CLogoDlg& d) {
      QTimer::singleShot(400, &d, [&logo, &d] { logo = d.grab().toImage(); });
    });
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.MainShown());
    h.frame->showNormal();
    h.frame->resize(1280, 800);
    Drain();
    const QImage main = h.frame->grab().toImage();

    ASSERT_FALSE(login.isNull());
    EXPECT_EQ(login.height(), CLoginDlg::kHeightWithNetwork);
    EXPECT_GT(DistinctColours(login), 20);
    ASSERT_FALSE(logo.isNull()) << "the logo window was shown";
    EXPECT_GT(DistinctColours(logo), 20);
    EXPECT_GT(DistinctColours(main), 20);
    Keep(login, QStringLiteral("login-") + lang);
    Keep(logo, QStringLiteral("logo-") + lang);
    Keep(main, QStringLiteral("main-") + lang);
  }
  CToolkit::SetLanguage(before);
}

}  // namespace
