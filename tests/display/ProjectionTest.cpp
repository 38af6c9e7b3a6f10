// The projection window on two offscreen monitors: records built from sign-in and vote items,
// the pages they select, placement, Escape, snapshots, and the screenshots of every page.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "QtTestEnv.h"
#include "app/CControlFactory.h"
#include "data/MeetRecords.h"
#include "display/Bmp16Writer.h"
#include "display/CCountPieUI.h"
#include "display/CCountPileUI.h"
#include "display/CMonitors.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "display/ProjectionRecord.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "tests/support/CScriptedDialogs.h"
#include "toolkit/CToolkit.h"
#include "toolkit/RtfDocument.h"

namespace {
// An empty face is allowed: VoteItem passes u"" so that a test sets only size and weight and
// leaves the choice of family to the window.
void SetFont(_tagFontSet& f, const char16_t* face, int size, bool bold = false) {
  f.face.Set(face);
  f.size = size;
  f.bold = bold ? 1 : 0;
}

// Builds the sign-in item the page tests start from. The carriage return makes the title two
// lines, and the sizes 56 and 40 and the three label texts come back in assertions, so a change
// here has to be made there too.
std::unique_ptr<_tagSignAgendar> SignItem(uint8_t showType) {
  auto s = NewRecord<_tagSignAgendar>();
  s->title.Set(u"第一次全体会议\r签到");
  s->expectedLabel.Set(u"Expected:");
  s->signedLabel.Set(u"Signed in:");
  s->absentLabel.Set(u"Absent:");
  // Colours are 0xAARRGGBB with the alpha byte set, since a record colour of 0 reads as "not set".
  // 0xFF2FB36B is later expected on the pie as QColor(0x2F, 0xB3, 0x6B).
  s->expectedColour = 0xFF4C8DF6;
  s->signedColour = 0xFF2FB36B;
  s->absentColour = 0xFFE5534B;
  SetFont(s->titleFont, u"宋体", 56, true);
  SetFont(s->textFont, u"宋体", 40);
  // The two bands count in the title's height: 30 + 20 plus two lines of 56 + 5 make at least 172
  // pixels.
  s->topSpare = 30;
  s->bottomSpare = 20;
  s->showType = showType;
  return s;
}

// Builds one vote item with text for the voting, result, theme and tip pages, so a test can
// project any of them from the same record. The number of candidates matters for elections; the
// other types are built with 0.
std::unique_ptr<_tagVoteAgendar> VoteItem(uint8_t type, uint8_t candidates) {
  auto v = NewRecord<_tagVoteAgendar>();
  v->voteType = type;
  v->candidates = candidates;
  v->votingTitle.Set(u"Budget 2027: voting");
  v->resultTitle.Set(u"Budget 2027: result");
  v->themeTitle.Set(u"Budget 2027");
  v->themeText.Set(
      u"1. The budget of the hall\r2. New microphones for the chairmen\r3. 投影仪更新");
  v->votingTipText.Set(u"Please press your key now");
  SetFont(v->votingTitleFont, u"", 56, true);
  SetFont(v->resultTitleFont, u"", 56, true);
  SetFont(v->themeTitleFont, u"", 56, true);
  SetFont(v->votingTextFont, u"", 36);
  SetFont(v->resultTextFont, u"", 36);
  SetFont(v->themeTextFont, u"", 40);
  SetFont(v->votingTipFont, u"", 72, true);
  v->votingShowType = kShowBars;
  v->resultShowType = kShowBars;
  v->topSpare = 20;
  v->bottomSpare = 10;
  // The labels stand in slot order, not in the order shown. A resolution uses slots 0 to 3, so its
  // "Not voted" is slot 3; an election skips from its candidates to slots 5 and 6, so "None" and
  // "Not voted" stand there as well. The loop below needs an entry for each result slot.
  const char16_t* labels[] = {u"Agree", u"Abstain", u"Oppose",   u"Not voted",
                              u"",      u"None",    u"Not voted"};
  for (int i = 0; i < kVoteResultSlots; ++i) {
    v->resultLabels[i].Set(labels[i]);
    v->resultColours[i] = projection_look::DefaultItemColour(i).rgb();
  }
  return v;
}

// Gives each test a new window, placed and shown as the program would do it. The fixture owns the
// raw pointer. It is set before the first assertion in SetUp because gtest runs TearDown even when
// SetUp fails, and TearDown uses it.
class ProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDisplayControls(CControlFactory::Instance());
    dlg = new CSubScreenDlg;
    ASSERT_TRUE(dlg->Create(nullptr, QStringLiteral("SUBSCREEN"), WindowKind::Frame));
    Drain();  // windowinit
  }
  void TearDown() override {
    // Destroy closes the window first; the object itself stays alive until the delete that
    // follows.
    dlg->Destroy();
    delete dlg;
  }
  template <class T>
  T* Find(const char* name) {
    return dlg->FindControl<T>(QString::fromLatin1(name));
  }
  CSubScreenDlg* dlg = nullptr;
};
}  // namespace

