// The hall view page in Debian's Chromium, headless: it loads from the program, authenticates
// with the read-only token and draws the live hall. The page fills itself after its load event
// (over the WebSocket), so the test reads the page through Chromium's DevTools protocol once the
// page says it is ready, rather than at the load event (--dump-dom) or after a guessed delay.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <unistd.h>

#include "ApiFixture.h"
#include "HeadlessChromium.h"
#include "QtTestEnv.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "signvote/CVoteControl.h"

namespace {

// The same constant the launcher starts, so a test skips exactly when the browser it would run is
// missing.
const char* const kChromium = HeadlessChromium::kPath;

// The hall view page loaded in a fresh browser.
class HeadlessPage : public HeadlessChromium {
 public:
  // Navigation is tried only on a live connection. Its result is dropped: a browser that did not
  // come up shows in Connected(), and a page that did not load shows when the following WaitUntil
  // runs out of time.
  explicit HeadlessPage(const QString& url, const QStringList& extra = {})
      : HeadlessChromium(extra) {
    if (Connected()) Navigate(url);
  }
  // Serialises the live DOM, including what scripts added after loading. The browser writes
  // attributes in double quotes, which is why the tests can search for plain byte strings.
  QByteArray Dom() {
    return Evaluate(QStringLiteral("document.documentElement.outerHTML")).toUtf8();
  }
};

// Without ZEL_SHOT_DIR the pictures go to the caller's temporary directory and vanish with it, so
// the caller keeps that object alive until its last save.
QString ShotDir(QTemporaryDir& fallback) {
  const QString dir = qEnvironmentVariableIsSet("ZEL_SHOT_DIR")
                          ? qEnvironmentVariable("ZEL_SHOT_DIR")
                          : fallback.path();
  QDir().mkpath(dir);
  return dir;
}

}  // namespace

