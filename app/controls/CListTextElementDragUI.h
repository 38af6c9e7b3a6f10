#pragma once
// A list text row that can be dragged onto a seat. A press starts the drag; while it runs and
// the row is selected, the control under the mouse is looked up: a seat of the class
// "UnitAgendarBaseUI" becomes the target (hand cursor), anything else clears it ("no" cursor).
// Releasing over a target sends "item_draged" from the row with the seat as wParam; released
// anywhere else, nothing is sent.
#include "toolkit/CListUI.h"

class CListTextElementDragUI : public CListTextElementUI {
  Q_OBJECT
 public:
  explicit CListTextElementDragUI(QWidget* parent = nullptr);
  ~CListTextElementDragUI() override;
  QString GetClass() const override { return QStringLiteral("ListTextElementDragUI"); }
  void* GetInterface(const QString& name) override;

  bool IsDragging() const { return dragging_; }
  CControlUI* GetDragTarget() const { return target_; }
  // The seat control under a global point, or null.
  CControlUI* SeatAt(const QPoint& globalPos) const;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void Track(const QPoint& globalPos);
  void EndDrag();

  bool dragging_ = false;
  bool cursorSet_ = false;
  CControlUI* target_ = nullptr;
};
