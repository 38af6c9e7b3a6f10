// The chart controls: shares, angles, colours, value texts, margins, bar rules, animation and the
// pixmap they paint into.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QImage>

#include "QtTestEnv.h"
#include "display/CButtonOptionUI.h"
#include "display/CCountPieUI.h"
#include "display/CCountPileUI.h"
#include "display/CLabelColorUI.h"
#include "display/ChartNumbers.h"
#include "toolkit/FontList.h"
#include "toolkit/CComboUI.h"

namespace {
// The items share one colour and get numbered names, so only their values make a difference in the
// tests.
void Fill(CCountCommUI& c, std::initializer_list<uint32_t> values) {
  int i = 0;
  for (uint32_t v : values) c.AddItem(0x336699, v, QStringLiteral("item %1").arg(i++), true);
}
}  // namespace

// A share is the value divided by the total, except that the last item takes what the others
// leave, so rounding cannot open a gap. Among equal values the first counts as the largest and the
// last as the smallest: 3, 7, 7, 3 gives the indices 1 and 3.
TEST(ChartItems, SharesLastTakesTheRestAndIndices) {
  struct Case {
    std::vector<uint32_t> values;
    std::vector<double> shares;
    int largest, smallest;
  };
  const Case cases[] = {
      {{1, 1, 1}, {1.0 / 3, 1.0 / 3, 1.0 - 2.0 / 3}, 0, 2},
      {{0}, {0}, 0, 0},
      {{0, 0}, {0, 0}, 0, 1},
      {{5, 15}, {0.25, 0.75}, 1, 0},
      {{3, 7, 7, 3}, {0.15, 0.35, 0.35, 0.15}, 1, 3},
  };
  for (const Case& c : cases) {
    CCountPieUI pie;
    for (uint32_t v : c.values) pie.AddItem(0xFF0000, v, QStringLiteral("x"));
    ASSERT_EQ(pie.Items().size(), c.values.size());
    double sum = 0;
    for (size_t i = 0; i < c.shares.size(); ++i) {
      EXPECT_DOUBLE_EQ(pie.Items()[i].share, c.shares[i]) << i;
      sum += pie.Items()[i].share;
    }
    // With a total of 0 there is nothing to divide, so the shares stay 0 and do not add up to 1.
    if (pie.Total() > 0) {
      EXPECT_DOUBLE_EQ(sum, 1.0);  // exactly, the last one takes the rest
    }
    EXPECT_EQ(pie.LargestIndex(), c.largest);
    EXPECT_EQ(pie.SmallestIndex(), c.smallest);
  }
  CCountPieUI empty;
  // Without items there is no index to return, hence -1.
  EXPECT_EQ(empty.LargestIndex(), -1);
  empty.AddItem(1, 4, QStringLiteral("a"));
  // Clearing has to reset the total too, or items added later would get shares that are too small.
  empty.ClearItems();
  EXPECT_TRUE(empty.Items().empty());
  EXPECT_EQ(empty.Total(), 0u);
}

// Each slice ends at the sum of the shares so far times 360, so three equal items end at 120, 240
// and 360 degrees.
TEST(ChartItems, PieAnglesAndDrawnSlices) {
  CCountPieUI pie;
  Fill(pie, {1, 1, 1});
  EXPECT_EQ(CCountPieUI::EndAngles(pie.Items()), (std::vector<int>{120, 240, 360}));
  CCountPieUI one;
  Fill(one, {0});
  EXPECT_EQ(CCountPieUI::EndAngles(one.Items()), std::vector<int>{0});
  EXPECT_TRUE(CCountPieUI::SliceDrawn(one.Items(), 0));  // the first item, even at 0
  CCountPieUI mixed;
  // Only the first item is drawn at value 0; the second, also 0, is left out. The last one takes
  // the rest and closes the circle at 360.
  Fill(mixed, {0, 0, 4});
  EXPECT_TRUE(CCountPieUI::SliceDrawn(mixed.Items(), 0));
  EXPECT_FALSE(CCountPieUI::SliceDrawn(mixed.Items(), 1));
  EXPECT_EQ(CCountPieUI::EndAngles(mixed.Items()).back(), 360);
}