TEST(ProjectionRecords, TitleAreaAndFonts) {
  ProjectionRecord r;
  r.title = QStringLiteral("line one\rline two");
  r.titleFont.size = 30;
  r.topSpare = 20;
  r.bottomSpare = 10;
  EXPECT_EQ(TitleLines(r.title), 2);
  // The bands give 20 + 10 and each of the two lines its size plus 5: 30 + 2 * 35 = 100.
  EXPECT_EQ(TitleAreaHeight(r), 100);
  r.title.clear();
  r.titleFont.size = 0;  // not set: the large default
  // An empty title still takes the height of one line, so the page keeps a title area.
  EXPECT_EQ(TitleAreaHeight(r), 30 + projection_look::kTitleSize + 5);
  FontDescription d;
  d.face = QStringLiteral("宋体");
  d.size = 40;
  // The second argument is the size for a record that has none; the record's 40 wins over the 10
  // here.
  const QFont f = ProjectionFont(d, 10);
  EXPECT_EQ(f.pixelSize(), 40);
  EXPECT_EQ(f.families().value(0), QStringLiteral("宋体"));
  EXPECT_TRUE(f.families().contains(QStringLiteral("Noto Sans CJK SC")));  // where 宋体 is absent
  d.size = 1 << 30;                                                        // a damaged record
  // Sizes are capped at 400 pixels, so a broken value can't ask Qt for a gigantic font.
  EXPECT_EQ(EffectiveSize(d, 10), 400);
  // Zero means that no colour was chosen and gives the fallback. Black has to carry its alpha byte
  // to be told apart from it.
  EXPECT_EQ(RecordColour(0, Qt::red), QColor(Qt::red));
  EXPECT_EQ(RecordColour(0xFF000000, Qt::red), QColor(Qt::black));  // black chosen on purpose
}

