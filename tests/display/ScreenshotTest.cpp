// Renders every projection page to PNG files in English and Chinese, on the 1280x720 projector
// and on the 1920x1080 monitor, when ZEL_SHOT_DIR names a folder (skipped otherwise).
#include <gtest/gtest.h>

#include <QDir>

#include "QtTestEnv.h"
#include "app/CControlFactory.h"
#include "data/MeetRecords.h"
#include "display/CCountPileUI.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "display/ProjectionRecord.h"
#include "toolkit/CToolkit.h"

namespace {
// The wording that differs between the two languages, filled by position from the initialisers
// below, so a field added or moved here must be added or moved in both tables. A \r inside a
// string separates its lines.
struct Texts {
  const char16_t *signTitle, *expected, *signedIn, *absent, *voteTitle, *resultTitle, *themeTitle,
      *theme, *tip;
  // Indexed by result slot. The test copies kVoteResultSlots entries out of it, so that constant
  // must not exceed 7. For a resolution slots 4 and 5 have no label, and slot 6 repeats the label
  // of slot 3.
  const char16_t* results[7];
};
const Texts kEnglish = {
    u"Plenary session\rSign-in",
    u"Expected:",
    u"Signed in:",
    u"Absent:",
    u"Budget 2027: voting",
    u"Budget 2027: result",
    u"Budget 2027",
    u"1. The budget of the hall\r2. New microphones for the chairmen\r3. A brighter projector",
    u"Please press your key now",
    {u"Agree", u"Abstain", u"Oppose", u"Not voted", u"", u"", u"Not voted"}};
const Texts kChinese = {u"第一次全体会议\r签到",
                        u"应到：",
                        u"已到：",
                        u"未到：",
                        u"2027年预算：表决中",
                        u"2027年预算：表决结果",
                        u"2027年预算",
                        u"一、会场预算\r二、主席话筒更新\r三、投影仪更新",
                        u"请现在按键表决",
                        {u"赞成", u"弃权", u"反对", u"未按键", u"", u"", u"未按键"}};

// An agenda item's rich text as the agenda editor writes it: a centred coloured title, a list,
// a face of its own and Chinese text in escapes.
const char kItemText[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Noto Sans;}"
    "{\\f1\\ftech\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset0 Noto Serif;}}"
    "{\\colortbl;\\red31\\green42\\blue68;\\red192\\green0\\blue0;}"
    "\\pard\\plain\\qc {\\f0\\fs96\\b\\cf1 Annual assembly 2027}\\par\n"
    "\\pard\\plain\\qc {\\f0\\fs56 \\u27426?\\u36814? Welcome}\\par\n"
    "\\pard\\plain\\ql\\fi-360\\li720{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}"
    "{\\pntext\\f1\\'b7\\tab}{\\f0\\fs48 Reports of the board}\\par\n"
    "\\pard\\plain\\ql\\fi-360\\li720{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}"
    "{\\pntext\\f1\\'b7\\tab}{\\f2\\fs48\\i Budget 2027}{\\f0\\fs48  and }"
    "{\\f0\\fs48\\ul\\cf2 new microphones}\\par\n"
    "\\pard\\plain\\qr {\\f0\\fs40 The board\\line 18 December}}";

// Writes all three values, so a call without the last argument also clears bold. The same face is
// used for the English and the Chinese pages.
void Font(_tagFontSet& f, int size, bool bold = false) {
  f.face.Set(u"宋体");
  f.size = size;
  f.bold = bold;
}
}  // namespace

