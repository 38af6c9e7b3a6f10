/*
 * Draws counted items as 3D bars before a wall with grid levels, and lets the bars grow in timed
 * steps. The item shares are the final heights, while current_ holds the heights shown now;
 * SyncBars keeps the two lists equally long before a paint or a step indexes them. EnableAnimation
 * resets the heights and starts the timer, AdvanceAnimation raises them on each tick, and
 * FinishAnimation sets them to the shares. PaintChart also leaves its plot height behind, from
 * which the next step takes its smallest growth.
 */
#include "display/CCountPileUI.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "display/ChartNumbers.h"

CCountPileUI::CCountPileUI(QWidget* parent) : CCountCommUI(parent) {
  up.pixels = 0;
  down.pixels = 50;
  left.pixels = 50;
  right.pixels = 90;
  depth_ = kDefaultDepth;
  // The chart drives its own steps, so it grows in any window that shows it.
  timer_ = new QTimer(this);
  // The timer is a child of the chart and goes away with it, so no tick can reach a destroyed
  // chart.
  connect(timer_, &QTimer::timeout, this, &CCountPileUI::AdvanceAnimation);
}

void* CCountPileUI::GetInterface(const QString& name) {
  if (name == QLatin1String("CountPile")) return this;
  return CCountCommUI::GetInterface(name);
}

bool CCountPileUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  // A name that is none of the three colours leaves target null and goes on to the base class.
  QColor* target = n == QLatin1String("wallcolor")    ? &wallColour
                   : n == QLatin1String("floorcolor") ? &floorColour
                   : n == QLatin1String("gridcolor")  ? &gridColour
                                                      : nullptr;
  if (!target) return CCountCommUI::SetAttribute(name, value);
  *target = CChartNumbers(value).NextColour();
  update();
  return true;
}

CCountPileUI::BarRow CCountPileUI::ComputeBars(int PW, int n, int widestShortName, int gl, int gr) {
  BarRow row;
  if (n <= 0) return row;
  const double bw0 = widestShortName + 8;
  double space = 0, outerLeft = gl, outerRight = gr;
  // With room for it, bars and spaces share one width. For 3 bars, gaps of 88, a widest name of 42
  // (so 50 per bar) and a plot of 676, the need is 176 + 250 = 426; the width becomes 500 / 5 =
  // 100 and the bars start at 88, 288 and 488.
  if (PW >= gl + gr + bw0 * (2 * n - 1) || n == 1) {
    // Bars and the spaces between them equally wide.
    row.barWidth = double(PW - gl - gr) / (2 * n - 1);
    space = row.barWidth;
  } else {
    // Here the bars keep the width of the names and only the spaces give way. The same 3 bars in a
    // plot of 400 would get spaces of 37 between the outer gaps; that is less than a gap of 88, so
    // all four spaces become 250 / 4 = 62.5 and the bars start at 62.5, 175 and 287.5.
    row.barWidth = bw0;
    bool even = PW < gl + n * bw0 + gr;
    if (!even) {
      space = (PW - n * bw0 - gl - gr) / (n - 1);
      even = space < gl || space < gr;
    }
    if (even) outerLeft = outerRight = space = (PW - n * bw0) / (n + 1);
  }
  // A single bar takes the first branch whatever the width, so a plot narrower than its two gaps
  // would give it a negative width.
  if (row.barWidth < 1) row.barWidth = 1;
  // The row is centred in what remains.
  const double used = n * row.barWidth + (n - 1) * space;
  const double first = outerLeft + std::max(0.0, (PW - outerLeft - outerRight - used) / 2);
  for (int i = 0; i < n; ++i) row.lefts.push_back(first + i * (row.barWidth + space));
  return row;
}

int CCountPileUI::GridLabelStep(int plotHeight, int labelHeight) {
  // A plot of 200 px has levels 10 px apart; labels 17 px high do not fit at step 1, but do at
  // step 2 with 20 px. The steps tried all divide 20, so the bottom level always falls on one, and
  // if none is enough only the top and the bottom keep their labels.
  const double spacing = double(plotHeight) / (kGridLevels - 1);
  for (int step : {1, 2, 4, 5, 10})
    if (spacing * step >= labelHeight) return step;
  return kGridLevels - 1;
}

QString CCountPileUI::GridLabel(int level) {
  if (level <= 0) return QStringLiteral("1");
  if (level >= kGridLevels - 1) return QStringLiteral("0");
  const double v = 1.0 - 0.05 * level;
  // Odd levels need two decimals and even ones only one: level 3 gives 0.85, level 4 gives 0.8.
  return QString::asprintf(level % 2 ? "%0.2f" : "%0.1f", v);
}