TEST_F(ApiTest, HallPageShowsTheSeatsAndTheSpeakerInChromium) {
  if (!QFileInfo::exists(QString::fromLatin1(kChromium))) GTEST_SKIP() << "no Chromium";
  ASSERT_TRUE(Start());
  auto operatorClient = Client(kFullToken);
  OneMicrophoneOpen(*operatorClient, 12);
  ASSERT_TRUE(frame->Emulator()->Request(7));
  // The seat's state changes while the event loop runs, so this waits for it, checking for a null
  // seat first. Loading the page only afterwards means its first drawing already has 7 as
  // requesting.
  ASSERT_TRUE(WaitFor(
      [this] { return frame->Meet()->SeatOf(7) && frame->Meet()->SeatOf(7)->GetState() == 3; }));
  const int seats = int(frame->Meet()->Seats().size());
  ASSERT_GT(seats, 12);

  // The port is whatever the running server got. The token stands behind '#', in the fragment,
  // which a browser keeps to itself when it requests the page.
  HeadlessPage page(
      QStringLiteral("http://127.0.0.1:%1/#token=%2").arg(server->Port()).arg(kReadToken));
  ASSERT_TRUE(page.Connected());
  // Until the attribute exists the expression gives null, which Evaluate turns into empty text, so
  // the polling simply goes on.
  ASSERT_TRUE(page.WaitUntil(QStringLiteral("document.body.getAttribute('data-ready')"),
                             QStringLiteral("1")));
  // One snapshot serves all the checks below, so the counts and the seat states belong to the same
  // moment.
  QByteArray dom = page.Dom();
  EXPECT_TRUE(dom.contains(QStringLiteral("<span id=\"seat-count\">%1</span>").arg(seats).toUtf8()))
      << dom.left(3000).constData();
  EXPECT_TRUE(dom.contains("data-address=\"12\" data-state=\"speaking\""));
  EXPECT_TRUE(dom.contains("data-address=\"7\" data-state=\"requesting\""));
  // Exactly one: a second seat left marked as speaking would pass the check for 12 above but fail
  // here.
  EXPECT_EQ(dom.count("data-state=\"speaking\""), 1);
  EXPECT_TRUE(dom.contains("<span id=\"speaking-count\" class=\"count speak\">1</span>"));

  // The picture, saved where screenshots go and looked at: the speaking seat's red body is there.
  QTemporaryDir tmp;
  const QImage shot = page.Screenshot();
  ASSERT_FALSE(shot.isNull());
  shot.save(QDir(ShotDir(tmp)).filePath(QStringLiteral("api-hall-page.png")));
  int red = 0;
  // Every second pixel in both directions samples a quarter of the picture, so more than 50 hits
  // stand for roughly 200 red pixels.
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2) {
      const QColor c = shot.pixelColor(x, y);
      // Strong red with little green and blue: (220, 40, 40) counts, an orange such as (230, 120,
      // 40) does not. The comparison adds 0 or 1.
      red += c.red() > 190 && c.green() < 90 && c.blue() < 90;
    }
  EXPECT_GT(red, 50);

  // The page follows live: the emulator closes 12, and the queued 7 takes the microphone.
  ASSERT_TRUE(frame->Emulator()->PressMicKey(12));
  // No reload here: WaitUntil keeps the event loop turning, so the server in this thread can push
  // the change and the page can redraw.
  EXPECT_TRUE(page.WaitUntil(
      QStringLiteral("document.querySelector('[data-address=\"7\"]').getAttribute('data-state')"),
      QStringLiteral("speaking")));
  // Read once without waiting, so the page must already show 12 as closed when 7 is speaking.
  EXPECT_EQ(page.Evaluate(QStringLiteral(
                "document.querySelector('[data-address=\"12\"]').getAttribute('data-state')")),
            QStringLiteral("normal"));

  // A running vote's counts follow too.
  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.SetUtf8("V-PAGE");
  vote->name.SetUtf8("Budget 2027");
  vote->seatSource.SetUtf8("M2026-01");
  vote->voterTotal = 40;
  vote->state = kAgendaNotStarted;
  // The record is stored before the list is filled, and both happen before vote.start names it by
  // its sn.
  ASSERT_TRUE(frame->Database().Votes().Save(*vote));
  frame->Vote()->FillList();
  // The operator's client starts the vote with the full token and an explicit confirm; the page
  // itself holds only the read token.
  const QJsonObject started = operatorClient->Call(
      QStringLiteral("vote.start"),
      {{QStringLiteral("item"), QStringLiteral("V-PAGE")}, {QStringLiteral("confirm"), true}});
  ASSERT_TRUE(started.contains(QStringLiteral("result")))
      << QJsonDocument(started).toJson().constData();
  // Units 1, 2 and 3 each agree once, which gives the 3 awaited in count-done.
  for (int a = 1; a <= 3; ++a) ASSERT_TRUE(frame->Emulator()->Vote(a, kEmuAgree));
  EXPECT_TRUE(page.WaitUntil(QStringLiteral("document.getElementById('count-done').textContent"),
                             QStringLiteral("3")));
  EXPECT_EQ(page.Evaluate(QStringLiteral("document.getElementById('activity-name').textContent")),
            QStringLiteral("Vote: Budget 2027"));
  const QImage voting = page.Screenshot();
  ASSERT_FALSE(voting.isNull());
  voting.save(QDir(ShotDir(tmp)).filePath(QStringLiteral("api-hall-page-vote.png")));
}

TEST_F(ApiTest, HallPageRefusesAWrongTokenAndServesNothingElse) {
  if (!QFileInfo::exists(QString::fromLatin1(kChromium))) GTEST_SKIP() << "no Chromium";
  ASSERT_TRUE(Start(false));
  HeadlessPage page(QStringLiteral("http://127.0.0.1:%1/#token=wrong").arg(server->Port()));
  ASSERT_TRUE(page.Connected());
  // Waiting for the refusal text matters for the next check too: before it appears, a missing
  // data-ready could just mean that the page is still loading.
  EXPECT_TRUE(page.WaitUntil(
      QStringLiteral("String(document.getElementById('link').textContent.includes('wrong token'))"),
      QStringLiteral("true")));
  EXPECT_FALSE(page.Dom().contains("data-ready"));
  // The token is never sent to the server as part of a request.
  EXPECT_EQ(page.Evaluate(QStringLiteral("location.search")), QString());
}

