#pragma once
// The bar chart ("CountPile"): a plot area with a side wall and a floor, 21 grid levels, 3D
// bars with their value texts and short names, the legend, and bars that grow in steps.
#include <vector>

class QTimer;

#include "display/CCountCommUI.h"

class CCountPileUI : public CCountCommUI {
  Q_OBJECT
 public:
  static constexpr int kDefaultDepth = 21;
  static constexpr int kGap = 88;  // left and right of the row of bars
  static constexpr int kGridLevels = 21;
  static constexpr int kLegendOffset = 60;  // the legend's top below the chart's top margin
  static constexpr int kAnimationTimer = 1;

  explicit CCountPileUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("CountPileUI"); }
  void* GetInterface(const QString& name) override;
  // Besides the shared attributes: "wallcolor", "floorcolor", "gridcolor" (a dark page would
  // glare with the light defaults).
  bool SetAttribute(const QString& name, const QString& value) override;

  // Where the bars stand in a plot of width PW (offsets from the plot's left edge).
  struct BarRow {
    double barWidth = 0;
    std::vector<double> lefts;
  };
  static BarRow ComputeBars(int plotWidth, int count, int widestShortName, int gapLeft = kGap,
                            int gapRight = kGap);
  // Label of grid level i (0 top .. 20 bottom): "1", "0.95", "0.9", ..., "0".
  static QString GridLabel(int level);
  // Every how many grid levels a label is drawn so labels of labelHeight never overlap.
  static int GridLabelStep(int plotHeight, int labelHeight);

  // --- Animation.
  void SetAnimationTimes(int totalMs, int stepMs);
  // On: bars start at 0 and grow on every step; off: bars stand at their heights.
  void EnableAnimation(bool on);
  bool IsAnimating() const { return animating_; }
  // One step of the timer: grows every bar, adds the step time, stops at the end.
  void AdvanceAnimation();
  int ElapsedMs() const { return elapsedMs_; }
  int StepMs() const { return stepMs_; }
  // How far bar i has grown, as a share (its final height is its item's share).
  double CurrentShare(size_t i) const { return i < current_.size() ? current_[i] : 0; }
  // The value bar i shows now (value × current / final height while growing).
  uint32_t ShownValue(size_t i) const;

  QColor wallColour{255, 255, 128};
  QColor floorColour{Qt::white};
  QColor gridColour{128, 128, 128};

 protected:
  void PaintChart(QPainter& p, int width, int height) override;

 private:
  // Bars added while the animation runs start at 0; without animation they stand at full height.
  void SyncBars();
  void FinishAnimation();

  bool animationOn_ = false;
  bool animating_ = false;
  int totalMs_ = 0;
  int stepMs_ = 500;
  int elapsedMs_ = 0;
  double plotHeight_ = 0;  // of the last paint, for the 1-pixel minimum growth
  std::vector<double> current_;
  QTimer* timer_ = nullptr;
};