// Items on the page are numbered without gaps, while the slots of the record have gaps. For an
// election with three candidates, items 0 to 4 come from slots 0, 1, 2, 5 and 6. An unknown type
// such as 7 has no items.
TEST(ProjectionRecords, ResultSlotsByVoteType) {
  struct Case {
    int type, candidates;
    std::vector<int> slots;
  };
  const Case cases[] = {
      {kVoteElection, 2, {0, 1, 5, 6}},
      {kVoteElection, 3, {0, 1, 2, 5, 6}},
      {kVoteElection, 9, {0, 1, 2, 3, 4, 5, 6}},  // five candidates at most
      {kVoteResolution, 0, {0, 1, 2, 3}},
      {kVoteRating, 0, {0, 1, 2, 3, 4, 5}},
      {kVoteScoring, 0, {0}},
      {7, 0, {}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(ResultItemCount(c.type, c.candidates), int(c.slots.size())) << c.type;
    for (size_t i = 0; i < c.slots.size(); ++i)
      EXPECT_EQ(ResultSlotOf(int(i), c.type, c.candidates), c.slots[i]);
  }
  auto v = VoteItem(kVoteElection, 2);
  ProjectionRecord r;
  // Each slot holds a different number, so a wrong mapping shows up. With two candidates, items 2
  // and 3 must come from slots 5 and 6, which hold 16 and 17; name and colour have to follow the
  // same slot as the value.
  ASSERT_TRUE(BuildVoteRecord(*v, VotePageKind::Result, {11, 12, 13, 14, 15, 16, 17}, r));
  ASSERT_EQ(r.count, 4);
  EXPECT_EQ(r.values[2], 16u);
  EXPECT_EQ(r.values[3], 17u);
  EXPECT_EQ(r.names[2], QStringLiteral("None"));
  EXPECT_EQ(r.colours[3], v->resultColours[6]);
  EXPECT_EQ(r.titleFont.size, 56);
}

TEST(ProjectionRecords, ThemeFitsSixteenLinesOf255) {
  auto v = VoteItem(kVoteResolution, 0);
  struct Case {
    int lines, longest;
    bool fits;
  };
  // Each limit is passed by one step while the other is kept: 17 lines are one too many, 256
  // characters one too long. The last case shows that an empty text counts as one line and is
  // accepted.
  const Case cases[] = {{16, 255, true}, {17, 10, false}, {3, 256, false}, {1, 0, true}};
  for (const Case& c : cases) {
    QStringList lines;
    // Only the first line gets the full length, the others five characters. Sixteen lines of 255
    // with their separators would be 4095 units, more than the record holds; this way the first
    // case needs 255 + 15 * 5 + 15 = 345.
    for (int i = 0; i < c.lines; ++i) lines << QString(i == 0 ? c.longest : 5, QChar(u'x'));
    std::u16string text = lines.join(u'\r').toStdU16String();
    // The record holds 2047 units: test the split on the record copy only when it fits.
    if (text.size() >= 2048) continue;
    v->themeText.Set(text);
    ProjectionRecord r;
    // A count no record can have, put there to show that a refused theme leaves the caller's
    // record as it was.
    r.count = -7;
    EXPECT_EQ(BuildVoteRecord(*v, VotePageKind::Theme, {}, r), c.fits)
        << c.lines << " " << c.longest;
    if (c.fits) {
      EXPECT_EQ(r.count, c.lines);
    } else {
      EXPECT_EQ(r.count, -7);  // untouched
    }
  }
}

// Targets count from 0. With two or more monitors, a target outside the list gives no placement,
// and the caller leaves the window alone; with a single monitor the target is ignored and that
// monitor is returned.
TEST(Monitors, PlacementByCountAndTarget) {
  const QRect a(0, 0, 1920, 1080), b(1920, 0, 1280, 720), c(3200, 0, 1024, 768);
  EXPECT_EQ(CMonitors::PlacementFor({a, b, c}, 2), c);
  EXPECT_EQ(CMonitors::PlacementFor({a, b}, 1), b);
  EXPECT_EQ(CMonitors::PlacementFor({a, b}, 2), std::nullopt);  // stays where it is
  EXPECT_EQ(CMonitors::PlacementFor({a, b}, -1), std::nullopt);
  EXPECT_EQ(CMonitors::PlacementFor({a}, 1), a);  // one monitor: all of it
  EXPECT_EQ(CMonitors::PlacementFor({}, 0), std::nullopt);
  const CMonitors live;
  ASSERT_EQ(live.Count(), int(QGuiApplication::screens().size()));
  // The exact rectangle holds for the default screens file only, so a run with a layout of its own
  // checks just the count.
  if (live.Count() == 2 && qEnvironmentVariableIsEmpty("ZEL_TEST_SCREENS")) {
    EXPECT_EQ(live.At(1)->FullRect(), QRect(1920, 0, 1280, 720));
  }
}

// Writes a small picture as a 16-bit BMP, checks the header by hand and then has an independent
// reader open it, so that an error shared by our writer and our own expectations would still be
// found.
TEST(Snapshot, SixteenBitBmpReadBackByPil) {
  QImage img(37, 11, QImage::Format_RGB32);  // odd width: every row is padded
  img.fill(QColor(255, 0, 0));
  // Blue 248 is 31 * 8, the highest level that five bits can hold, and the reader widens it back
  // to 255. The blue top row over red also shows whether rows or channels were swapped.
  for (int x = 0; x < 37; ++x) img.setPixel(x, 0, qRgb(0, 0, 248));
  const QByteArray bytes = EncodeBmp16(img);
  // A file header of 14 bytes, an info header of 40, then 11 rows. A row is 37 * 2 = 74 bytes,
  // padded to the next multiple of four, 76.
  ASSERT_EQ(bytes.size(), 14 + 40 + 76 * 11);
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  // The depth sits 14 bytes into the info header, which itself starts at byte 14.
  EXPECT_EQ(uint8_t(bytes[28]), 16);  // bits per pixel
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("shot.bmp"));
  ASSERT_TRUE(WriteBmp16(img, path));
  // The writer reports a folder that doesn't exist and doesn't create it; a null image is refused
  // as well.
  EXPECT_FALSE(WriteBmp16(img, dir.filePath(QStringLiteral("missing/folder/x.bmp"))));
  EXPECT_FALSE(WriteBmp16(QImage(), path + QStringLiteral(".2")));
  QProcess py;
  // Debian's own python has PIL (python3-pil); a python from elsewhere may come first in PATH.
  py.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral(
                "import sys\nfrom PIL import Image\nim=Image.open(sys.argv[1])\n"
                "print(im.format, im.size[0], im.size[1], im.getpixel((0,0)), im.getpixel((5,5)))"),
            path});
  ASSERT_TRUE(py.waitForFinished(30000));
  if (py.exitCode() != 0)
    GTEST_SKIP() << "python3 PIL not available: " << py.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
            QStringLiteral("BMP 37 11 (0, 0, 255) (255, 0, 0)"));
}

