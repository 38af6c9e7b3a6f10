// The chairman's console in Debian's Chromium, headless, against the emulator: the floor to the
// next request, a microphone opened and closed by a finger on its seat, a vote from its start to
// its verdict, at a tablet's and a phone's size and in both languages; the lost link, the themes
// and the keyboard.
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "ApiFixture.h"
#include "HeadlessChromium.h"
#include "QtTestEnv.h"
#include "comm/CLinkHealth.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "session/CLiveSession.h"
#include "session/CSpeakingClock.h"
#include "signvote/CVoteControl.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

// These tests load the chairman's page in a real browser and check each step from two sides: the
// page's DOM, read through JavaScript expressions, and the emulator or the program's session
// behind it. The page logs in by the token in its address and sets data-ready on its body; the
// tests wait for that before they touch anything. Taps and keys go in through the browser, and
// their effects are awaited because they travel from page to server to emulator and back. Without
// a Chromium the tests skip. Screenshots are saved along the way for people to look at and decide
// nothing.
QString ShotDir(QTemporaryDir& fallback) {
  // With the variable set the pictures outlive the run. Otherwise they go into the caller's
  // temporary directory, which is removed with its object, so that object has to live until the
  // last picture is saved.
  const QString dir = qEnvironmentVariableIsSet("ZEL_SHOT_DIR")
                          ? qEnvironmentVariable("ZEL_SHOT_DIR")
                          : fallback.path();
  QDir().mkpath(dir);
  return dir;
}

// The emulator's lists are plain vectors of unit numbers, and this looks at what the central unit
// would hold, whatever the page shows.
bool InList(const std::vector<uint16_t>& list, int address) {
  return std::find(list.begin(), list.end(), address) != list.end();
}

QString Js(const char* expression) { return QString::fromUtf8(expression); }
// The seat has to be on the map: for an unknown address querySelector gives null and the
// expression throws instead of returning a state.
QString MapSeatState(int address) {
  return QStringLiteral(
             "document.querySelector('#map [data-address=\"%1\"]').getAttribute('data-state')")
      .arg(address);
}

// One run of the parameterised test. The name also becomes part of the test's name and of its
// screenshots' file names.
struct Screen {
  const char* name;
  int width, height;
  bool phone;
  const char* language;  // Accept-Language
  const char* lang;      // what the page speaks
};
// GoogleTest finds this by its name and argument types and then prints "tablet-en" in its messages
// instead of the struct's raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

}  // namespace

// Only the run through floor and vote is repeated for each screen. The other tests below use
// ApiTest directly, with one size each.
class ChairPageTest : public ApiTest, public ::testing::WithParamInterface<Screen> {
 protected:
  // A resolution of three voters, passed with at least half of them for it.
  void SaveVote() {
    auto vote = NewRecord<_tagVoteAgendar>();
    vote->sn.SetUtf8("V-CHAIR");
    vote->name.SetUtf8("Budget 2027");
    vote->seatSource.SetUtf8(samplehall::kMeetingSerial);
    vote->voteType = kVoteResolution;
    // Three voters keep the arithmetic plain: two for and one against give 66.67 %, above the
    // threshold of 50.
    vote->voterTotal = 3;
    vote->liveCounts = 1;
    vote->passThreshold = 50.0;
    vote->passRule = 1;
    vote->state = kAgendaNotStarted;
    ASSERT_TRUE(frame->Database().Votes().Save(*vote));
  }

  // A browser that did not start comes back as it is, without a page loaded, so the caller must
  // check Connected() before using it.
  std::unique_ptr<HeadlessChromium> Open(const Screen& s) {
    auto page = std::make_unique<HeadlessChromium>();
    if (!page->Connected()) return page;
    // Size and language are set before the page loads, so the very first request already carries
    // the language and the first layout has the right width.
    page->SetSize(s.width, s.height, s.phone);
    page->SetLanguage(QString::fromLatin1(s.language));
    // The token stands after the #, in the part of an address that a browser keeps to itself and
    // does not send with the request.
    page->Navigate(
        QStringLiteral("http://127.0.0.1:%1/chair#token=%2").arg(server->Port()).arg(kChairToken));
    return page;
  }
};

