#pragma once
// The palette control of the hall editor: drag it onto the hall to add a seat. While dragging
// a ghost of its picture follows the mouse; releasing sends "click" with the dropped rectangle
// in window coordinates: lParam = left | top << 16, wParam = right | bottom << 16.
#include <QPointer>

#include "toolkit/CLabelUI.h"

class QLabel;

class CUnitDragAdd : public CLabelUI {
  Q_OBJECT
 public:
  explicit CUnitDragAdd(QWidget* parent = nullptr);
  ~CUnitDragAdd() override;
  QString GetClass() const override { return QStringLiteral("UnitDragAddUI"); }
  void* GetInterface(const QString& name) override;

  bool IsDragging() const { return dragging_; }
  // The rectangle of the control's size centred on a window point.
  QRect DropRect(const QPoint& windowPos) const;
  static void PackRect(const QRect& r, uintptr_t& wParam, intptr_t& lParam);
  static QRect UnpackRect(uintptr_t wParam, intptr_t lParam);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QPixmap Picture() const;
  void MoveGhost(const QPoint& windowPos);
  void EndGhost();

  bool armed_ = false;
  bool dragging_ = false;
  QPointer<QLabel> ghost_;
};
