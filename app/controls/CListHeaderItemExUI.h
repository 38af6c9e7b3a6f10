#pragma once
// A list header item with a check box (its column 0) and the sort picture of its column.
// Header-item rule: setting its state by the mouse or through the list's SetCheck sets its own
// check box and its column in every row; the plain SetCheck touches only its own data.
#include "app/controls/ICheckItemListUI.h"
#include "toolkit/CListUI.h"

class CListHeaderItemExUI : public CListHeaderItemUI, public ICheckItemListUI {
  Q_OBJECT
 public:
  explicit CListHeaderItemExUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("ListHeaderItemExUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  CListExUI* GetCheckOwner() const override;

  // The header-item rule.
  void ApplyHeaderCheck(bool checked);
  // The check box in item coordinates (empty when there is none).
  QRect GetCheckBoxRect() const;
  // The separator zone widened by 4 pixels: presses there never count as header clicks.
  QRect GetSeparatorZone() const;

 protected:
  void PaintText(QPainter& p) override;
  void OnHeaderPress(const QPoint& pos) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void RedrawCheckItem() override { update(); }

 private:
  // A press on the check box: true when it was consumed.
  bool HandleCheckPress(QMouseEvent* e);
  QRect Cell() const;
};
