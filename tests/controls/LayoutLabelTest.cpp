// The multi-line label's bands and the vertical-horizontal layout's placement and separators.
#include "app/controls/CMyLabelUI.h"
#include "app/controls/CVerHorLayoutUI.h"
#include "tests/controls/ControlsTestSupport.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace controlstest;

namespace {

// Two adjacent break characters count as one break, whichever they are, so "\r\n" and "\n\n" both
// split once, while four in a row split twice and leave an empty line between. A break at the very
// end starts no further line, and lines past the ninth are dropped.
TEST(MyLabel, SplitsAtBreaksIntoAtMostNineLines) {
  const struct {
    const char* text;
    QStringList lines;
  } cases[] = {
      {"Hello\r\nWorld", {"Hello", "World"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\n\nb", {"a", "b"}},          // a break directly followed by another is one break
      {"a\r\n\r\nb", {"a", "", "b"}},  // two such pairs are two breaks
      {"one\n", {"one"}},
      {"", {}},
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CMyLabelUI::SplitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
  // a line longer than the working buffer is cut to it
  const QStringList cut =
      CMyLabelUI::SplitLines(QString(5000, QLatin1Char('x')) + QStringLiteral("\nend"));
  // Two lines and not three: the surplus characters are thrown away, not carried over into a line
  // of their own.
  ASSERT_EQ(cut.size(), 2);
  EXPECT_EQ(cut[0].size(), CMyLabelUI::kLineBuffer);
  EXPECT_EQ(cut[1], QStringLiteral("end"));
}

// Two lines divide the label into three bands and fill the first two.
TEST(MyLabel, TwoLinesAreDrawnInTheFirstTwoOfThreeBands) {
  auto win = BuildWindow(R"(<VerticalLayout bkcolor="#FFFFFF">
      <MyLabel name="label" height="120" width="200" textcolor="#000000" align="center"/><Control/>
    </VerticalLayout>)");
  ASSERT_TRUE(win);
  auto* label = Find<CMyLabelUI>(*win, "label");
  ASSERT_TRUE(label);
  label->SetText(QStringLiteral("Hello\r\nWorld"));
  EXPECT_EQ(label->GetText(), QStringLiteral("Hello\r\nWorld"));
  ASSERT_EQ(label->GetLineCount(), 2);
  Settle();
  // A label has one band more than it has lines, and each line's strip is centred in its band.
  // With a 120-pixel contents height the band is 40; a strip of 20 would then start at 10 and at
  // 50.
  const int band = label->contentsRect().height() / 3;
  const int strip = QFontMetrics(label->font()).height() + 4;
  EXPECT_EQ(label->GetLineRect(0).top(), (band - strip) / 2);
  EXPECT_EQ(label->GetLineRect(1).top(), (band - strip) / 2 + band);
  EXPECT_EQ(label->GetLineRect(0).height(), strip);

  // Ink only in bands 0 and 1.
  const QImage img = label->grab().toImage();
  // Dark pixels are counted per third of the image. At height 120, row 39 gives 117 / 120 = 0 and
  // row 40 gives 1. The white background and black text make 128 a clear threshold.
  std::vector<int> inkPerBand(3, 0);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) ++inkPerBand[size_t(std::min(2, y * 3 / img.height()))];
  EXPECT_GT(inkPerBand[0], 0);
  EXPECT_GT(inkPerBand[1], 0);
  EXPECT_EQ(inkPerBand[2], 0);
}

// The first literal ends inside the open VerHorLayout tag, so attrs must be plain attributes. The
// children are 50 by 40 with a padding of 10.
QByteArray VerHorSkin(const char* attrs) {
  return QByteArray(
             R"(<VerticalLayout><VerHorLayout name="vh" width="300" height="300" childpadding="10" )") +
         attrs +
         R"(><Control name="c0" width="50" height="40"/><Control name="c1" width="50" height="40"/>
            <Control name="c2" width="50" height="40"/></VerHorLayout><Control/></VerticalLayout>)";
}

// One step right is 50 + 10 = 60 and one step down is 40 + 10 = 50; "vh" takes both at once, which
// puts the third child at (120, 100).
TEST(VerHorLayout, PlacesChildrenDownRightOrBoth) {
  const struct {
    const char* attrs;
    QPoint at[3];
  } cases[] = {
      {"layout=\"v\"", {{0, 0}, {0, 50}, {0, 100}}},
      {"layout=\"h\"", {{0, 0}, {60, 0}, {120, 0}}},
      {"layout=\"vh\"", {{0, 0}, {60, 50}, {120, 100}}},
      {"layout=\"diagonal\"", {{0, 0}, {60, 50}, {120, 100}}},  // not a mode: the default stays
  };
  for (const auto& c : cases) {
    auto win = BuildWindow(VerHorSkin(c.attrs));
    ASSERT_TRUE(win);
    for (int i = 0; i < 3; ++i) {
      CControlUI* child = win->FindControl(QStringLiteral("c%1").arg(i));
      ASSERT_TRUE(child);
      EXPECT_EQ(child->GetWidget()->geometry(), QRect(c.at[i], QSize(50, 40)))
          << c.attrs << " child " << i;
    }
  }
}

class VerHorDrag : public ::testing::Test {
 protected:
  void Build(const char* attrs) {
    // A 600-pixel window leaves the 300-pixel layout room to grow during a drag.
    win = BuildWindow(VerHorSkin(attrs), 600, 600);
    ASSERT_TRUE(win);
    vh = Find<CVerHorLayoutUI>(*win, "vh");
    ASSERT_TRUE(vh);
  }
  // Goes directly to the layout with the left button held; the position may lie outside it, as in
  // a real drag past the edge.
  void Move(const QPoint& local) {
    QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(vh->mapToGlobal(local)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vh, &e);
  }
  void Release(const QPoint& local) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(local), QPointF(vh->mapToGlobal(local)),
                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vh, &e);
    Settle();
  }
  std::unique_ptr<RecordingWindow> win;
  CVerHorLayoutUI* vh = nullptr;
};