// Colours are given as 0xRRGGBB. The side colour is 32 darker in each channel unless one is passed
// in: 32, 64, 96 becomes 0, 32, 64.
TEST(ChartItems, ColoursNamesAndValueTexts) {
  CCountPileUI c;
  c.AddItem(0x204060, 5, QStringLiteral("Signed in :  "));
  c.AddItem(0x102030, 15, QStringLiteral("已到："), false, 0x010203);
  c.AddItem(0xFFFFFF, 0, QStringLiteral("Absent:"));
  EXPECT_EQ(c.Items()[0].colour, QColor(32, 64, 96));
  EXPECT_EQ(c.Items()[0].sideColour, QColor(0, 32, 64));
  EXPECT_EQ(c.Items()[1].sideColour, QColor(1, 2, 3));  // given, not computed
  EXPECT_EQ(c.Items()[2].sideColour, QColor(223, 223, 223));
  // The short name loses trailing spaces and then one colon, but keeps the space before the colon.
  // The full-width colon counts as well, and of two colons only the last goes.
  EXPECT_EQ(c.Items()[0].shortName, QStringLiteral("Signed in "));
  EXPECT_EQ(c.Items()[1].shortName, QStringLiteral("已到"));
  EXPECT_EQ(c.Items()[0].name, QStringLiteral("Signed in :  "));
  EXPECT_EQ(CCountCommUI::ShortNameOf(QStringLiteral("a::")), QStringLiteral("a:"));

  struct Case {
    const char* attr;
    const char* text;
  };
  // 5 of 20 is 25 percent. The last case shows that the key is searched for within the attribute
  // and that per wins when cnt is present too.
  const Case cases[] = {
      {"per", "25.00%"}, {"cnt", "5"}, {"pecn", "5(25.00%)"}, {"xper-cnt", "25.00%"}};
  for (const Case& k : cases) {
    CCountPieUI pie;
    EXPECT_TRUE(pie.SetAttribute(QStringLiteral("showtype"), QString::fromLatin1(k.attr)));
    Fill(pie, {5, 15});
    EXPECT_EQ(pie.ValueText(0), QString::fromUtf8(k.text)) << k.attr;
  }
}

// Covers reading attribute text, then the way pixel margins and fractional margins work together.
TEST(ChartAttributes, NumbersColoursAndMargins) {
  // Commas and semicolons both separate numbers, a minus sign belongs to its number, and the
  // letter at the end does no harm.
  CChartNumbers n(QStringLiteral("12,-3;7x"));
  EXPECT_EQ(n.NextInt(), 12);
  EXPECT_EQ(n.NextInt(), -3);
  EXPECT_EQ(n.NextInt(), 7);
  // The # is optional. Six digits are red, green and blue; with eight digits the first two are the
  // alpha value.
  CChartNumbers c(QStringLiteral("#FF8000,80402010"));
  EXPECT_EQ(c.NextColour(), QColor(255, 128, 0));
  const QColor argb = c.NextColour();
  EXPECT_EQ(argb.alpha(), 0x80);
  EXPECT_EQ(argb.red(), 0x40);

  CCountPileUI pile;
  EXPECT_TRUE(pile.SetAttribute(QStringLiteral("textcolor"), QStringLiteral("1,#00FF00")));
  EXPECT_TRUE(
      pile.SetAttribute(QStringLiteral("textcolor"), QStringLiteral("2,#FF0000")));  // ignored
  // The text with index 2 was accepted as an attribute but changed neither colour: index 1 keeps
  // its green and index 0 its white.
  EXPECT_EQ(pile.TextColour(1), QColor(0, 255, 0));
  EXPECT_EQ(pile.TextColour(0), QColor(Qt::white));
  EXPECT_TRUE(pile.SetAttribute(QStringLiteral("linesparecolor"), QStringLiteral("123456")));
  EXPECT_EQ(pile.LineColour(), QColor(0x12, 0x34, 0x56));
  // Pixel margins win over fractions; -1 falls back to the fraction of the width (also up/down).
  EXPECT_DOUBLE_EQ(pile.left.Resolve(1000), 50);
  EXPECT_DOUBLE_EQ(pile.down.Resolve(1000), 50);
  // The order is left, right, legend. Only the right margin gets pixels here, so its 30 holds
  // against the fraction 0.5, which would give 500.
  EXPECT_TRUE(pile.SetAttribute(QStringLiteral("leftrighttextdis"), QStringLiteral("-1,30,-1")));
  EXPECT_TRUE(
      pile.SetAttribute(QStringLiteral("leftrighttextdisper"), QStringLiteral("0.25,0.5,0.1")));
  EXPECT_DOUBLE_EQ(pile.left.Resolve(1000), 250);
  EXPECT_DOUBLE_EQ(pile.right.Resolve(1000), 30);
  EXPECT_DOUBLE_EQ(pile.legend.Resolve(1000), 100);
  CCountPieUI pie;
  EXPECT_DOUBLE_EQ(pie.up.Resolve(1000), 110);  // a fraction of the width, not the height
  EXPECT_DOUBLE_EQ(pie.left.Resolve(1000), 156.01);
  EXPECT_EQ(pie.Depth(), 25);
  EXPECT_TRUE(pie.SetAttribute(QStringLiteral("pie3dheight"), QStringLiteral("12")));
  EXPECT_EQ(pie.Depth(), 12);
  EXPECT_TRUE(pie.SetAttribute(QStringLiteral("updowndisper"), QStringLiteral("0.05,0.2")));
  // 0.2 of a width of 500 is 100.
  EXPECT_DOUBLE_EQ(pie.down.Resolve(500), 100);
}