TEST_P(ChairPageTest, GivesTheFloorSwitchesAMicrophoneAndRunsAVoteToItsVerdict) {
  if (!HeadlessChromium::Available()) GTEST_SKIP() << "no Chromium at " << HeadlessChromium::kPath;
  const Screen s = GetParam();
  ASSERT_TRUE(Start());
  SaveVote();
  // A second client with the full token sets the queue, because the page's chair token is not
  // allowed to call discussion.set.
  auto op = Client(kFullToken);
  // Requests wait for the chairman (queue type 1).
  ASSERT_TRUE(op->Call(QStringLiteral("discussion.set"), {{QStringLiteral("queueType"), 1}})
                  .contains(QStringLiteral("result")));
  // Both requests are made before the page opens, so it has to show them from the state it reads
  // at the start and not from an event.
  ASSERT_TRUE(frame->Emulator()->Request(7));
  ASSERT_TRUE(frame->Emulator()->Request(9));

  auto page = Open(s);
  ASSERT_TRUE(page->Connected()) << page->Problem().toStdString();
  ASSERT_TRUE(page->WaitUntil(Js("document.body.getAttribute('data-ready')"), QStringLiteral("1")));
  // The page must declare its language in full, zh-CN, where the table has the short form.
  EXPECT_EQ(page->Evaluate(Js("document.documentElement.lang")),
            QString::fromLatin1(s.lang) == QLatin1String("zh") ? QStringLiteral("zh-CN")
                                                               : QStringLiteral("en"));
  ASSERT_TRUE(
      page->WaitUntil(Js("String(document.querySelectorAll('#requesting li[data-unit]').length)"),
                      QStringLiteral("2")));
  // Nothing wider than the screen.
  EXPECT_EQ(page->Evaluate(Js("String(document.documentElement.scrollWidth <= innerWidth)")),
            QStringLiteral("true"));

  // The floor: the first request speaks, its time counts, the second waits on.
  ASSERT_TRUE(page->TapOn(QStringLiteral("#grant")));
  // The emulator is asked first, then the page: the microphone has to be really open, not just
  // drawn as open.
  EXPECT_TRUE(WaitFor([this] { return InList(frame->Emulator()->ListA(), 7); }));
  EXPECT_TRUE(
      page->WaitUntil(Js("String(!!document.querySelector('#speaking li[data-unit=\"7\"]'))"),
                      QStringLiteral("true")));
  EXPECT_EQ(page->Evaluate(Js("document.getElementById('outcome').getAttribute('data-kind')")),
            QStringLiteral("ok"));
  // The time is matched as minutes, a colon and two digits, since its value depends on how fast
  // the test runs.
  EXPECT_TRUE(page->WaitUntil(Js("String(/^\\d+:\\d\\d/.test(document.querySelector('#speaking "
                                 "li[data-unit=\"7\"] .time').textContent))"),
                              QStringLiteral("true")));
  // Unit 7 has moved from one list to the other, and unit 9 alone is left waiting.
  EXPECT_TRUE(
      page->WaitUntil(Js("String(document.querySelectorAll('#requesting li[data-unit]').length)"),
                      QStringLiteral("1")));

  // A finger on seat 12 opens its microphone, a second one closes it.
  ASSERT_TRUE(page->TapOn(QStringLiteral("#map [data-address=\"12\"] .body")));
  // The seat opens at once although requests have to wait: the chairman's finger is an order, not
  // a request.
  EXPECT_TRUE(WaitFor([this] { return InList(frame->Emulator()->ListA(), 12); }));
  EXPECT_TRUE(page->WaitUntil(MapSeatState(12), QStringLiteral("speaking")));
  ASSERT_TRUE(page->TapOn(QStringLiteral("#map [data-address=\"12\"] .body")));
  EXPECT_TRUE(WaitFor([this] { return !InList(frame->Emulator()->ListA(), 12); }));
  // The map must follow the closing too, back to the state of a seat that neither speaks nor asks.
  EXPECT_TRUE(page->WaitUntil(MapSeatState(12), QStringLiteral("normal")));

  QTemporaryDir tmp;
  const QString dir = ShotDir(tmp);
  const QString stem = QStringLiteral("api-chair-%1").arg(QLatin1String(s.name));
  page->Screenshot().save(QDir(dir).filePath(stem + QStringLiteral("-floor.png")));

  // A vote of the meeting's agenda, started after the question, counted live, ended, judged.
  // The item is chosen among the agenda's (the sample hall has its own too).
  ASSERT_TRUE(page->WaitUntil(Js("String(!![...document.getElementById('vote-items').options].find("
                                 "o => o.value === 'V-CHAIR'))"),
                              QStringLiteral("true")));
  // Setting a select's value from a script raises no event in a browser, so the change event is
  // sent by hand for the page to notice the choice.
  page->Evaluate(
      Js("(() => { const s = document.getElementById('vote-items'); s.value = 'V-CHAIR';"
         " s.dispatchEvent(new Event('change')); })()"));
  ASSERT_TRUE(page->TapOn(QStringLiteral("#vote-start")));
  // The question is a dialog in the page, and its button can be tapped only once the dialog is
  // open.
  ASSERT_TRUE(page->WaitUntil(Js("String(document.getElementById('confirm').open)"),
                              QStringLiteral("true")));
  EXPECT_EQ(frame->Emulator()->WorkMode(), 0);  // nothing before the answer
  ASSERT_TRUE(page->TapOn(QStringLiteral("#confirm-yes")));
  ASSERT_TRUE(WaitFor([this] { return frame->Emulator()->WorkMode() == 4; }));
  // All three voters answer, so the page's count must reach 3 while the vote is still running.
  ASSERT_TRUE(frame->Emulator()->Vote(1, kEmuAgree));
  ASSERT_TRUE(frame->Emulator()->Vote(2, kEmuAgree));
  ASSERT_TRUE(frame->Emulator()->Vote(3, kEmuOppose));
  EXPECT_TRUE(page->WaitUntil(Js("document.getElementById('count-done').textContent"),
                              QStringLiteral("3")));
  page->Screenshot().save(QDir(dir).filePath(stem + QStringLiteral("-vote.png")));
  // The button for ending the vote is hidden at other times, and a tap on a hidden element would
  // hit nothing.
  ASSERT_TRUE(page->WaitUntil(Js("String(!document.getElementById('run-end').hidden)"),
                              QStringLiteral("true")));
  ASSERT_TRUE(page->TapOn(QStringLiteral("#run-end")));
  // Ending a vote asks as well, through the same dialog as starting it.
  ASSERT_TRUE(page->WaitUntil(Js("String(document.getElementById('confirm').open)"),
                              QStringLiteral("true")));
  ASSERT_TRUE(page->TapOn(QStringLiteral("#confirm-yes")));
  ASSERT_TRUE(WaitFor([this] { return frame->Emulator()->WorkMode() == 0; }));
  // The emulator has left the vote by now; this checks that the program has also recorded the item
  // as finished.
  EXPECT_EQ(frame->Session()->Vote().Item().state, kAgendaFinished);
  // 2 of 3 for: 66.67 %, at least 50 %: passed.
  EXPECT_TRUE(page->WaitUntil(Js("document.getElementById('verdict').getAttribute('data-passed')"),
                              QStringLiteral("1")));
  const QString verdict = page->Evaluate(Js("document.getElementById('verdict').textContent"));
  EXPECT_TRUE(verdict.contains(QStringLiteral("66.67"))) << verdict.toStdString();
  // The verdict is read in the page's language. The Chinese word is a UTF-8 literal, hence
  // fromUtf8 and not fromLatin1.
  EXPECT_TRUE(verdict.contains(
      QString::fromUtf8(QLatin1String(s.lang) == QLatin1String("zh") ? "通过" : "Passed")))
      << verdict.toStdString();
  page->Screenshot().save(QDir(dir).filePath(stem + QStringLiteral("-result.png")));
}