TEST_F(ProjectionTest, PlacedOnTheSecondMonitorByDefault) {
  ASSERT_EQ(dlg->MonitorCount(), 2);
  EXPECT_EQ(dlg->TargetMonitor(), 1);
  EXPECT_TRUE(dlg->isVisible());  // shown at creation with two monitors
  EXPECT_EQ(dlg->geometry(), QRect(1920, 0, 1280, 720));
  EXPECT_TRUE(dlg->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(dlg->windowFlags().testFlag(Qt::Tool));
  // The column of counts takes half the window's width, 640 of 1280 here and 960 of 1920 after the
  // move, so it has to be set again with each placement.
  EXPECT_EQ(Find<CContainerUI>("subscr_ver_si_txt2")->GetFixedWidth(), 640);
  dlg->PlaceOnMonitor(0);
  EXPECT_EQ(dlg->geometry(), QRect(0, 0, 1920, 1080));
  EXPECT_EQ(Find<CContainerUI>("subscr_ver_vt_txt2")->GetFixedWidth(), 960);
  dlg->PlaceOnMonitor(5);  // no such monitor: it stays
  EXPECT_EQ(dlg->geometry(), QRect(0, 0, 1920, 1080));
  // The wish is remembered although it can't be met: TargetMonitor gives 5 while the window stays
  // on the first monitor.
  EXPECT_EQ(dlg->TargetMonitor(), 5);
  // Escape and close are ignored with two monitors.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Sent straight to the window, so the result doesn't depend on which window has the keyboard
  // focus.
  QCoreApplication::sendEvent(dlg, &esc);
  dlg->SendSysCommand(SysCommand::Close);
  EXPECT_TRUE(dlg->isVisible());
  // With two monitors this call is the way to put the projection away, since the key and the close
  // command above left it visible.
  dlg->ShowProjection(false);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->GetWindowClassName(), QStringLiteral("UISubScreen"));
}

// Projects one record again and again with another show type or other counts, and reads back which
// page was chosen and what the controls hold. The calls build on each other: the pie page chosen
// in the middle must still be selected near the end.
TEST_F(ProjectionTest, SignInPagesByShowType) {
  auto s = SignItem(kShowText);
  dlg->ProjectSignIn(*s, 40, 30, 10, true);
  EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageSignIn);
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_sw_si")->GetCurSel(), 1);
  // The counts go into one label, a line for each, in the same order as the captions in the label
  // beside it.
  EXPECT_EQ(Find<CLabelUI>("subscr_lab_si_txt2")->GetText(), QStringLiteral("40\n30\n10"));
  EXPECT_EQ(Find<CLabelUI>("subscr_lab_si_txt1")->GetText(),
            QStringLiteral("Expected:\nSigned in:\nAbsent:"));
  // At least the lines' size + 5 each, and room for the face's own line spacing.
  const QFont titleFont = Find<CLabelUI>("subscr_lab_si_title")->font();
  EXPECT_GE(Find<CContainerUI>("subscr_ver_si_titile")->GetFixedHeight(),
            std::max(30 + 20 + 2 * (56 + 5), 30 + 20 + 2 * QFontMetrics(titleFont).lineSpacing()));
  EXPECT_EQ(Find<CLabelUI>("subscr_lab_si_title")->font().pixelSize(), 56);  // room to spare
  // The record has no background colour yet, so the default is used; the next projection sets one.
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_sw")->GetBkColor(),
            QColor::fromRgb(projection_look::kBackground));
  s->showType = kShowPie;
  s->backColour = 0xFF203040;
  dlg->ProjectSignIn(*s, 40, 30, 10, true);
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_sw_si")->GetCurSel(), 0);
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_si_sw_pie")->GetCurSel(), 0);
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_sw")->GetBkColor(), QColor(0x20, 0x30, 0x40));
  // The pie: signed in and absent of the expected, which the legend's caption names.
  auto* pie = Find<CCountPieUI>("subscr_si_count_pie");
  // Expected is the whole of the pie, not a slice. As a third item it would halve the shares, so
  // it moves to the caption, and 30 of 40 comes out as 75.00%.
  ASSERT_EQ(pie->Items().size(), 2u);
  EXPECT_EQ(pie->Items()[0].value, 30u);
  EXPECT_EQ(pie->Items()[1].value, 10u);
  EXPECT_EQ(pie->Items()[0].colour, QColor(0x2F, 0xB3, 0x6B));
  EXPECT_EQ(pie->Items()[1].name, QStringLiteral("Absent:"));
  EXPECT_EQ(pie->LegendCaption(), QStringLiteral("Expected: 40"));
  pie->SetShowType(CountShowType::CountAndPercent);
  EXPECT_EQ(pie->ValueText(0), QStringLiteral("30(75.00%)"));
  EXPECT_EQ(pie->ValueText(1), QStringLiteral("10(25.00%)"));
  dlg->ProjectSignIn(*s, 3, 2, 1, true);
  EXPECT_EQ(pie->ValueText(0), QStringLiteral("2(66.67%)"));
  EXPECT_EQ(pie->ValueText(1), QStringLiteral("1(33.33%)"));
  // Nobody expected means a total of zero; the share must come out as 0.00% and not as a division
  // by zero.
  dlg->ProjectSignIn(*s, 0, 0, 0, true);
  EXPECT_EQ(pie->ValueText(0), QStringLiteral("0(0.00%)"));
  EXPECT_EQ(pie->LegendCaption(), QStringLiteral("Expected: 0"));
  EXPECT_EQ(pie->TextFont(CCountCommUI::kLegendStyle).pixelSize(), 40);
  s->showType = kShowBars;
  // The counts still reach the controls when the flag is false. The record asks for bars, yet the
  // page on show remains the pie, while the bars behind it already hold the new numbers.
  dlg->ProjectSignIn(*s, 40, 31, 9, false);  // without the page flag the pages stay
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_si_sw_pie")->GetCurSel(), 0);
  auto* pile = Find<CCountPileUI>("subscr_si_count_pile");
  EXPECT_EQ(pile->Items().size(), 3u);  // the bars keep the expected
  EXPECT_EQ(pile->Items()[0].value, 40u);
  // Expected has a bar of its own here, so a caption would say it twice.
  EXPECT_TRUE(pile->LegendCaption().isEmpty());
  EXPECT_FALSE(pile->IsAnimating());  // only the vote result page grows
}

