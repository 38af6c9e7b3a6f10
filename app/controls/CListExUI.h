#pragma once
// A list whose header items and rows carry check boxes per column and whose columns sort on a
// header click (ascending, then descending, then ascending again), by UTF-16 code units.
//
// Notifications (sender: the list): "selectchanged" (wParam row, lParam column) when a row's
// check box was toggled by the mouse; "HeaderSelChanged" (wParam header item, lParam the check
// box's column in the header item) when a header item's check box was.
#include "app/controls/ICheckItemBaseUI.h"
#include "toolkit/CListUI.h"

#include <vector>

class CListHeaderItemExUI;

class CListExUI : public CListUI, public ICheckItemBaseUI {
  Q_OBJECT
 public:
  enum SortDirection { kSortNone = 0, kSortAscending = 1, kSortDescending = 2 };

  explicit CListExUI(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("ListExUI"); }
  void* GetInterface(const QString& name) override;
  bool SetAttribute(const QString& name, const QString& value) override;

  // A check box in the column's header item and in that column of every row.
  void SetCheckBox(int column, bool on) override;
  // The header-item rule for the column: its header item and every row take the state.
  void SetCheck(int column, bool checked, bool redraw = true) override;
  // Enables or disables the column's check boxes in the header item and every row.
  void EnableCheck(int column, bool on) override;

  // Rows get the check boxes of the columns that have them; the header follows the rows.
  bool Add(CControlUI* row) override;
  bool AddAt(CControlUI* row, int index) override;
  bool Remove(CControlUI* row, bool destroy = true) override;
  void RemoveAll() override;

  bool IsSortEnabled() const { return sortEnabled_; }
  void EnableSort(bool on) { sortEnabled_ = on; }
  QString GetAscendingImage() const { return ascendingImage_; }
  void SetAscendingImage(const QString& desc);
  QString GetDescendingImage() const { return descendingImage_; }
  void SetDescendingImage(const QString& desc);
  int GetSortDirection(int column) const;
  // The sort picture a header item draws for its column (empty when the column is not sorted).
  QString GetSortImage(int column) const;

  // A header item was clicked outside its separator: the column's next direction is descending
  // after ascending, else ascending; the rows are sorted when sorting is on and there are rows.
  void OnHeaderClick(int column);
  // Sorts the rows by a column's texts; false when nothing was done.
  bool SortByColumn(int column, int direction);
  // A row's sort text in a column: the list's text callback, else the row's column text; a row
  // that is not a text row gives its control text.
  QString GetSortText(CControlUI* row, int column) const;

  // Ticks the column's header item exactly when every row is ticked in that column.
  void UpdateHeaderCheck(int column);
  CListHeaderItemExUI* GetHeaderItemEx(int column) const;
  // The check-item data of a row (null for rows without one).
  static ICheckItemBaseUI* RowCheckItem(CControlUI* row);

 protected:
  // Space toggles the selected row's first enabled check box, as a click on it would.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void AdoptRow(CControlUI* row);

  bool sortEnabled_ = true;
  QString ascendingImage_{QStringLiteral("ctl_sort_asc.png")};
  QString descendingImage_{QStringLiteral("ctl_sort_desc.png")};
  std::vector<int> sortDirections_;
};
