// The projection's "Speaker" page: who speaks, for how long and the limit's countdown; and its
// screenshots on the projector and the monitor when ZEL_SHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

#include "QtTestEnv.h"
#include "app/CControlFactory.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CToolkit.h"

namespace {

// Gives each test a projection window of its own, created and drained before the body runs and
// destroyed after it. The helpers read the window's controls by name, so the tests check what is
// shown rather than the card passed in.
class SpeakerPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDisplayControls(CControlFactory::Instance());
    dlg = new CSubScreenDlg;
    // After a fatal failure here gtest leaves out the test body but still runs TearDown, which
    // uses dlg; that is why dlg is assigned first.
    ASSERT_TRUE(dlg->Create(nullptr, QStringLiteral("SUBSCREEN"), WindowKind::Frame));
    Drain();
  }
  void TearDown() override {
    dlg->Destroy();
    delete dlg;
  }
  // The name must belong to an existing control, as the result of the lookup is used at once.
  QString Label(const char* name) const {
    return dlg->FindControl(QString::fromLatin1(name))->GetText();
  }
  QColor TimeColour() const {
    return dlg->FindControl(QStringLiteral("subscr_lab_spk_time"))->GetTextColor();
  }
  // Both times are in milliseconds, and a limit of 0 means none. nobody has to be cleared, since a
  // default card stands for nobody speaking.
  static SpeakerCard Card(int64_t elapsed, int64_t limit) {
    SpeakerCard c;
    c.nobody = false;
    c.name = QStringLiteral("Zhang Min");
    c.seat = QStringLiteral("12");
    c.elapsedMs = elapsed;
    c.limitMs = limit;
    return c;
  }
  CSubScreenDlg* dlg = nullptr;
};

TEST_F(SpeakerPageTest, NameTimeAndCountdownWithItsColours) {
  // 75,000 ms are 75 seconds, shown as 1:15. The last argument, true, also brings the speaker page
  // to the front.
  dlg->ProjectSpeaker(Card(75'000, 0), true);
  EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageSpeaker);
  EXPECT_EQ(Label("subscr_lab_spk_name"), QStringLiteral("Zhang Min"));
  EXPECT_EQ(Label("subscr_lab_spk_seat"), QStringLiteral("Seat 12"));
  EXPECT_EQ(Label("subscr_lab_spk_time"), QStringLiteral("1:15"));
  EXPECT_EQ(Label("subscr_lab_spk_left"), QString());  // no limit, no countdown
  const QColor white(Qt::white);
  EXPECT_EQ(TimeColour(), white);

  // With a limit of 120,000 ms, the time left is rounded up to whole seconds: 90,500 leaves 29.5 s
  // and reads 0:30, and 119,001 leaves 0.999 s and reads 0:01. Reaching the limit exactly already
  // counts as over, with 0:00.
  struct Case {
    int64_t elapsed;
    const char* left;
    bool warn, over;
  } cases[] = {{60'000, "1:00 left", false, false},
               {90'500, "0:30 left", true, false},
               {119'001, "0:01 left", true, false},
               {120'000, "0:00 over the limit", false, true},
               {135'000, "0:15 over the limit", false, true}};
  for (const Case& k : cases) {
    dlg->ProjectSpeaker(Card(k.elapsed, 120'000), false);
    EXPECT_EQ(Label("subscr_lab_spk_left"), QString::fromLatin1(k.left)) << k.elapsed;
    const QColor c = TimeColour();
    // No exact shade is fixed: plain time must be white, a warning must be neither white nor the
    // red of the next check, and only time past the limit may be that red.
    EXPECT_EQ(c == white, !k.warn && !k.over) << k.elapsed;
    EXPECT_EQ(c.red() > 200 && c.green() < 120, k.over) << k.elapsed;  // red past the limit
  }

  // Updates leave the page alone; nobody speaking says so.
  dlg->ProjectItem(*NewRecord<_tagProjAgendar>(), {}, "{\\rtf1 x}");
  // Passing false while the rich text page is in front must not bring the speaker page back.
  dlg->ProjectSpeaker(Card(1'000, 0), false);
  EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageRich);
  // A default card replaces the earlier name and empties the time, so nothing of the last speaker
  // remains.
  dlg->ProjectSpeaker(SpeakerCard{}, true);
  EXPECT_EQ(Label("subscr_lab_spk_name"), QStringLiteral("Nobody is speaking"));
  EXPECT_EQ(Label("subscr_lab_spk_time"), QString());
}

TEST(SpeakerPageScreens, BothMonitorsInBothLanguages) {
  const QString dir = ShotDir();
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  RegisterDisplayControls(CControlFactory::Instance());
  // A stand-in portrait, as the member window stores it.
  QPixmap portrait(480, 600);
  {
    // The braces end the painter's life before the pixmap is handed to the cache.
    QPainter p(&portrait);
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0, QColor(0x5A, 0x6B, 0x8C));
    g.setColorAt(1, QColor(0x2A, 0x37, 0x56));
    p.fillRect(portrait.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xD8, 0xDE, 0xE9));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(240, 220), 110, 130);
    // Reaches down to y = 780 on a picture 600 high, so only the upper part of the ellipse is
    // visible, as shoulders below the head.
    p.drawEllipse(QRect(60, 380, 360, 400));
  }
  // The cards refer to the portrait by this key, so it has to be in the cache before the first one
  // is projected.
  CPictureCache::Instance().Insert(QStringLiteral("MemberImageShot"), portrait);
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    CToolkit::SetLanguage(lang);
    auto* dlg = new CSubScreenDlg;
    ASSERT_TRUE(dlg->Create(nullptr, QStringLiteral("SUBSCREEN"), WindowKind::Frame));
    Drain();
    SpeakerCard card;
    card.nobody = false;
    card.name = lang == QLatin1String("zh") ? QStringLiteral("张敏") : QStringLiteral("Zhang Min");
    card.seat = QStringLiteral("12");
    card.photo = QStringLiteral("MemberImageShot");
    for (int monitor : {1, 0}) {
      dlg->PlaceOnMonitor(monitor);
      Drain();
      const QString size = monitor == 1 ? QStringLiteral("720") : QStringLiteral("1080");
      // Projects the card and brings its page to the front, then drains so that the grab shows it.
      auto save = [&](const QString& what, const SpeakerCard& c) {
        dlg->ProjectSpeaker(c, true);
        Drain();
        dlg->grab().save(QDir(dir).filePath(
            QStringLiteral("projection_speaker_%1_%2_%3.png").arg(what, size, lang)));
      };
      // Of the 120 s limit, 64 s leave 56, 101 s leave 19, which is in the warning range, and 134
      // s are 14 over.
      card.elapsedMs = 64'000;
      card.limitMs = 120'000;
      save(QStringLiteral("limit"), card);
      card.elapsedMs = 101'000;
      save(QStringLiteral("warning"), card);
      card.elapsedMs = 134'000;
      save(QStringLiteral("over"), card);
      // A copy, so that card keeps its photo and limit for the second monitor. 425 s without a
      // limit are 7:05.
      SpeakerCard plain = card;
      plain.photo.clear();
      plain.limitMs = 0;
      plain.elapsedMs = 425'000;
      save(QStringLiteral("nophoto"), plain);
      save(QStringLiteral("nobody"), SpeakerCard{});
    }
    dlg->Destroy();
    delete dlg;
  }
  CToolkit::SetLanguage(QStringLiteral("en"));
  // The cache is shared by the whole process, so the portrait is taken out again, just as the
  // language is set back.
  CPictureCache::Instance().Invalidate(QStringLiteral("MemberImageShot"));
}

}  // namespace