TEST_F(ProjectionTest, ResultSharesAsPeopleComputeThem) {
  // counts → the printed shares on the result page: each to the nearest hundredth, and the
  // shares of one result add up to 100.00 %.
  const struct {
    const char* name;
    VoteResultSlots slots;
    std::vector<const char*> shares;
  } cases[] = {
      {"2 of 3", {2, 0, 1, 0}, {"66.67%", "0.00%", "33.33%", "0.00%"}},
      {"1 of 5", {1, 2, 2, 0}, {"20.00%", "40.00%", "40.00%", "0.00%"}},
      {"a third each", {1, 1, 1, 0}, {"33.33%", "33.33%", "33.34%", "0.00%"}},
      {"no voter", {0, 0, 0, 0}, {"0.00%", "0.00%", "0.00%", "0.00%"}},
      {"exactly half", {2, 0, 2, 0}, {"50.00%", "0.00%", "50.00%", "0.00%"}},
  };
  auto v = VoteItem(kVoteResolution, 0);
  v->resultShowType = kShowPie;
  auto* pie = Find<CCountPieUI>("subscr_vt_count_pie");
  // Percent alone leaves the count out of the text: "66.67%" where the sign-in test reads
  // "2(66.67%)".
  pie->SetShowType(CountShowType::Percent);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(dlg->ProjectVote(*v, VotePageKind::Result, c.slots, true));
    ASSERT_EQ(pie->Items().size(), c.shares.size());
    // Rounding each share alone would give 33.33 three times for counts 1, 1, 1, 0, which is 99.99
    // in total. The missing hundredth goes to the third item, giving 33.34, and not to the empty
    // fourth, which stays at 0.00%.
    for (size_t i = 0; i < c.shares.size(); ++i)
      EXPECT_EQ(pie->ValueText(int(i)), QString::fromLatin1(c.shares[i])) << i;
  }
}

TEST_F(ProjectionTest, RatingResultWithAndWithoutMarks) {
  auto v = VoteItem(kVoteRating, 0);
  v->resultShowType = kShowPie;
  // No marks in the slots: a sentence, not an empty chart.
  ASSERT_TRUE(dlg->ProjectVote(*v, VotePageKind::Result, {0, 0, 0, 0, 0, 0, 12}, true));
  // The 12 is in slot 6, which is not among the six items of a rating, so there is nothing to draw
  // and the text page is chosen.
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_sw_vt")->GetCurSel(), 2);
  EXPECT_EQ(Find<CLabelUI>("subscr_lab_pre_vt_txt")->GetText(),
            QStringLiteral("This rating has no count to show"));
  // Marks 5, 4, 4, 2 and one without an opinion: bars of the six items, average 3.75.
  ASSERT_TRUE(dlg->ProjectVote(*v, VotePageKind::Result, {1, 2, 0, 1, 0, 1, 0}, true));
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_sw_vt")->GetCurSel(), 0);
  // The record asks for a pie, but a rating with marks is shown as bars.
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_vt_sw_pie")->GetCurSel(), 1);
  auto* pile = Find<CCountPileUI>("subscr_vt_count_pile");
  ASSERT_EQ(pile->Items().size(), 6u);
  EXPECT_EQ(pile->Items()[1].value, 2u);
  // Slot 0 is mark 5, slot 1 mark 4 and so on down. The average is (1 * 5 + 2 * 4 + 1 * 2) / 4 =
  // 15 / 4 = 3.75; the vote without an opinion in slot 5 counts neither in the sum nor in the
  // divisor. The line is added to the title, which therefore grows to two lines.
  EXPECT_EQ(Find<CLabelUI>("subscr_lab_vt_title")->GetText(),
            QStringLiteral("Budget 2027: result\nAverage mark: 3.75 of 5 (4 marks)"));
}