void CCountPileUI::SetAnimationTimes(int totalMs, int stepMs) {
  totalMs_ = std::max(0, totalMs);
  // The step is a divisor in AdvanceAnimation, so zero or less is replaced here. A total of 0 is
  // allowed and makes EnableAnimation show the final heights at once.
  stepMs_ = stepMs > 0 ? stepMs : 500;
}

// Call it after the items and the times are set: the list of heights is sized from the items, and
// the timer takes the step length as it is at this moment. Calling it again while bars grow starts
// them over from 0.
void CCountPileUI::EnableAnimation(bool on) {
  animationOn_ = on;
  elapsedMs_ = 0;
  current_.assign(items_.size(), 0.0);
  if (on && !items_.empty() && totalMs_ > 0) {
    animating_ = true;
    timer_->start(stepMs_);
  } else {
    FinishAnimation();
  }
  update();
}

void CCountPileUI::SyncBars() {
  if (!animating_) {
    current_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) current_[i] = items_[i].share;
    return;
  }
  while (current_.size() < items_.size()) current_.push_back(0.0);
  // Heights belong to positions, not to items: a list that is refilled during the animation goes
  // on from the heights already reached.
  if (current_.size() > items_.size()) current_.resize(items_.size());
}

// Sets the heights without asking for a repaint; the callers do that afterwards.
void CCountPileUI::FinishAnimation() {
  animating_ = false;
  timer_->stop();
  current_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) current_[i] = items_[i].share;
}

void CCountPileUI::AdvanceAnimation() {
  if (!animating_) return;
  SyncBars();
  // Rounded up, so a total of 2000 ms in steps of 300 counts as 7 steps.
  const int steps = std::max(1, int(std::ceil(double(totalMs_) / stepMs_)));
  const double largest = LargestIndex() >= 0 ? items_[size_t(LargestIndex())].share : 0;
  const double onePixel = plotHeight_ > 0 ? 1.0 / plotHeight_ : 0;
  // Every bar grows by the same amount, so small bars arrive first. With a largest share of 0.6
  // and 6 steps the growth is 0.1, and a bar of 0.25 stands at 0.1, 0.2 and then 0.25. In a plot
  // of 200 px the growth is at least 0.005, one pixel; before the first paint that lower bound is
  // 0.
  const double growth = std::max(onePixel, largest / steps);
  bool allThere = true;
  for (size_t i = 0; i < items_.size(); ++i) {
    current_[i] = std::min(items_[i].share, current_[i] + growth);
    if (current_[i] < items_[i].share) allThere = false;
  }
  elapsedMs_ += stepMs_;
  // The last step shows the true figures, whatever rounding the steps left.
  if (allThere || elapsedMs_ >= totalMs_) FinishAnimation();
  update();
}

uint32_t CCountPileUI::ShownValue(size_t i) const {
  if (i >= items_.size()) return 0;
  const CountItem& it = items_[i];
  const double cur = i < current_.size() ? current_[i] : it.share;
  if (!animating_ || it.share <= 0 || cur >= it.share) return it.value;
  // Cut to a whole number: a value of 40 with a share of 0.5 shows 20 when the bar has reached
  // 0.25. The test above also keeps a share of 0 out of the division.
  return uint32_t(double(it.value) * cur / it.share);
}

