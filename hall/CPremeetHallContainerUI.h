#pragma once
// The hall of the layout editor: a vertical layout whose floating children are the editor's
// seats. A press on the empty hall starts a marquee ("downdrawrect") and sends "click"
// ("clicknotify" or "downdrawrect"); dragging selects the seats lying wholly inside it and sends
// "selectchanged". It answers the editor's questions about the seats it holds and can draw a
// grid under them.
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QRect>

#include "meeting/CUnitMeetLayoutCanDrag.h"
#include "toolkit/CContainerUI.h"

class QWidget;

class CPremeetHallContainerUI : public CVerticalLayoutUI {
  Q_OBJECT
 public:
  explicit CPremeetHallContainerUI(QWidget* parent = nullptr);
  ~CPremeetHallContainerUI() override;
  QString GetClass() const override { return QStringLiteral("PremeetHallContainerUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;

  bool ClickNotify() const { return clickNotify_; }
  bool DownDrawRect() const { return downDrawRect_; }
  void SetClickNotify(bool on) { clickNotify_ = on; }
  void SetDownDrawRect(bool on) { downDrawRect_ = on; }

  // The editor seats among the children, in container order.
  std::vector<CUnitMeetLayoutCanDrag*> Seats() const;
  int SelectedCount() const;
  std::vector<CUnitMeetLayoutCanDrag*> SelectedSeats() const;
  // The lowest label 1..512 that no seat carries (labels read as decimal numbers); -1 when
  // every number is taken.
  int NextSeatNumber() const;
  // The lowest address of the kind's range that no seat of that kind uses; -1 when full (or
  // for an unknown kind).
  int NextFreeAddress(int kind) const;
  int SeatCountOfKind(int kind) const;
  // The largest bottom edge of all seats; 0 without seats.
  int LowestFreeLine() const;

  // Marquee selection, r from the anchor to the pointer: every seat whose top-left and
  // bottom-right corners lie inside r (a corner on its right or bottom edge counts as outside)
  // is selected, every other one deselected.
  void SelectInside(const QRect& r);
  bool IsDragging() const { return dragging_; }
  QRect Marquee() const;

  // The grid drawn under the seats (0: none).
  void SetGridSize(int px);
  int GridSize() const { return grid_; }

  // The part of the container seen on the screen (container coordinates), clipped by the
  // scroll areas and windows around it.
  QRect VisibleRect() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void ShowMarquee();

  bool clickNotify_ = false;
  bool downDrawRect_ = false;
  bool dragging_ = false;
  QPoint anchor_;
  QPoint corner_;
  int grid_ = 0;
  QPointer<QWidget> band_;  // the marquee, drawn above the seats
};