// The title as the hall sees it: every case on the 1280x720 projector, read back from the
// rendered page. Title ink is yellow on black, so it is told apart from the white counts.
TEST_F(ProjectionTest, TitleFitsItsAreaOnTheRenderedPage) {
  // The cases below depend on this width: whether a title has to shrink is decided by the 1280
  // pixels it gets.
  ASSERT_EQ(dlg->geometry().size(), QSize(1280, 720));
  struct Case {
    const char16_t* title;
    int size, top, bottom;
    bool smaller;  // the record's size is too large for the width
  };
  const Case cases[] = {
      {u"Plenary session: sign-in", 48, 0, 0, false},  // both bands empty
      {u"第一次全体会议\r签到", 48, 0, 0, false},
      {u"Plenary session of the standing committee: sign-in of all delegates", 48, 0, 0, true},
      {u"Plenary session", 48, 0, 30, false},
      {u"Plenary session", 48, 24, 0, false},
      {u"全体会议全体会议全体会议全体会议全体会议全体会议全体会议全体会议", 72, 10, 10, true},
  };
  auto* label = Find<CLabelUI>("subscr_lab_si_title");
  auto* area = Find<CContainerUI>("subscr_ver_si_titile");
  ASSERT_TRUE(label && area);
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.title).toStdString());
    // A new record for each case, so no font, band or colour is carried over from the one before.
    auto s = SignItem(kShowText);
    s->title.Set(c.title);
    SetFont(s->titleFont, u"", c.size, true);
    s->topSpare = uint16_t(c.top);
    s->bottomSpare = uint16_t(c.bottom);
    s->titleColour = 0xFFFFFF00;
    s->backColour = 0xFF000000;
    dlg->ProjectSignIn(*s, 40, 30, 10, true);
    // The layout has to settle before positions are measured and the page is grabbed.
    Drain();
    // The label has all of the area but the bands.
    EXPECT_EQ(label->height(), area->GetFixedHeight() - c.top - c.bottom);
    EXPECT_EQ(label->mapTo(area, QPoint(0, 0)).y(), c.top);
    // The size actually used, which is below the record's when the title is too wide for the
    // label.
    const int px = label->font().pixelSize();
    if (c.smaller) {
      EXPECT_LT(px, c.size);
    } else {
      EXPECT_EQ(px, c.size);
    }
    const QImage page = dlg->grab().toImage();
    // The label's place in window coordinates, the same ones in which the grabbed page is scanned.
    const QRect box(label->mapTo(dlg, QPoint(0, 0)), label->size());
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor p = page.pixelColor(x, y);
        // Accepts yellow and the darker yellow of smoothed edges. White text has a high blue value
        // and falls out. The rectangle grows to enclose each pixel found.
        if (p.red() > 160 && p.green() > 160 && p.blue() < 100) ink |= QRect(x, y, 1, 1);
      }
    ASSERT_FALSE(ink.isEmpty());
    // Nothing of the title outside its label, and no line cut at the label's edges.
    EXPECT_TRUE(box.adjusted(0, 1, 0, -1).contains(ink))
        << "ink " << ink.top() << ".." << ink.bottom() << " label " << box.top() << ".."
        << box.bottom();
    // Ink on the outermost column would mean a glyph that may be cut, so a free pixel is required
    // on both sides.
    EXPECT_GT(ink.left(), box.left());
    EXPECT_LT(ink.right(), box.right());
    // Catches a line that was lost: a title of two lines at 48 pixels must cover at least 2 * 48 /
    // 2 = 48 pixels from top to bottom.
    EXPECT_GE(ink.height(), TitleLines(QString::fromStdU16String(c.title)) * px / 2);
    if (!qEnvironmentVariableIsEmpty("ZEL_SHOT_DIR"))
      page.save(QDir(qEnvironmentVariable("ZEL_SHOT_DIR"))
                    .filePath(QStringLiteral("projection_title_%1.png").arg(&c - cases)));
  }
}

