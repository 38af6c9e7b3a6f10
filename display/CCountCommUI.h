#pragma once
// The common base of the pie and the bar chart: the data items (owned copies), the two text
// styles (0: labels on the chart, 1: the legend), the line colour, what the value texts show,
// the margins and the off-screen pixmap every frame is painted into.
//
// The pixmap is made at the first paint with the control's size in device pixels and reused;
// when the control later changes size (a window placed on a bigger monitor) or moves to a
// screen of another pixel ratio, it is made again at the new size, so nothing is ever scaled up.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "signvote/Percent.h"
#include "toolkit/CControlUI.h"

class QPainter;

struct CountItem {
  QColor colour;
  QColor sideColour;  // the dark sides in 3D drawing
  uint32_t value = 0;
  double share = 0;                 // of the total, for the geometry
  percent::Hundredths percent = 0;  // the share printed: the items' add up to 100.00 %
  QString name;                     // up to 255 characters
  QString shortName;                // trailing blanks and one trailing ":" or "：" removed
};

enum class CountShowType : int { Percent = 1, Count = 2, CountAndPercent = 3 };

// A margin: pixels, or (pixels == -1) a fraction of the drawing width.
struct ChartMargin {
  int pixels = -1;
  double fraction = 0;
  double Resolve(double width) const { return pixels != -1 ? double(pixels) : width * fraction; }
};

class CCountCommUI : public QWidget, public CControlUI {
  Q_OBJECT
 public:
  static constexpr int kMaxNameLength = 255;
  static constexpr int kLabelStyle = 0;
  static constexpr int kLegendStyle = 1;

  explicit CCountCommUI(QWidget* parent = nullptr);
  ~CCountCommUI() override;
  QWidget* GetWidget() override { return this; }
  QString GetClass() const override { return QStringLiteral("CountCommUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;

  // --- Items.
  void ClearItems();
  // colour is 0x00RRGGBB; sideColour 0 is computed (each channel minus 32, floored at 0).
  void AddItem(uint32_t colour, uint32_t value, const QString& name, bool redraw = false,
               uint32_t sideColour = 0);
  const std::vector<CountItem>& Items() const { return items_; }
  uint64_t Total() const { return total_; }
  int LargestIndex() const { return largest_; }    // first one on a tie; -1 when empty
  int SmallestIndex() const { return smallest_; }  // last one on a tie; -1 when empty

  // --- Texts.
  void SetTextColour(int style, const QColor& colour);
  // A font of the window's skin by id, or a font of its own.
  void SetTextFontIndex(int style, int fontIndex);
  void SetTextFont(int style, const QFont& font);
  QFont TextFont(int style) const;
  QColor TextColour(int style) const;
  void SetLineColour(const QColor& c) {
    lineColour_ = c;
    update();
  }
  QColor LineColour() const { return lineColour_; }
  void SetShowType(CountShowType t) {
    showType_ = t;
    update();
  }
  CountShowType ShowType() const { return showType_; }
  // The value text of an item as the show type asks ("5", "25.00%", "5(25.00%)").
  QString ValueText(uint32_t value, percent::Hundredths share) const;
  QString ValueText(int index) const;
  // A line above the legend rows ("Expected: 30"); empty for none.
  void SetLegendCaption(const QString& caption) {
    legendCaption_ = caption;
    UpdateAccessibleText();
    update();
  }
  const QString& LegendCaption() const { return legendCaption_; }

  // --- Margins (resolved for a drawing width).
  ChartMargin up, down, left, right, legend;
  int Depth() const { return depth_; }
  void SetDepth(int px) {
    depth_ = px < 0 ? 0 : px;
    update();
  }

  // Paints the chart into its pixmap (made or remade at the control's device size) and returns
  // it; paintEvent copies it to the screen in one operation.
  const QPixmap& Render();
  // How often the pixmap was (re)made, for the tests.
  int PixmapCreations() const { return pixmapCreations_; }

  // Helpers shared with the tests.
  static QColor SideColourOf(const QColor& colour);
  static QString ShortNameOf(const QString& name);

 protected:
  void paintEvent(QPaintEvent* e) override;
  // Draws the whole chart on a cleared pixmap of W x H logical pixels.
  virtual void PaintChart(QPainter& p, int width, int height) = 0;
  // The legend rows from (x0, y0): box, name, value text; values from valueOf(i).
  void PaintLegend(QPainter& p, int x0, int y0, int nameWidth, int rightEdge,
                   const std::function<QString(int)>& valueOf) const;
  // Widest legend row (box + widest name + widest value) and widest name, in the legend style.
  void MeasureLegend(const std::function<QString(int)>& valueOf, int& widestRow,
                     int& widestName) const;
  void UpdateAccessibleText();

  // The operator's legend size is meant for the projection screen: in a smaller window the
  // legend's font is scaled down until its rows fit height and its widest row width, rather
  // than being cut at the edge or pushing the chart out. Called before MeasureLegend.
  void FitLegend(const std::function<QString(int)>& valueOf, int height, int width);
  QFont LegendFont() const;

  // Rows the legend takes: the items and the caption.
  int LegendRows() const { return int(items_.size()) + (legendCaption_.isEmpty() ? 0 : 1); }

  std::vector<CountItem> items_;
  int depth_ = 0;
  double legendScale_ = 1;

 private:
  struct TextStyle {
    QColor colour = Qt::white;
    int fontIndex = 0;
    std::optional<QFont> font;  // set by the window; else the skin's font of fontIndex
  };
  void Recompute();

  uint64_t total_ = 0;
  int largest_ = -1, smallest_ = -1;
  TextStyle styles_[2];
  QColor lineColour_ = Qt::black;
  CountShowType showType_ = CountShowType::Count;
  QString legendCaption_;
  QPixmap pixmap_;
  int pixmapCreations_ = 0;
};