TEST_F(ApiTest, HallPageSpeaksTheTabletsChinese) {
  if (!QFileInfo::exists(QString::fromLatin1(kChromium))) GTEST_SKIP() << "no Chromium";
  ASSERT_TRUE(Start());
  auto operatorClient = Client(kFullToken);
  OneMicrophoneOpen(*operatorClient, 12);
  // The language switches go in at launch, so the page sees Chinese from its first load.
  HeadlessPage page(
      QStringLiteral("http://127.0.0.1:%1/#token=%2").arg(server->Port()).arg(kReadToken),
      {QStringLiteral("--lang=zh-CN"), QStringLiteral("--accept-lang=zh-CN")});
  ASSERT_TRUE(page.Connected());
  ASSERT_TRUE(page.WaitUntil(QStringLiteral("document.body.getAttribute('data-ready')"),
                             QStringLiteral("1")));
  EXPECT_EQ(
      page.Evaluate(QStringLiteral("document.querySelector('#speaking-title span').textContent")),
      QString::fromUtf8("正在发言"));
  EXPECT_EQ(page.Evaluate(QStringLiteral("document.title")), QString::fromUtf8("会场视图"));
  QTemporaryDir tmp;
  const QImage shot = page.Screenshot();
  ASSERT_FALSE(shot.isNull());
  shot.save(QDir(ShotDir(tmp)).filePath(QStringLiteral("api-hall-page-zh.png")));
}

TEST_F(ApiTest, HallPageOnAPhoneShowsTheMapAtItsWidthAndTheListsBelow) {
  if (!QFileInfo::exists(QString::fromLatin1(kChromium))) GTEST_SKIP() << "no Chromium";
  ASSERT_TRUE(Start());
  auto operatorClient = Client(kFullToken);
  OneMicrophoneOpen(*operatorClient, 12);
  HeadlessPage page(
      QStringLiteral("http://127.0.0.1:%1/#token=%2").arg(server->Port()).arg(kReadToken));
  ASSERT_TRUE(page.Connected());
  // The page was already told to load at desktop size. Command waits for the answer, so the
  // override is in place before anything is measured. With scale factor 1, a CSS pixel is one
  // screenshot pixel.
  page.Command(QStringLiteral("Emulation.setDeviceMetricsOverride"),
               {{QStringLiteral("width"), 390},
                {QStringLiteral("height"), 844},
                {QStringLiteral("deviceScaleFactor"), 1},
                {QStringLiteral("mobile"), true}});
  ASSERT_TRUE(page.WaitUntil(QStringLiteral("document.body.getAttribute('data-ready')"),
                             QStringLiteral("1")));
  // Once it collapsed into a strip 45 px high: now the hall's proportions at the page's width.
  const auto box = [&page](const char* selector) {
    const QStringList v =
        page.Evaluate(QStringLiteral("(() => { const r = document.querySelector('%1')"
                                     ".getBoundingClientRect(); return [r.left, r.top, r.width, "
                                     "r.height].map(Math.round).join(','); })()")
                          .arg(QLatin1String(selector)))
            .split(QLatin1Char(','));
    return v.size() == 4 ? QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()) : QRect();
  };
  const QRect map = box("#map");
  // An SVG viewBox reads "min-x min-y width height", so parts 2 and 3 are the hall's size.
  const QStringList viewBox =
      page.Evaluate(QStringLiteral("document.getElementById('map').getAttribute('viewBox')"))
          .split(QLatin1Char(' '));
  ASSERT_EQ(viewBox.size(), 4);
  const double hallW = viewBox[2].toDouble(), hallH = viewBox[3].toDouble();
  EXPECT_GT(map.width(), 330) << "the map takes the page's width";
  // For a viewBox of 1600 by 1000 and a map 370 wide, 370 * 1000 / 1600 = 231.25 is expected. The
  // 3 pixels of slack cover the rounding of both sides.
  EXPECT_NEAR(map.height(), map.width() * hallH / hallW, 3.0);
  const QRect speaking = box("#speaking-title"), requesting = box("#requesting-title");
  // QRect::bottom() is top + height - 1: a map at 60 with height 231 ends at 290, and the title
  // may start there or lower.
  EXPECT_GE(speaking.top(), map.bottom()) << "the speaking list below the map";
  EXPECT_GT(requesting.top(), speaking.top());
  EXPECT_LE(speaking.right(), 390) << "nothing wider than the phone";
  QTemporaryDir tmp;
  const QImage shot = page.Screenshot();
  ASSERT_FALSE(shot.isNull());
  shot.save(QDir(ShotDir(tmp)).filePath(QStringLiteral("api-hall-page-phone.png")));
}