// Checks the layout once where the names have enough room from the start, and once where the
// margins must give way step by step until the sum passes 19.
TEST(ChartLayout, PieLoopEndsWithRoomBesideTheNames) {
  // N + s + right' - R > 19 at once: no change.
  auto l = CCountPieUI::ComputeLayout(1000, 600, 110, 110, 156, 156, 200, 25, 150, 100);
  EXPECT_EQ(l.left, 156);
  EXPECT_EQ(l.legendWidth, 200);
  // What is left of the width after both margins and the legend: 488, which puts the centre at 156
  // + 244 = 400. The height also gives up the 25 pixels of depth: 355.
  EXPECT_EQ(l.pieWidth, 1000 - 156 - 156 - 200);
  EXPECT_EQ(l.pieHeight, 600 - 110 - 110 - 25);
  EXPECT_EQ(l.cx, 156 + l.pieWidth / 2);
  // A wide row against a narrow margin: each round moves the margins in by 1 and takes 3 more.
  l = CCountPieUI::ComputeLayout(1000, 600, 0, 0, 20, 20, 100, 25, 200, 10);
  // 10 + 3k + 20 - k - 200 > 19 → k = 95.
  EXPECT_EQ(l.left, 20 - 95);
  // 95 is the first round that passes: 10 + 285 + 20 - 95 - 200 = 20, while round 94 gives 18. The
  // left margin may go below zero on the way, here to -75.
  EXPECT_EQ(l.legendWidth, 250);
}

// Bars and spaces are equally wide while that leaves room for the short name plus 8; otherwise the
// bars keep that width and the spaces shrink. The outer spaces aim at 88 each, which is the 176 in
// the sums.
TEST(ChartLayout, BarWidthAndGapRules) {
  struct Case {
    int plotWidth, count, shortName;
    double barWidth, firstLeft, step;
  };
  // In the third case equal widths would be (600 - 176) / 5 = 84.8, less than 148. Three bars
  // leave 156, shared by four spaces of 39, so the step is 187. In the fourth, 900 - 444 - 176
  // leaves 280, two middle spaces of 140.
  const Case cases[] = {
      // One bar: always equally wide, even when that leaves less than the short name.
      {300, 1, 400, 124, 88, 248},
      // Room for equal widths: (1000 - 176) / 5.
      {1000, 3, 40, 164.8, 88, 329.6},
      // Bars at the name width, spaces between them (600 - 3*148 - 176)/2 < 88: all spaces equal.
      {600, 3, 140, 148, 39, 187},
      // Wide enough for the outer gaps and middle spaces of at least 88.
      {900, 3, 140, 148, 88, 148 + 140},
  };
  for (const Case& c : cases) {
    const auto row = CCountPileUI::ComputeBars(c.plotWidth, c.count, c.shortName);
    ASSERT_EQ(int(row.lefts.size()), c.count);
    EXPECT_NEAR(row.barWidth, c.barWidth, 1e-9) << c.plotWidth;
    EXPECT_NEAR(row.lefts[0], c.firstLeft, 1e-9) << c.plotWidth;
    // A single bar has no neighbour to measure a step to.
    if (c.count > 1) {
      EXPECT_NEAR(row.lefts[1] - row.lefts[0], c.step, 1e-9) << c.plotWidth;
    }
    // The row is centred: what is left on both sides is the same.
    const double right = c.plotWidth - (row.lefts.back() + row.barWidth);
    EXPECT_NEAR(row.lefts[0], right, 1e-9) << c.plotWidth;
  }
  // Grid lines run from the top down in steps of 0.05, from 1 at index 0 to 0 at index 20, and
  // trailing zeros are dropped.
  EXPECT_EQ(CCountPileUI::GridLabel(0), QStringLiteral("1"));
  EXPECT_EQ(CCountPileUI::GridLabel(1), QStringLiteral("0.95"));
  EXPECT_EQ(CCountPileUI::GridLabel(2), QStringLiteral("0.9"));
  EXPECT_EQ(CCountPileUI::GridLabel(19), QStringLiteral("0.05"));
  EXPECT_EQ(CCountPileUI::GridLabel(20), QStringLiteral("0"));
}