// A positive sepheight puts the band at the bottom edge, at 300 - 6 = 294. Moving 20 down gives
// 320 before the button is released, and the release at the same point must not add the 20 again.
TEST_F(VerHorDrag, ImmediateSeparatorResizesDuringTheDrag) {
  Build("sepheight=\"6\" versepimm=\"true\"");
  const QRect sep = vh->GetVerSepRect();
  ASSERT_EQ(sep, QRect(0, 294, 300, 6));
  QTest::mousePress(vh, Qt::LeftButton, Qt::NoModifier, sep.center());
  Move(sep.center() + QPoint(0, 20));
  EXPECT_EQ(vh->GetFixedHeight(), 320);
  Release(sep.center() + QPoint(0, 20));
  EXPECT_EQ(vh->GetFixedHeight(), 320);
}

// Without an immediate attribute the width stays at 300 while the pointer moves. The release then
// applies the 30 pixels to the left as growth, 300 + 30 = 330.
TEST_F(VerHorDrag, DeferredSeparatorResizesWhenTheDragEnds) {
  Build("sepwidth=\"-6\"");  // at the left edge: dragging left widens
  const QRect sep = vh->GetHorSepRect();
  ASSERT_EQ(sep, QRect(0, 0, 6, 300));
  EXPECT_EQ(win->FindControl(QStringLiteral("c0"))->GetWidget()->x(),
            6);  // children keep off the band
  QTest::mousePress(vh, Qt::LeftButton, Qt::NoModifier, sep.center());
  Move(sep.center() + QPoint(-30, 0));
  EXPECT_EQ(vh->GetFixedWidth(), 300);
  Release(sep.center() + QPoint(-30, 0));
  EXPECT_EQ(vh->GetFixedWidth(), 330);
}

}  // namespace