// Takes one vote item through its pages in turn on the same window. The result and voting pages
// share the bar control, so what one leaves behind could show on the next.
TEST_F(ProjectionTest, VotePagesResultAnimationTipAndTheme) {
  auto v = VoteItem(kVoteElection, 2);
  v->resultLabels[0].Set(u"Ms Li");
  v->resultLabels[1].Set(u"Mr Wang");
  ASSERT_TRUE(dlg->ProjectVote(*v, VotePageKind::Result, {20, 14, 0, 0, 0, 3, 3}, true));
  EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageVote);
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_vt_sw_pie")->GetCurSel(), 1);
  auto* pile = Find<CCountPileUI>("subscr_vt_count_pile");
  ASSERT_EQ(pile->Items().size(), 4u);  // two candidates, no candidate, not voted
  EXPECT_EQ(pile->Items()[2].name, QStringLiteral("None"));
  EXPECT_EQ(pile->Items()[3].value, 3u);
  EXPECT_TRUE(pile->IsAnimating());
  EXPECT_EQ(pile->StepMs(), CSubScreenDlg::kResultStepMs);
  EXPECT_TRUE(WaitFor([&] { return !pile->IsAnimating(); }, 10000));
  // The clock stops exactly at the full length, and the bar then shows the true count, not a value
  // from just before the end.
  EXPECT_EQ(pile->ElapsedMs(), CSubScreenDlg::kResultAnimationMs);
  EXPECT_EQ(pile->ShownValue(0), 20u);

  // The voting page's bars stand still.
  ASSERT_TRUE(dlg->ProjectVote(*v, VotePageKind::Voting, {40, 25, 15}, true));
  // The result page animated this same control a moment ago; new voting counts must not start it
  // growing again.
  EXPECT_FALSE(pile->IsAnimating());
  EXPECT_EQ(pile->Items()[0].name, QStringLiteral("Expected"));  // the record's label is empty

  ASSERT_TRUE(dlg->ProjectVote(*v, VotePageKind::Theme, {}, true));
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_sw_vt")->GetCurSel(), 2);
  EXPECT_EQ(Find<CLabelUI>("subscr_lab_pre_vt_txt")->GetText(),
            QStringLiteral(
                "1. The budget of the hall\n2. New microphones for the chairmen\n3. 投影仪更新"));
  // A theme too long for the page projects nothing and changes nothing.
  QString tooMany;
  // Seventeen lines, one more than the page takes even without counting what follows the last
  // separator.
  for (int i = 0; i < 17; ++i) tooMany += QStringLiteral("line\r");
  v->themeText.Set(tooMany.toStdU16String());
  // A changed title serves as a probe: if the window set the title before it refused the theme,
  // "changed" would be on the page.
  v->themeTitle.Set(u"changed");
  EXPECT_FALSE(dlg->ProjectVote(*v, VotePageKind::Theme, {}, true));
  EXPECT_EQ(Find<CLabelUI>("subscr_lab_vt_title")->GetText(), QStringLiteral("Budget 2027"));

  ASSERT_TRUE(dlg->ProjectVote(*v, VotePageKind::Tip, {}, true));
  EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageTip);
  EXPECT_EQ(Find<CLabelUI>("subscr_lab")->GetText(), QStringLiteral("Please press your key now"));
  EXPECT_EQ(Find<CLabelUI>("subscr_lab")->font().pixelSize(), 72);
}

TEST_F(ProjectionTest, AgendaItemsPhotoAndRichText) {
  auto item = NewRecord<_tagProjAgendar>();
  item->isPhoto = 1;
  // The photo page is selected even without a picture, and its background stays empty.
  dlg->ProjectItem(*item, {}, {});  // empty path: nothing changes, still shown
  EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPagePhoto);
  EXPECT_TRUE(Find<CContainerUI>("subscr_photo")->GetBkImage().isEmpty());
  EXPECT_TRUE(dlg->isVisible());
  QImage img(64, 32, QImage::Format_RGB32);
  img.fill(Qt::green);
  QByteArray png;
  {
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
  }
  // Nothing writes a file at this path; the picture's bytes travel with the call.
  item->path.Set(u"C:\\pictures\\hall.png");
  // Leaves the photo page first, otherwise the check after the next call would pass without any
  // switch.
  Find<CTabLayoutUI>("subscr_sw")->SelectItem(CSubScreenDlg::kPageVote);
  dlg->ProjectItem(*item, png, {});
  EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPagePhoto);
  EXPECT_FALSE(Find<CContainerUI>("subscr_photo")->GetBkImage().isEmpty());
  // The same record now goes to the rich text page: this flag alone decides between the two, and
  // the RTF is the third argument.
  item->isPhoto = 0;
  item->richBackColour = 0xFFFFF8E0;
  dlg->ProjectItem(*item, {}, "{\\rtf1\\ansi Agenda\\par Item one}");
  EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageRich);
  EXPECT_EQ(Find<CRichEditUI>("subscr_rich")->toPlainText(), QStringLiteral("Agenda\nItem one"));
  EXPECT_EQ(Find<CTabLayoutUI>("subscr_sw")->GetBkColor(), QColor(0xFF, 0xF8, 0xE0));
}