// A small projection window: the grid labels thin out instead of running together, and a
// legend sized for the hall screen shrinks until every row shows.
TEST(ChartLayout, SmallChartsThinTheirLabelsAndFitTheirLegend) {
  // The plot is divided into 20 intervals, and labels are skipped until one fits. At height 100 a
  // line is 5 pixels apart, so every fourth gives 20 for an 18 pixel label. At height 60, five
  // lines give only 15 for 16, and the next step that divides 20 is 10. The steps end at 20, which
  // leaves the top and bottom labels.
  struct Step {
    int plotHeight, labelHeight, step;
  } steps[] = {{400, 18, 1}, {200, 18, 2}, {100, 18, 4}, {60, 16, 10}, {10, 18, 20}};
  for (const Step& c : steps)
    EXPECT_EQ(CCountPileUI::GridLabelStep(c.plotHeight, c.labelHeight), c.step) << c.plotHeight;

  // No other item has this colour, so the last item can be found in the picture by its pixels.
  const QColor last(0xE0, 0x40, 0x30);
  for (const QSize size : {QSize(420, 220), QSize(1280, 720)}) {
    CCountPileUI pile;
    pile.SetAnimationTimes(0, 500);
    QFont big;
    // Three rows at this font size need at least 180 pixels, which is tight in the chart 220 high.
    big.setPixelSize(60);
    pile.SetTextFont(1, big);
    pile.AddItem(0x30B060, 10, QStringLiteral("Expected"));
    pile.AddItem(0x30B0F0, 5, QStringLiteral("Signed in"));
    pile.AddItem(last.rgb() & 0xFFFFFF, 5, QStringLiteral("Absent"));
    // Shows the bars at full height at once, so the picture does not depend on a timer.
    pile.EnableAnimation(false);
    pile.resize(size);
    const QImage img = pile.Render().toImage();
    int legendPixels = 0, cutPixels = 0;
    // The bars end above the bottom margin: the colour on the last pixel row is the legend's.
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y) == last) {
          if (y == img.height() - 1) ++cutPixels;
          if (x >= img.width() / 2) ++legendPixels;
        }
    EXPECT_GT(legendPixels, 0) << "the last legend row shows at " << size.width();
    EXPECT_EQ(cutPixels, 0) << "and ends above the bottom edge at " << size.width();
  }
}