void CCountPileUI::PaintChart(QPainter& p, int W, int H) {
  SyncBars();
  auto shownText = [this](int i) {
    const size_t k = size_t(i);
    const uint32_t v = ShownValue(k);
    const CountItem& it = items_[k];
    // The percentage shrinks together with the growing value; an item whose value is 0 keeps its
    // own, as it would be the divisor.
    return ValueText(v, it.value ? it.percent * percent::Hundredths(v) / it.value : it.percent);
  };
  const int legendTop = int(up.Resolve(W)) + kLegendOffset;
  FitLegend(shownText, H - legendTop - 4, W * 2 / 5);
  int R = 0, nameWidth = 0;
  MeasureLegend(shownText, R, nameWidth);
  const QFont labelFont = TextFont(kLabelStyle);
  const QFontMetrics fm(labelFont);
  int SN = 0;
  for (const CountItem& it : items_) SN = std::max(SN, fm.horizontalAdvance(it.shortName));
  const int AW = fm.horizontalAdvance(QStringLiteral("0.00")), AH = fm.height();
  const int d = depth_;
  const int upPx = int(up.Resolve(W)), downPx = int(down.Resolve(W));
  const int leftPx = int(left.Resolve(W)), rightPx = int(right.Resolve(W));
  const int xp = AW + d + leftPx;
  // What the labels, the depth, the margins and the legend leave. With W 1000, labels 30, depth
  // 21, margins 50 and 90 and a legend of 200, the plot starts at 101 and is 609 wide.
  const int PW = W - d - AW - R - rightPx - leftPx;
  const int PH = H - d - AH - downPx - upPx;
  // Without room for a plot nothing is painted, the legend included, and plotHeight_ keeps the
  // figure of the last full paint.
  if (PW <= 0 || PH <= 0) return;
  plotHeight_ = PH;
  const QRect plot(xp, upPx, PW, PH);
  const QPointF toFront(-d, d);  // from the back plane to the front plane

  // Wall, floor and frame.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(LineColour());
  QPolygonF wall{QPointF(xp, upPx), QPointF(xp, upPx + PH), QPointF(xp, upPx + PH) + toFront,
                 QPointF(xp, upPx) + toFront};
  p.setBrush(wallColour);
  p.drawPolygon(wall);
  QPolygonF floor{QPointF(xp, upPx + PH), QPointF(xp + PW, upPx + PH),
                  QPointF(xp + PW, upPx + PH) + toFront, QPointF(xp, upPx + PH) + toFront};
  p.setBrush(floorColour);
  p.drawPolygon(floor);
  p.setBrush(Qt::NoBrush);
  p.drawRect(plot);

  // Grid levels and their labels; in a low chart only every second or fourth level is
  // labelled, so the labels never run into each other.
  p.setFont(labelFont);
  const int labelEvery = GridLabelStep(PH, AH);
  for (int i = 0; i < kGridLevels; ++i) {
    const double y = upPx + i * double(PH) / (kGridLevels - 1);
    if (i > 0 && i < kGridLevels - 1) {
      p.setPen(QPen(gridColour, 1, Qt::DotLine));
      p.drawLine(QPointF(xp - d, y + d), QPointF(xp, y));
      p.drawLine(QPointF(xp, y), QPointF(xp + PW, y));
    }
    if (i % labelEvery != 0 && i != kGridLevels - 1) continue;
    p.setPen(TextColour(kLabelStyle));
    const double labelRight = xp - d - 5;
    p.drawText(QRectF(labelRight - AW - 20, y + d - AH / 2.0, AW + 20, AH),
               Qt::AlignRight | Qt::AlignVCenter, GridLabel(i));
  }

  // Bars, front first, standing on the floor's front edge.
  const BarRow row = ComputeBars(PW, int(items_.size()), SN);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (size_t i = 0; i < items_.size(); ++i) {
    const CountItem& it = items_[i];
    const double h = current_[i] * PH;
    // ComputeBars counts from the plot's left edge on the back plane; taking off the depth moves
    // the bar to the front plane, as adding it does for the bottom.
    const double x = xp - d + row.lefts[i];
    const double bottom = upPx + PH + d;
    const double top = bottom - h;
    const double w = row.barWidth;
    const QPointF back(d, -d);
    p.setPen(QPen(LineColour(), 1));
    p.setBrush(it.colour);
    p.drawRect(QRectF(x, top, w, h));
    p.drawPolygon(QPolygonF{QPointF(x, top), QPointF(x + w, top), QPointF(x + w, top) + back,
                            QPointF(x, top) + back});
    p.setBrush(it.sideColour);
    p.drawPolygon(QPolygonF{QPointF(x + w, top), QPointF(x + w, bottom),
                            QPointF(x + w, bottom) + back, QPointF(x + w, top) + back});
    p.setPen(TextColour(kLabelStyle));
    const QString value = shownText(int(i));
    const double textW = std::max<double>(fm.horizontalAdvance(value), w + d);
    p.drawText(QRectF(x + (w + d - textW) / 2, top - d - 2 - AH, textW, AH), Qt::AlignCenter,
               value);
    // A name as wide as its bar's share of the row at most: neighbours never touch (the
    // legend beside gives the whole name).
    const double pitch = i + 1 < items_.size() ? row.lefts[i + 1] - row.lefts[i] : PW;
    const int room = int(std::max<double>(w, pitch - 6));
    const QString name = fm.elidedText(it.shortName, Qt::ElideRight, room);
    const double nameW = std::max<double>(fm.horizontalAdvance(name), w);
    p.drawText(QRectF(x + (w - nameW) / 2, bottom + 2, nameW, AH), Qt::AlignCenter, name);
  }
  // Half the right margin stays free on either side of the legend: with the figures above the plot
  // ends at 710, the legend starts at 755 and ends at 955.
  PaintLegend(p, W - rightPx / 2 - R, legendTop, nameWidth, W, shownText);
}
