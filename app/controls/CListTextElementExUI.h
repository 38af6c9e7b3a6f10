#pragma once
// A list text row with check boxes per column. After a row's state changes in column c, the
// header item of column c is ticked exactly when every row of the list is ticked in c.
// A click on a row's check box toggles it, sends "selectchanged" from the list and then also
// selects the row.
#include "app/controls/ICheckItemListUI.h"
#include "toolkit/CListUI.h"

class CSkinWindow;

class CListTextElementExUI : public CListTextElementUI, public ICheckItemListUI {
  Q_OBJECT
 public:
  explicit CListTextElementExUI(QWidget* parent = nullptr);
  // A row made in code with the skin's default attributes of the class "ListTextElementEx".
  static CListTextElementExUI* Create(const CSkinWindow* window);

  QString GetClass() const override { return QStringLiteral("ListItemExUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;
  CListExUI* GetCheckOwner() const override;

  void SetCheck(int column, bool checked, bool redraw = true) override;
  // The check box of a column in row coordinates (empty when there is none).
  QRect GetCheckBoxRect(int column) const;
  int CellCheckState(int column) const override {
    return HasCheckBox(column) ? int(IsChecked(column)) : -1;
  }
  // A click on the column's box: toggles it and sends "selectchanged" from the list.
  bool ToggleCellCheck(int column) override;

 protected:
  void DrawItemText(QPainter& p) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void RedrawCheckItem() override { update(); }

 private:
  QRect TextCell(int column) const;
  int ColumnAt(const QPoint& pos) const;  // the column whose check box holds pos, or -1
  void HandleCheckPress(QMouseEvent* e);
};