// Steps the animation by hand first, where the number of steps is exact, then lets the timer do
// it.
TEST(ChartAnimation, BarsGrowInStepsAndEndAtTheirValues) {
  CCountPileUI pile;
  pile.resize(800, 500);
  Fill(pile, {30, 10});
  pile.SetAnimationTimes(1600, 200);
  pile.EnableAnimation(true);
  ASSERT_TRUE(pile.IsAnimating());
  // Switching the animation on starts the bars from zero, although the values are already set.
  EXPECT_EQ(pile.ShownValue(0), 0u);
  pile.Render();
  int steps = 0;
  double last = 0;
  // The limit of 100 makes an animation that does not end fail the test instead of hanging it.
  while (pile.IsAnimating() && steps < 100) {
    pile.AdvanceAnimation();
    ++steps;
    // A bar may stand still but must not sink between two steps.
    EXPECT_GE(pile.CurrentShare(0), last);
    last = pile.CurrentShare(0);
    if (pile.IsAnimating()) {
      EXPECT_LE(pile.ShownValue(0), 30u);
    }
  }
  EXPECT_EQ(steps, 8);  // 1600 / 200
  EXPECT_EQ(pile.ElapsedMs(), 1600);
  EXPECT_EQ(pile.ShownValue(0), 30u);
  EXPECT_EQ(pile.ShownValue(1), 10u);
  // 10 of 40 is 0.25, reached exactly because the last step sets the final value.
  EXPECT_DOUBLE_EQ(pile.CurrentShare(1), 0.25);
  // Off: the bars stand at their heights at once.
  pile.EnableAnimation(false);
  EXPECT_FALSE(pile.IsAnimating());
  EXPECT_DOUBLE_EQ(pile.CurrentShare(0), 0.75);
  // The timer drives the steps by itself.
  pile.SetAnimationTimes(400, 20);
  pile.EnableAnimation(true);
  // 20 steps of 20 ms take about 400 ms. WaitFor lets the event loop run, which the timer needs; 5
  // seconds leaves room for a slow machine.
  EXPECT_TRUE(WaitFor([&] { return !pile.IsAnimating(); }, 5000));
  EXPECT_EQ(pile.ShownValue(0), 30u);
}

// Render keeps its pixmap between calls. The creation count shows that a second call at the same
// size reuses it and that growing the control makes exactly one more.
TEST(ChartPixmap, MadeOnceAndRemadeWhenTheControlGrows) {
  CCountPieUI pie;
  pie.resize(400, 300);
  Fill(pie, {2, 3});
  const QPixmap first = pie.Render();
  EXPECT_EQ(first.size(), QSize(400, 300));
  pie.Render();
  EXPECT_EQ(pie.PixmapCreations(), 1);
  pie.resize(800, 600);
  EXPECT_EQ(pie.Render().size(), QSize(800, 600));
  EXPECT_EQ(pie.PixmapCreations(), 2);
  // Something was painted: not every pixel is transparent.
  const QImage img = pie.Render().toImage();
  bool painted = false;
  // Looks at every seventh pixel in both directions and stops at the first one with any opacity.
  for (int y = 0; y < img.height() && !painted; y += 7)
    for (int x = 0; x < img.width() && !painted; x += 7) painted = qAlpha(img.pixel(x, y)) != 0;
  EXPECT_TRUE(painted);
}

// The mark follows the font until a size is given, and its height stays within the label in both
// cases.
TEST(ColourLabel, MarkSizeAndAttributes) {
  CLabelColorUI label;
  label.resize(200, 40);
  EXPECT_TRUE(label.SetAttribute(QStringLiteral("markcolor"), QStringLiteral("#FF0000")));
  EXPECT_EQ(label.MarkColour(), QColor(255, 0, 0));
  // Automatic: font height + 8, at most the inner height; width two thirds of it.
  const int h = std::min(label.fontMetrics().height() + 8, label.contentsRect().height());
  EXPECT_EQ(label.MarkRect().height(), h);
  EXPECT_EQ(label.MarkRect().width(), 2 * h / 3);
  EXPECT_TRUE(label.SetAttribute(QStringLiteral("marksize"), QStringLiteral("12,60")));
  // The width is taken as given, but the height of 60 is cut to the label's 40.
  EXPECT_EQ(label.MarkRect().size(), QSize(12, 40));
  EXPECT_EQ(label.GetClass(), QStringLiteral("LabelColorUI"));
  CButtonOptionUI option;
  EXPECT_EQ(option.GetClass(), QStringLiteral("ButtionOptionUI"));
  // Asking by this name returns the address of the object itself, whereas the name Option only has
  // to return something.
  EXPECT_EQ(option.GetInterface(QStringLiteral("ButtionOption")), static_cast<void*>(&option));
  EXPECT_NE(option.GetInterface(QStringLiteral("Option")), nullptr);
}

