#pragma once
// The seat of the hall layout editor: selection within a group, dragging and resizing with the
// mouse (eight handles), keyboard moves and resizes, Delete. Every change sends
// "selectchanged" to the window.
#include <vector>

#include "meeting/CUnitMeetLayoutNoDrag.h"

class CContainerUI;

class CUnitMeetLayoutCanDrag : public CUnitMeetLayoutNoDrag {
  Q_OBJECT
 public:
  static constexpr int kHandleSize = 8;
  static constexpr int kMinSide = 5;  // a seat must stay wider and higher than this
  // The one-step move an arrow key names; false for any other key.
  static bool ArrowStep(int key, int& dx, int& dy);
  // Resize handles, clockwise from the top-left corner; none over the seat's body or outside it.
  enum Handle : int {
    kNoHandle = -1,
    kHandleTopLeft = 0,
    kHandleTop = 1,
    kHandleTopRight = 2,
    kHandleRight = 3,
    kHandleBottomRight = 4,
    kHandleBottom = 5,
    kHandleBottomLeft = 6,
    kHandleLeft = 7,
  };

  explicit CUnitMeetLayoutCanDrag(QWidget* parent = nullptr);
  ~CUnitMeetLayoutCanDrag() override;
  QString GetClass() const override { return QStringLiteral("UnitMeetLayoutCanDragUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;

  QString GetGroup() const { return group_; }
  void SetGroup(const QString& group);
  // The seats of a group in the order they joined it.
  static std::vector<CUnitMeetLayoutCanDrag*> GroupMembers(const QString& group);

  bool IsSelected() const { return selected_; }
  // On deselects every other seat of the group. Sends "selectchanged" when it changed.
  void SetSelected(bool on);
  // Changes only this seat (as a click with Control does), e.g. for a marquee.
  void SetSelectedKeepOthers(bool on) { ChangeSelection(on, false); }

  // Every other seat of the group that had this address gets this seat's previous address.
  void SetAddress(int address) override;

  // The handle under a point (seat coordinates), kNoHandle elsewhere.
  int HandleAt(const QPoint& pos) const;
  // Whether a rectangle (container coordinates) is acceptable: wider and higher than 5 pixels,
  // both corners inside the container (limited to its fixed size when that is smaller).
  bool RectAllowed(const QRect& r) const;
  // Moves to r when allowed; true when moved.
  bool TryMoveTo(const QRect& r);

  bool ShowsFrame() const override { return selected_; }

  // Space, Enter and the accessible press action select the seat, as a click does.
  bool PressSeat() override;
  bool IsSelectableSeat() const override { return true; }
  bool IsSeatSelected() const override { return selected_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // Clicks focus every editor seat (the arrows move the selection); Tab reaches one of them.
  Qt::FocusPolicy SeatFocusPolicy(bool tabStop) const override {
    return tabStop ? Qt::StrongFocus : Qt::ClickFocus;
  }

 private:
  std::vector<CUnitMeetLayoutCanDrag*> SelectedOfGroup();
  void ChangeSelection(bool on, bool exclusive);
  void UpdateCursor(const QPoint& pos);
  void ResizeBy(const QPoint& delta);
  void DeleteSeat();
  void StepSelection(bool larger);
  CContainerUI* Container() const;

  QString group_;
  bool selected_ = false;
  bool pressed_ = false;
  bool moved_ = false;
  bool moving_ = false;
  int handle_ = kNoHandle;
  QPoint lastPos_;  // global
  QRect startRect_;
};