// Two sizes times two languages. The last entry also accepts English, but at a lower weight of
// 0.5, so the page must still choose Chinese.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ChairPageTest,
    ::testing::Values(Screen{"tablet-en", 1024, 768, false, "en-GB,en;q=0.9", "en"},
                      Screen{"tablet-zh", 1024, 768, false, "zh-CN,zh;q=0.9", "zh"},
                      Screen{"phone-en", 390, 844, true, "en-US", "en"},
                      Screen{"phone-zh", 390, 844, true, "zh-CN,en;q=0.5", "zh"}),
    [](const ::testing::TestParamInfo<Screen>& p) {
      // GoogleTest allows only letters, digits and underscores in these names, so "phone-zh"
      // becomes "phone_zh".
      std::string n = p.param.name;
      std::replace(n.begin(), n.end(), '-', '_');
      return n;
    });

TEST_F(ApiTest, ChairPageShowsALostLinkAndTheProgramGoneAndWaitsMeanwhile) {
  if (!HeadlessChromium::Available()) GTEST_SKIP() << "no Chromium at " << HeadlessChromium::kPath;
  ASSERT_TRUE(Start());
  HeadlessChromium page;
  ASSERT_TRUE(page.Connected()) << page.Problem().toStdString();
  page.SetSize(1024, 768, false);
  page.Navigate(
      QStringLiteral("http://127.0.0.1:%1/chair#token=%2").arg(server->Port()).arg(kChairToken));
  // The banner is checked only after the page is ready, since a page that is still loading proves
  // nothing about a good link.
  ASSERT_TRUE(page.WaitUntil(Js("document.body.getAttribute('data-ready')"), QStringLiteral("1")));
  EXPECT_EQ(page.Evaluate(Js("String(document.getElementById('banner').hidden)")),
            QStringLiteral("true"));
  // The central unit's link goes: the page says so as the program does and offers no action.
  backend->SetLinkHealth(int(LinkState::Lost));
  // The loss is staged by hand in three steps: the backend's link state is set, the discussion is
  // told, and the server is asked to look again. The last one makes the news reach the page.
  frame->Session()->Discussion().LinkLost();
  server->ScheduleCheck();
  EXPECT_TRUE(page.WaitUntil(Js("document.getElementById('link').getAttribute('data-state')"),
                             QStringLiteral("lost")));
  EXPECT_EQ(page.Evaluate(Js("String(document.getElementById('banner').hidden)")),
            QStringLiteral("false"));
  // With the link lost a command could not arrive, so the button is switched off and not left to
  // fail.
  EXPECT_EQ(page.Evaluate(Js("String(document.getElementById('close-all').disabled)")),
            QStringLiteral("true"));
  EXPECT_EQ(page.Evaluate(Js("String(document.body.classList.contains('lost'))")),
            QStringLiteral("true"));
  QTemporaryDir tmp;
  page.Screenshot().save(QDir(ShotDir(tmp)).filePath(QStringLiteral("api-chair-link-lost.png")));
  // The same three steps the other way round; the button has to come back without a reload.
  backend->SetLinkHealth(int(LinkState::Connected));
  frame->Session()->Discussion().LinkRestored();
  server->ScheduleCheck();
  EXPECT_TRUE(page.WaitUntil(Js("String(document.getElementById('close-all').disabled)"),
                             QStringLiteral("false")));
  // The program itself goes (its server closes): the page says it is trying again.
  server.reset();
  // "offline" is not "lost": here the page has lost the program, while before it was the program
  // that had lost the central unit. The server object is gone from here on and must not be used
  // again.
  EXPECT_TRUE(page.WaitUntil(Js("document.getElementById('link').getAttribute('data-state')"),
                             QStringLiteral("offline")));
  EXPECT_EQ(page.Evaluate(Js("String(document.getElementById('banner').hidden)")),
            QStringLiteral("false"));
}