// Names are sorted by character code in descending order, so the Chinese name comes first and
// lower case stands before upper case. Exact duplicates are merged, but arial and Arial remain two
// faces.
TEST(FontFaces, DescendingPreselectAndExactSearch) {
  const QStringList sorted = SortedFontFaces({QStringLiteral("Arial"), QStringLiteral("宋体"),
                                              QStringLiteral("DejaVu Sans"),
                                              QStringLiteral("Arial"), QStringLiteral("arial")});
  EXPECT_EQ(sorted, (QStringList{QStringLiteral("宋体"), QStringLiteral("arial"),
                                 QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")}));
  EXPECT_EQ(PreselectedFontIndex(sorted), 0);
  // When no preferred face is present the first entry is taken; only an empty list gives -1.
  EXPECT_EQ(PreselectedFontIndex({QStringLiteral("b"), QStringLiteral("a")}), 0);
  EXPECT_EQ(PreselectedFontIndex({}), -1);
  // Without 宋体 a text face of the system, never the math face that sorts first.
  const QStringList linux = SortedFontFaces(
      {QStringLiteral("DejaVu Math TeX Gyre"), QStringLiteral("DejaVu Sans"),
       QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("C059")});
  // value() returns an empty string for an index outside the list, so a result of -1 shows up as a
  // failed comparison.
  const auto preselected = [](const QStringList& faces, const char* language) {
    return faces.value(PreselectedFontIndex(faces, QLatin1String(language)));
  };
  // Both faces are installed, so the language decides: English takes the plain one, Chinese the
  // one with CJK characters.
  EXPECT_EQ(preselected(linux, "en"), QStringLiteral("Noto Sans"));
  EXPECT_EQ(preselected(linux, "zh"), QStringLiteral("Noto Sans CJK SC"));
  const QStringList noNoto{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Math TeX Gyre")};
  EXPECT_EQ(preselected(noNoto, "en"), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(preselected(noNoto, "zh"), QStringLiteral("DejaVu Sans"));
  const QStringList& installed = InstalledFontFaces();
  ASSERT_FALSE(installed.isEmpty());
  // The installed list is sorted and free of duplicates already, so sorting it again changes
  // nothing. The indices in the combo box are the same as in this list.
  EXPECT_EQ(SortedFontFaces(installed), installed);
  EXPECT_EQ(&installed, &InstalledFontFaces());  // read once
  CComboUI combo;
  FillFontCombo(combo);
  EXPECT_EQ(combo.GetCount(), installed.size());
  EXPECT_EQ(combo.GetCurSel(), PreselectedFontIndex(installed));
  EXPECT_EQ(FindFontInCombo(combo, installed.last()), installed.size() - 1);
  EXPECT_EQ(FindFontInCombo(combo, QStringLiteral("no such face")), -1);
}

// A screen reader sees the chart as one object, named by its tooltip, with one child for each
// item.
TEST(ChartAccessibility, ItemsAreReadAsNameAndValue) {
  CCountPieUI pie;
  pie.setToolTip(QStringLiteral("Sign-in chart"));
  pie.SetShowType(CountShowType::CountAndPercent);
  pie.AddItem(0x00FF00, 5, QStringLiteral("Signed in:"));
  pie.AddItem(0xFF0000, 15, QStringLiteral("Absent:"), true);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&pie);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->role(), QAccessible::Chart);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Sign-in chart"));
  ASSERT_EQ(a->childCount(), 2);
  // The colon of the item name is dropped with the short name and put back once between name and
  // value. 5 of 20 gives 25 percent.
  EXPECT_EQ(a->child(0)->text(QAccessible::Name), QStringLiteral("Signed in: 5(25.00%)"));
  EXPECT_EQ(a->child(1)->text(QAccessible::Value), QStringLiteral("15(75.00%)"));
  EXPECT_EQ(a->indexOfChild(a->child(1)), 1);
  pie.ClearItems();
  // The interface obtained before the clearing follows the chart's current items, so the children
  // disappear and an index out of range gives null.
  EXPECT_EQ(a->childCount(), 0);
  EXPECT_EQ(a->child(0), nullptr);
}
