#pragma once
// The skin list as assistive technology sees it: a table whose children are the column headers
// and then the rows. A text row is a row of cells named by its texts joined ("13, Zhang Min");
// a label row is a list item; a container row holds its controls. Rows and cells report
// selection and focus, and a row's press action is a click on it.
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

class CListUI;
class CControlUI;

// Registers the interfaces of the list, its rows and its header items (once).
void InstallListAccessibility();

class CListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit CListAccessible(QWidget* list);
  void* interface_cast(QAccessible::InterfaceType type) override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* focusChild() const override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int columnCount() const override;
  int rowCount() const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override;
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override;
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // The shown rows (hidden rows are filtered out of the list) and the shown header items.
  std::vector<CControlUI*> Rows() const;
  std::vector<QWidget*> HeaderItems() const;

 private:
  CListUI* List() const;
};