// The pictures are not compared with anything; the test fails only when a window cannot be created
// or the count pile does not come to rest in time.
TEST(ProjectionScreens, EveryPageInBothLanguages) {
  const QString dir = ShotDir();
  // GTEST_SKIP returns from the test, so without a folder no window is made and the language stays
  // as it was.
  if (dir.isEmpty()) GTEST_SKIP() << kNoShotDir;
  RegisterDisplayControls(CControlFactory::Instance());
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("zh")}) {
    const Texts& t = lang == QLatin1String("zh") ? kChinese : kEnglish;
    // Set before the window is built, and each language gets a window of its own rather than a
    // switch on a live one.
    CToolkit::SetLanguage(lang);
    auto* dlg = new CSubScreenDlg;
    ASSERT_TRUE(dlg->Create(nullptr, QStringLiteral("SUBSCREEN"), WindowKind::Frame));
    Drain();
    // Both records are filled once per language and reused for both monitors, so whatever a page
    // changes in them has to be set again before the next round.
    auto s = NewRecord<_tagSignAgendar>();
    s->title.Set(t.signTitle);
    s->expectedLabel.Set(t.expected);
    s->signedLabel.Set(t.signedIn);
    s->absentLabel.Set(t.absent);
    Font(s->titleFont, 56, true);
    Font(s->textFont, 40);
    s->topSpare = 30;
    s->bottomSpare = 20;
    auto v = NewRecord<_tagVoteAgendar>();
    v->voteType = kVoteResolution;
    v->votingTitle.Set(t.voteTitle);
    v->resultTitle.Set(t.resultTitle);
    v->themeTitle.Set(t.themeTitle);
    v->themeText.Set(t.theme);
    v->votingTipText.Set(t.tip);
    for (_tagFontSet* f : {&v->votingTitleFont, &v->resultTitleFont, &v->themeTitleFont})
      Font(*f, 56, true);
    for (_tagFontSet* f : {&v->votingTextFont, &v->resultTextFont}) Font(*f, 36);
    Font(v->themeTextFont, 44);
    Font(v->votingTipFont, 80, true);
    for (int i = 0; i < kVoteResultSlots; ++i) v->resultLabels[i].Set(t.results[i]);
    v->topSpare = 20;
    v->bottomSpare = 10;

    // Monitor 1 gives the files marked 720 and monitor 0 those marked 1080.
    for (int monitor : {1, 0}) {
      dlg->PlaceOnMonitor(monitor);
      Drain();
      const QString size = monitor == 1 ? QStringLiteral("720") : QStringLiteral("1080");
      // Drains the pending events first, so the grab shows the page just projected. The page
      // \"voting\" on monitor 1 in English becomes projection_voting_720_en.png.
      auto save = [&](const QString& page) {
        Drain();
        dlg->grab().save(
            QDir(dir).filePath(QStringLiteral("projection_%1_%2_%3.png").arg(page, size, lang)));
      };
      for (uint8_t type : {kShowText, kShowPie, kShowBars}) {
        s->showType = type;
        // The counts agree with each other: 96 signed in and 24 absent make the 120 expected.
        dlg->ProjectSignIn(*s, 120, 96, 24, true);
        save(QStringLiteral("signin_%1").arg(type));
      }
      v->votingShowType = kShowPie;
      dlg->ProjectVote(*v, VotePageKind::Voting, {120, 87, 33}, true);
      save(QStringLiteral("voting"));
      v->resultShowType = kShowBars;
      // One count per result slot. The first four add up to 120 (71 + 12 + 25 + 12); slot 6 holds
      // the same 12 as slot 3, so adding up all seven would count those twice.
      dlg->ProjectVote(*v, VotePageKind::Result, {71, 12, 25, 12, 0, 0, 12}, true);
      auto* pile = dlg->FindControl<CCountPileUI>(QStringLiteral("subscr_vt_count_pile"));
      // Taken before the wait below, to catch the columns while they are still growing.
      save(QStringLiteral("result_growing"));
      // Waits up to ten seconds for the columns to stop; without it the \"result\" picture could
      // show them at some height on the way.
      ASSERT_TRUE(WaitFor([&] { return !pile->IsAnimating(); }, 10000));
      save(QStringLiteral("result"));
      v->resultShowType = kShowPie;
      // Three equal shares of 33.33...%, which rounded to whole percentages add up to 99 and not
      // 100.
      dlg->ProjectVote(*v, VotePageKind::Result, {1, 1, 1, 0, 0, 0, 0}, true);
      save(QStringLiteral("result_thirds"));
      v->resultShowType = kShowText;
      dlg->ProjectVote(*v, VotePageKind::Result, {71, 12, 25, 12, 0, 0, 12}, true);
      save(QStringLiteral("result_text"));
      // A rating without marks, and one with them.
      v->voteType = kVoteRating;
      v->resultShowType = kShowPie;
      // Narrow strings in UTF-8, hence SetUtf8 below instead of Set. The row is picked by a bool:
      // false gives 0, English, and true gives 1, Chinese. Only slots 0 to 5 are relabelled; slot
      // 6 keeps its text from the table above.
      const char* const rating[2][6] = {
          {"Very good", "Good", "Fair", "Poor", "Very poor", "No opinion"},
          {"很好", "好", "一般", "差", "很差", "无意见"}};
      for (int i = 0; i < 6; ++i)
        v->resultLabels[i].SetUtf8(rating[lang == QLatin1String("zh")][i]);
      // Only slot 6 is filled, so the six rating slots add up to zero and there is no total to
      // take shares of.
      dlg->ProjectVote(*v, VotePageKind::Result, {0, 0, 0, 0, 0, 0, 12}, true);
      save(QStringLiteral("rating_none"));
      // The opposite case: 9 + 14 + 6 + 2 + 1 + 3 = 35 in the rating slots and none in slot 6.
      dlg->ProjectVote(*v, VotePageKind::Result, {9, 14, 6, 2, 1, 3, 0}, true);
      ASSERT_TRUE(WaitFor([&] { return !pile->IsAnimating(); }, 10000));
      save(QStringLiteral("rating_marks"));
      // Puts back the type and the labels the rating overwrote; the second monitor's round starts
      // from this same record and expects a resolution.
      v->voteType = kVoteResolution;
      for (int i = 0; i < kVoteResultSlots; ++i) v->resultLabels[i].Set(t.results[i]);
      dlg->ProjectVote(*v, VotePageKind::Tip, {}, true);
      save(QStringLiteral("tip"));
      dlg->ProjectVote(*v, VotePageKind::Theme, {}, true);
      save(QStringLiteral("theme"));
      auto item = NewRecord<_tagProjAgendar>();
      item->richBackColour = 0xFFFFF8E1u;
      // The item text is shared by both languages, so these pictures differ only in what the
      // window itself adds.
      dlg->ProjectItem(*item, {}, kItemText);
      save(QStringLiteral("item"));
    }
    dlg->Destroy();
    delete dlg;
  }
  // The language outlives the window and the loop ends on Chinese, so it is set to English for the
  // tests that run after this one in the same process.
  CToolkit::SetLanguage(QStringLiteral("en"));
}