TEST_F(ApiTest, ChairPageFollowsTheThemesAndWorksByKeyboardWithNamedControls) {
  if (!HeadlessChromium::Available()) GTEST_SKIP() << "no Chromium at " << HeadlessChromium::kPath;
  ASSERT_TRUE(Start());
  HeadlessChromium page;
  ASSERT_TRUE(page.Connected()) << page.Problem().toStdString();
  page.SetSize(1024, 768, false);
  page.Navigate(
      QStringLiteral("http://127.0.0.1:%1/chair#token=%2").arg(server->Port()).arg(kChairToken));
  ASSERT_TRUE(page.WaitUntil(Js("document.body.getAttribute('data-ready')"), QStringLiteral("1")));
  // Every button and field has a name a screen reader can say.
  EXPECT_EQ(
      page.Evaluate(Js("[...document.querySelectorAll('button, select, input')]"
                       ".filter(e => !(e.getAttribute('aria-label') || e.textContent.trim() ||"
                       " (e.id && document.querySelector(`label[for=\"${e.id}\"]`)))).map(e => "
                       "e.id || e.outerHTML)"
                       ".join(' ')")),
      QString());
  // The map as a list: one button per unit the state reports.
  const int units =
      page.Evaluate(Js("document.querySelectorAll('#seat-list button').length + ''")).toInt();
  // The count crosses over from the browser as text, which is why '' is added to it; text that is
  // not a number would become 0 and fail here.
  EXPECT_GT(units, 12);
  EXPECT_EQ(
      page.Evaluate(Js("document.querySelectorAll('#map [data-address]').length + ''")).toInt(),
      int(frame->Meet()->Seats().size()));
  // The keyboard reaches a seat's button in the list (which then shows) and Enter opens it.
  page.Evaluate(Js("document.querySelector('#seat-list button[data-address=\"5\"]').focus()"));
  // While nothing in it has the focus the list is shrunk to 1px, out of sight but still there for
  // a screen reader. Another width means that the focus has brought it into view.
  EXPECT_NE(page.Evaluate(Js("getComputedStyle(document.getElementById('seat-list-box')).width")),
            QStringLiteral("1px"));
  page.Key(QStringLiteral("Enter"));
  EXPECT_TRUE(WaitFor([this] { return InList(frame->Emulator()->ListA(), 5); }));
  // The seat's new state updates the list, and the focus must still be on unit 5 afterwards, or a
  // keyboard user would lose the place after each key.
  EXPECT_TRUE(page.WaitUntil(Js("document.activeElement.getAttribute('data-address')"),
                             QStringLiteral("5")));

  // The program's palettes by the browser's preference.
  struct Theme {
    // The media features are what the browser is told to report. The window colour is the page
    // background expected for them, or null where none is expected.
    const char* name;
    std::map<QString, QString> media;
    const char* window;
  };
  // "contrast" also asks for the light scheme, and black must still win: the wish for contrast
  // goes before the scheme. "forced" has no colour because the browser then puts in its own
  // palette.
  const Theme themes[] = {
      {"light",
       {{QStringLiteral("prefers-color-scheme"), QStringLiteral("light")}},
       "rgb(244, 246, 249)"},
      {"dark",
       {{QStringLiteral("prefers-color-scheme"), QStringLiteral("dark")}},
       "rgb(18, 22, 30)"},
      {"contrast",
       {{QStringLiteral("prefers-color-scheme"), QStringLiteral("light")},
        {QStringLiteral("prefers-contrast"), QStringLiteral("more")}},
       "rgb(0, 0, 0)"},
      {"forced", {{QStringLiteral("forced-colors"), QStringLiteral("active")}}, nullptr},
  };
  QTemporaryDir tmp;
  page.Evaluate(Js("document.activeElement.blur()"));  // the map again
  for (const Theme& t : themes) {
    page.SetMedia(t.media);
    if (t.window) {
      // Browsers report a computed colour in the rgb() form whatever the style sheet writes, so
      // the texts can be compared directly.
      EXPECT_TRUE(page.WaitUntil(Js("getComputedStyle(document.body).backgroundColor"),
                                 QString::fromLatin1(t.window), 3000))
          << t.name;
    }
    page.Screenshot().save(
        QDir(ShotDir(tmp))
            .filePath(QStringLiteral("api-chair-theme-%1.png").arg(QLatin1String(t.name))));
  }
}

