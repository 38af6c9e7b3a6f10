/*
 * Draws counted items as a raised pie with leader lines, value texts and a legend. PaintChart
 * measures the legend, gives its two widths to ComputeLayout, turns the shares into whole-degree
 * ends with EndAngles, and then paints the side layers, the top face, the leader lines and the
 * legend in that order. The layout and angle helpers are static and work on their arguments alone,
 * so they can be called without a widget.
 */
#include "display/CCountPieUI.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/ChartNumbers.h"

namespace {
constexpr int kLayoutSlack = 19;  // the legend keeps this much room beside the names
constexpr int kLegendExtra = 50;
constexpr int kMaxLayoutRounds = 100000;  // the loop gains 2 px a round; this only bounds nonsense
}  // namespace

CCountPieUI::CCountPieUI(QWidget* parent) : CCountCommUI(parent) {
  up.fraction = down.fraction = 0.11;
  left.fraction = right.fraction = 0.15601;
  legend.fraction = 0.2;
  depth_ = kDefaultDepth;
}

void* CCountPieUI::GetInterface(const QString& name) {
  // The pointer travels as void*, so the caller must cast it back to exactly this class.
  if (name == QLatin1String("CountPie")) return this;
  return CCountCommUI::GetInterface(name);
}

bool CCountPieUI::SetAttribute(const QString& name, const QString& value) {
  if (name.compare(QLatin1String("pie3dheight"), Qt::CaseInsensitive) == 0) {
    SetDepth(int(CChartNumbers(value).NextInt()));
    return true;
  }
  return CCountCommUI::SetAttribute(name, value);
}

CCountPieUI::Layout CCountPieUI::ComputeLayout(int width, int height, int up, int down, int left,
                                               int right, int legend, int depth, int widestRow,
                                               int widestName) {
  Layout l;
  int k = 0, s = 0;
  // A round takes 1 px off each side margin and adds 3 px of spacing, so the tested sum grows by 2
  // and the pie narrows by 1. With a name width of 100, a row width of 300 and a right margin of
  // 156 the sum starts at -44; after 32 rounds it is 20, which passes the slack of 19, and the pie
  // is 32 px narrower.
  for (int round = 0; round < kMaxLayoutRounds; ++round) {
    l.left = left - k;
    l.right = right - k;
    l.legendWidth = std::max(legend, widestRow + kLegendExtra);
    l.pieWidth = width - s - l.right - l.left - l.legendWidth;
    l.pieHeight = height - down - up - depth;
    if (widestName + s + l.right - widestRow > kLayoutSlack) break;
    k += 1;
    s += 3;
  }
  l.cx = l.left + l.pieWidth / 2;
  l.cy = up + l.pieHeight / 2;
  return l;
}

std::vector<int> CCountPieUI::EndAngles(const std::vector<CountItem>& items) {
  std::vector<int> ends;
  ends.reserve(items.size());
  int sum = 0;
  for (const CountItem& it : items) {
    // Each slice is rounded by itself before it is added, so shares of 0.25 and 0.335 give the
    // ends 90 and 211 (90 + 121).
    sum += int(it.share * 360.0 + 0.5);
    ends.push_back(sum);
  }
  return ends;
}

void CCountPieUI::PaintChart(QPainter& p, int W, int H) {
  if (items_.empty()) return;
  auto valueOf = [this](int i) { return ValueText(i); };
  FitLegend(valueOf, H - 4, W * 2 / 5);
  int R = 0, N = 0;
  MeasureLegend(valueOf, R, N);
  // Both vertical margins are resolved against the width as well, so a change of height alone
  // leaves them as they are.
  const int upPx = int(up.Resolve(W)), downPx = int(down.Resolve(W));
  const Layout l = ComputeLayout(W, H, upPx, downPx, int(left.Resolve(W)), int(right.Resolve(W)),
                                 int(legend.Resolve(W)), depth_, R, N);
  if (l.pieWidth > 0 && l.pieHeight > 0) {
    const std::vector<int> ends = EndAngles(items_);
    auto slices = [&](int top, bool sides) {
      int start = 0;
      for (size_t i = 0; i < items_.size(); ++i) {
        const int span = ends[i] - start;
        if (SliceDrawn(items_, i)) {
          const QColor c = sides ? items_[i].sideColour : items_[i].colour;
          p.setPen(c);
          p.setBrush(c);
          // Qt counts pie angles in sixteenths of a degree.
          p.drawPie(QRect(l.left, top, l.pieWidth, l.pieHeight), start * 16, span * 16);
        }
        // A skipped slice still moves the start, so the next one begins at its own angle.
        start = ends[i];
      }
    };
    // The sides: the pie drawn depth times, the lowest layer first, each one pixel higher.
    // Only the lowest layer's edge stays visible, so the layers above it need no antialiasing
    // (a fifth of the cost of the whole paint at full HD).
    for (int layer = 0; layer < depth_; ++layer) {
      p.setRenderHint(QPainter::Antialiasing, layer == 0);
      slices(upPx + depth_ - layer, true);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    slices(upPx, false);

    // Leader lines and value texts.
    const QFont f = TextFont(kLabelStyle);
    const QFontMetrics fm(f);
    p.setFont(f);
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!SliceDrawn(items_, i)) continue;
      // Half the slice is taken back from its end: a share of 0.25 that ends at 90 gives 45.
      const int mid = ends[i] - int(items_[i].share * 360.0 * 0.5);
      const double a = mid * std::numbers::pi / 180.0;
      // A quarter of the width is half the radius, so the line starts inside the slice; dividing
      // by 1.5 puts its other end a third of a radius outside the pie. The sine is subtracted
      // because y grows downwards.
      const QPointF inner(l.cx + std::cos(a) * l.pieWidth / 4.0,
                          l.cy - std::sin(a) * l.pieHeight / 4.0);
      const QPointF outer(l.cx + std::cos(a) * l.pieWidth / 1.5,
                          l.cy - std::sin(a) * l.pieHeight / 1.5);
      p.setPen(QPen(LineColour(), 1));  // black by default; a dark page sets a light one
      p.drawLine(inner, outer);
      const QString text = ValueText(int(i));
      const int tw = fm.horizontalAdvance(text), th = fm.height();
      QRectF box;
      if (outer.x() > inner.x())
        box = QRectF(outer.x() + 2, outer.y() - th / 2.0, tw, th);
      else if (outer.y() < inner.y())
        box = QRectF(outer.x() - tw / 2.0, outer.y() - 2 - th, tw, th);
      else
        box = QRectF(outer.x() - tw / 2.0, outer.y() + 2, tw, th);
      p.setPen(TextColour(kLabelStyle));
      p.drawText(box, Qt::AlignCenter, text);
    }
  }
  const int h = QFontMetrics(LegendFont()).height();
  const int n = LegendRows();
  // The legend starts two thirds of its height above the pie's top edge, but never above the
  // widget: 3 rows of 17 + 3 px and a top margin of 100 give 100 - 40 = 60.
  const int y0 = std::max(0, upPx - (h + 3) * n * 2 / 3);
  PaintLegend(p, W - l.legendWidth, y0, N, W, valueOf);
}
