#pragma once
// The pie chart ("CountPie"): a 3D pie of whole-degree slices with leader lines to the value
// texts, and the legend on the right.
#include <vector>

#include "display/CCountCommUI.h"

class CCountPieUI : public CCountCommUI {
  Q_OBJECT
 public:
  static constexpr int kDefaultDepth = 25;

  explicit CCountPieUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("CountPieUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;

  struct Layout {
    int left = 0, right = 0;  // after the loop moved them
    int legendWidth = 0;
    int pieWidth = 0, pieHeight = 0;
    int cx = 0, cy = 0;
  };
  // The layout loop: widestRow R and widestName N measured in the legend style.
  static Layout ComputeLayout(int width, int height, int up, int down, int left, int right,
                              int legend, int depth, int widestRow, int widestName);
  // End angle of every slice in whole degrees, counter-clockwise from the positive x axis.
  static std::vector<int> EndAngles(const std::vector<CountItem>& items);
  // Is slice i drawn? (a value, or the first item)
  static bool SliceDrawn(const std::vector<CountItem>& items, size_t i) {
    return items[i].value != 0 || i == 0;
  }

 protected:
  void PaintChart(QPainter& p, int width, int height) override;
};