// The hall sees an item as the agenda editor wrote it: alignment, faces, sizes, colours, lists.
TEST_F(ProjectionTest, RichTextShowsAsTheEditorWroteIt) {
  // The item is written with Qt's own editing calls, saved as RTF, projected, and compared with
  // what the window's editor then holds.
  QTextDocument editor;
  QTextCursor c(&editor);
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(centre);
  QTextCharFormat title;
  title.setFontFamilies({QStringLiteral("Noto Serif")});
  title.setFontPointSize(30);
  title.setFontWeight(QFont::Bold);
  title.setForeground(QColor(0x1F, 0x2A, 0x44));
  c.insertText(QString::fromUtf8("Annual assembly 年会"), title);
  // Fresh formats are passed because a plain insertBlock would carry the centring of the heading
  // into the list.
  c.insertBlock(QTextBlockFormat(), QTextCharFormat());
  c.createList(QTextListFormat::ListDisc);
  c.insertText(QStringLiteral("First point"), QTextCharFormat());
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  // The new block format belongs to no list, so this paragraph ends the bullets as well as moving
  // to the right.
  c.insertBlock(right, QTextCharFormat());
  c.insertText(QStringLiteral("Signed"), QTextCharFormat());
  const QByteArray written = rtf::Save(editor);

  auto item = NewRecord<_tagProjAgendar>();
  dlg->ProjectItem(*item, {}, std::string(written.constData(), std::size_t(written.size())));
  ASSERT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageRich);
  QTextDocument* shown = Find<CRichEditUI>("subscr_rich")->document();
  // Both documents go through the same conversion, so the loop compares alignment and bullets in
  // one common form.
  const rtf::Document want = rtf::FromQt(editor);
  const rtf::Document got = rtf::FromQt(*shown);
  ASSERT_EQ(got.paragraphs.size(), want.paragraphs.size());
  for (std::size_t i = 0; i < want.paragraphs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got.paragraphs[i].align, want.paragraphs[i].align);
    EXPECT_EQ(got.paragraphs[i].bullet, want.paragraphs[i].bullet);
  }
  // The heading is checked against fixed values and not against the editor's side, since a
  // property lost in the conversion would be missing from both and still look equal. Size is in
  // half points: 30 points are 60.
  const rtf::CharFormat& heading = got.paragraphs[0].runs.at(0).format;
  EXPECT_EQ(QString::fromStdU16String(heading.face), QStringLiteral("Noto Serif"));
  EXPECT_EQ(heading.halfPoints, 60);
  EXPECT_TRUE(heading.bold);
  EXPECT_EQ(heading.colour, 0xFF1F2A44u);
  EXPECT_EQ(shown->toPlainText(), editor.toPlainText());
}

TEST_F(ProjectionTest, SnapshotOfTheRootIsASixteenBitBmp) {
  auto s = SignItem(kShowPie);
  dlg->ProjectSignIn(*s, 40, 30, 10, true);
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("sign.bmp")).toStdString();
  ASSERT_TRUE(dlg->SaveSnapshot(path));
  QProcess id;
  id.start(QStringLiteral("identify"),
           {QStringLiteral("-format"), QStringLiteral("%m %w %h"), QString::fromStdString(path)});
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Checked before the outside tool is consulted, so the depth is verified on machines without
  // ImageMagick too.
  EXPECT_EQ(uint8_t(f.read(30).at(28)), 16);  // bits per pixel
  if (!id.waitForFinished(30000) || id.exitCode() != 0)
    GTEST_SKIP() << "ImageMagick identify not available";
  // The snapshot has the size of the second monitor, where the window is placed by default.
  EXPECT_EQ(QString::fromUtf8(id.readAllStandardOutput()).trimmed(),
            QStringLiteral("BMP3 1280 720"));
  EXPECT_FALSE(dlg->SaveSnapshot(""));
}

// Points the toolkit at an empty skin folder and expects window creation to fail with one error
// box that names the skin, followed by a request to exit with code 1.
TEST(ProjectionSkin, MissingSkinIsReportedAndEndsWithCodeOne) {
  QTemporaryDir empty;
  CScriptedDialogs dialogs;
  CToolkit::SetDialogs(&dialogs);
  int code = -1;
  // Takes the place of the real exit, which would end the whole test run; the code is kept for the
  // check below.
  CToolkit::SetExitHandler([&code](int c) { code = c; });
  CToolkit::SetSkinFolder(empty.path());
  {
    // The inner scope destroys the window while the scripted dialogs and the exit handler are
    // still in place.
    CSubScreenDlg dlg;
    EXPECT_FALSE(dlg.Create(nullptr, QStringLiteral("SUBSCREEN"), WindowKind::Frame));
  }
  // These settings are shared by the whole process. They are put back before the checks, because a
  // failing ASSERT returns at once and would leave later tests without a skin and with pointers to
  // dead locals.
  CToolkit::SetSkinFolder(SourceSkinFolder());
  CToolkit::SetExitHandler(nullptr);
  CToolkit::SetDialogs(nullptr);
  EXPECT_EQ(code, 1);
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].icon, MsgIcon::Error);
  EXPECT_TRUE(dialogs.calls[0].text.contains(QLatin1String("SubScreen.xml")));
}