TEST_F(ApiTest, ChairPageColoursASpeakersTimeByTheLimit) {
  if (!HeadlessChromium::Available()) GTEST_SKIP() << "no Chromium at " << HeadlessChromium::kPath;
  ASSERT_TRUE(Start());
  // The program's speaking clock under the test's hand; the page counts on from what it says.
  int64_t mono = 5'000'000;
  // Both of the clock's sources read the same variable, so adding to it moves them together. The
  // clock is put in before the microphone opens, so that the speech starts on this time.
  frame->Session()->Discussion().SetClock(
      std::make_unique<CSpeakingClock>([&mono] { return mono; }, [&mono] { return mono; }));
  // One minute, without closing automatically: the microphone must stay open past the limit, or
  // the page would have no speaker left to show as over it.
  ASSERT_TRUE(frame->Session()->Discussion().SetRule({1, false}));
  auto op = Client(kFullToken);
  OneMicrophoneOpen(*op, 12);
  HeadlessChromium page;
  ASSERT_TRUE(page.Connected()) << page.Problem().toStdString();
  page.SetSize(1024, 768, false);
  page.Navigate(
      QStringLiteral("http://127.0.0.1:%1/chair#token=%2").arg(server->Port()).arg(kChairToken));
  ASSERT_TRUE(page.WaitUntil(Js("document.body.getAttribute('data-ready')"), QStringLiteral("1")));
  const QString level = Js(
      "document.querySelector('#speaking li[data-unit=\"12\"] .time').getAttribute('data-level')");
  // No time has passed on the test's clock yet, so the whole minute is still left.
  EXPECT_TRUE(page.WaitUntil(level, QStringLiteral("normal")));
  // 40 s into a minute: the last 30 s (amber); 65 s: past it (red). The page hears the clock
  // again within its next ping.
  mono += 40'000;
  // 60 - 40 leaves 20 s, less than the last 30. The page learns of the jump only when it next
  // hears from the server, hence the long wait.
  EXPECT_TRUE(page.WaitUntil(level, QStringLiteral("warn"), 20000));
  QTemporaryDir tmp;
  page.Screenshot().save(QDir(ShotDir(tmp)).filePath(QStringLiteral("api-chair-limit-warn.png")));
  // 40 + 25 = 65 s in all, 5 s past the minute.
  mono += 25'000;
  EXPECT_TRUE(page.WaitUntil(level, QStringLiteral("over"), 20000));
  // 65 s reads 1:05, but the page counts on by itself, so the last digit is left open: anything
  // from 1:00 to 1:09 passes.
  EXPECT_TRUE(
      page.Evaluate(
              Js("document.querySelector('#speaking li[data-unit=\"12\"] .time').textContent"))
          .startsWith(QStringLiteral("1:0")));
  page.Screenshot().save(QDir(ShotDir(tmp)).filePath(QStringLiteral("api-chair-limit-over.png")));
}
