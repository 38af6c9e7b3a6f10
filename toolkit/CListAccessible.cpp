/*
 * Describes the list control to screen readers as a table, with header items and rows as its
 * children and text cells below the rows. Qt calls the installed factory to wrap the widgets; text
 * cells have no widget, so their row creates and registers them on demand. Two numberings run side
 * by side: the table counts rows that are not hidden, while selection works on the list's own item
 * indices. InstallListAccessibility has to run before Qt first asks for these interfaces, because
 * Qt keeps the one it creates for an object.
 */
#include "toolkit/CListAccessible.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWindow>

#include "toolkit/CListUI.h"

namespace {

// Null when the widget is not a list item; callers also have to expect an item whose owner is
// null.
CListUI* OwnerOf(QWidget* row) {
  auto* item = dynamic_cast<IListItemUI*>(row);
  return item ? item->GetOwner() : nullptr;
}

CListAccessible* ListInterface(CListUI* list) {
  // The downcast holds because ListFactory creates a CListAccessible for the class name CListUI.
  return list ? static_cast<CListAccessible*>(QAccessible::queryAccessibleInterface(list))
              : nullptr;
}

// One cell of a text row: no object of its own, it reads the row's column text.
class CListCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
 public:
  CListCellAccessible(CListTextElementUI* row, int column) : row_(row), column_(column) {}
  bool isValid() const override { return row_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return row_ ? row_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(row_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && row_ ? row_->GetText(column_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!row_) return {};
    const QRect cell = row_->GetCellRect(column_);
    // The cell rectangle is relative to the row, but accessibility wants screen coordinates: a
    // cell at (100, 0) in a row whose corner is at (300, 200) is reported at (400, 200).
    return QRect(row_->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!row_) return s;
    s.selectable = true;
    s.selected = row_->IsSelected();
    s.invisible = !row_->isVisible();
    s.disabled = !row_->isEnabled();
    // A negative state means the cell has no check box; zero or more makes it checkable, and only
    // 1 counts as checked.
    const int check = row_->CellCheckState(column_);
    s.checkable = check >= 0;
    s.checked = check == 1;
    return s;
  }
  // Each interface is a separate base at its own address, so the pointer must be cast to the exact
  // type before it becomes a void pointer.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // QAccessibleActionInterface: a cell with a check box toggles it.
  QStringList actionNames() const override {
    return row_ && row_->CellCheckState(column_) >= 0 ? QStringList{toggleAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    if (row_ && row_->isEnabled() && action == toggleAction()) row_->ToggleCellCheck(column_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // QAccessibleTableCellInterface
  bool isSelected() const override { return row_ && row_->IsSelected(); }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    CListUI* list = row_ ? row_->GetOwner() : nullptr;
    if (list == nullptr || list->GetHeaderItem(column_) == nullptr) return {};
    return {QAccessible::queryAccessibleInterface(list->GetHeaderItem(column_))};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  // Position among the rows that are not hidden, the same numbering cellAt takes; -1 when the row
  // is hidden or no longer in the list.
  int rowIndex() const override {
    CListAccessible* table = ListInterface(row_ ? row_->GetOwner() : nullptr);
    if (table == nullptr) return -1;
    const auto rows = table->Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == static_cast<CControlUI*>(row_.data())) return int(i);
    return -1;
  }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override {
    return ListInterface(row_ ? row_->GetOwner() : nullptr);
  }

 private:
  // Becomes null by itself when the row widget is destroyed; from then on the cell reports itself
  // invalid.
  QPointer<CListTextElementUI> row_;
  int column_;
};

// A row: a text row has cells, a label row is one item, a container row keeps its controls.
class CListRowAccessible : public QAccessibleWidget {
 public:
  explicit CListRowAccessible(QWidget* row)
      : QAccessibleWidget(row, dynamic_cast<CListLabelElementUI*>(row) ? QAccessible::ListItem
                                                                       : QAccessible::Row) {}
  ~CListRowAccessible() override {
    // registerAccessibleInterface hands the cells to Qt's cache, so they are released by id and
    // must not be deleted directly.
    for (QAccessible::Id id : cells_) QAccessible::deleteAccessibleInterface(id);
  }

  // Names the list as the parent whatever widget the row sits in, to match CListAccessible::child,
  // which returns rows as direct children.
  QAccessibleInterface* parent() const override {
    if (CListUI* list = OwnerOf(widget())) return QAccessible::queryAccessibleInterface(list);
    return QAccessibleWidget::parent();
  }
  int childCount() const override {
    if (TextRow()) return Columns();
    // A label row has no children because its text is already its name.
    if (dynamic_cast<CListLabelElementUI*>(widget())) return 0;
    return QAccessibleWidget::childCount();
  }
  QAccessibleInterface* child(int index) const override {
    CListTextElementUI* row = TextRow();
    if (row == nullptr)
      return dynamic_cast<CListLabelElementUI*>(widget()) ? nullptr
                                                          : QAccessibleWidget::child(index);
    if (index < 0 || index >= Columns()) return nullptr;
    // Creates the missing cells in order, so that cells_[i] is always column i: asking first for
    // column 2 registers 0, 1 and 2. They are kept by id because a cell has no object through
    // which Qt could find it again.
    while (int(cells_.size()) <= index)
      cells_.push_back(QAccessible::registerAccessibleInterface(
          new CListCellAccessible(row, int(cells_.size()))));
    return QAccessible::accessibleInterface(cells_[std::size_t(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (TextRow() == nullptr) return QAccessibleWidget::indexOfChild(child);
    // Searching the cells created so far is enough, since a cell not yet created cannot have been
    // handed to a caller.
    for (std::size_t i = 0; i < cells_.size(); ++i)
      if (QAccessible::accessibleInterface(cells_[i]) == child) return int(i);
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    // A name set on the row widget wins; the text put together from its contents is only the
    // fallback.
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
      return QAccessibleWidget::text(t);
    return RowText();
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    auto* item = dynamic_cast<IListItemUI*>(widget());
    CListUI* list = OwnerOf(widget());
    s.selectable = true;
    s.focusable = list != nullptr;
    s.selected = item && item->IsSelected();
    // The list widget holds the keyboard focus, not the row, so the focused row is worked out: the
    // list has the focus and its current selection is this row's index.
    s.focused = list && list->hasFocus() && item && list->GetCurSel() == item->GetIndex();
    return s;
  }
  QStringList actionNames() const override {
    return {pressAction(), showMenuAction(), setFocusAction()};
  }
  void doAction(const QString& action) override {
    auto* item = dynamic_cast<IListItemUI*>(widget());
    CListUI* list = OwnerOf(widget());
    CControlUI* control = CControlUI::FromWidget(widget());
    if (item == nullptr || list == nullptr || control == nullptr || !widget()->isEnabled()) return;
    // Selection comes before the notification, so a window that handles "itemclick" or "menu" can
    // work with the list's current row.
    list->SelectItem(item->GetIndex());
    if (action == setFocusAction())
      list->setFocus(Qt::OtherFocusReason);
    else if (action == pressAction())
      control->SendNotify(QStringLiteral("itemclick"));
    else if (action == showMenuAction())
      control->SendNotify(QStringLiteral("menu"));
  }

 private:
  CListTextElementUI* TextRow() const { return dynamic_cast<CListTextElementUI*>(widget()); }
  int Columns() const {
    CListUI* list = OwnerOf(widget());
    // Uses the same minimum of one as CListAccessible::columnCount, so row and table agree on a
    // list without columns.
    return list ? std::max(1, list->GetColumnCount()) : 1;
  }
  QString RowText() const {
    QStringList parts;
    if (CListTextElementUI* row = TextRow()) {
      // Blank columns are dropped so that no empty pause is read: "Door 1", "" and "open" become
      // "Door 1, open".
      for (int c = 0; c < Columns(); ++c)
        if (QString t = row->GetText(c).trimmed(); !t.isEmpty()) parts << t;
    } else if (CControlUI* c = CControlUI::FromWidget(widget());
               c && dynamic_cast<CListLabelElementUI*>(widget())) {
      parts << c->GetText();
    } else {
      // A container row reads as the texts of its labels and buttons.
      for (QWidget* w : widget()->findChildren<QWidget*>()) {
        QString t;
        if (auto* l = qobject_cast<QLabel*>(w))
          t = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
          t = b->text();
        // isVisibleTo asks whether the widget would show if the row did, so labels hidden inside
        // the row are left out even while the row itself is off screen.
        if (!t.trimmed().isEmpty() && w->isVisibleTo(widget())) parts << t.trimmed();
      }
    }
    return parts.join(QStringLiteral(", "));
  }

  // Registration ids by column, filled by child(); mutable because that method is const.
  mutable std::vector<QAccessible::Id> cells_;
};

class CListHeaderItemAccessible : public QAccessibleWidget {
 public:
  explicit CListHeaderItemAccessible(QWidget* item)
      : QAccessibleWidget(item, QAccessible::ColumnHeader) {}
  // Reports the list as the parent, since the table returns header items as its direct children.
  QAccessibleInterface* parent() const override {
    auto* item = static_cast<CListHeaderItemUI*>(widget());
    if (CListUI* list = item->GetOwnerList()) return QAccessible::queryAccessibleInterface(list);
    return QAccessibleWidget::parent();
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<CListHeaderItemUI*>(widget())->GetText();
    return QAccessibleWidget::text(t);
  }
};

// Qt tries the widget's own class name first and then those of its base classes, so a subclass
// without an entry is matched through its base. Null leaves the widget to other factories and Qt's
// defaults.
QAccessibleInterface* ListFactory(const QString& cls, QObject* object) {
  auto* w = qobject_cast<QWidget*>(object);
  if (w == nullptr) return nullptr;
  if (cls == QLatin1String("CListUI")) return new CListAccessible(w);
  if (cls == QLatin1String("CListHeaderItemUI")) return new CListHeaderItemAccessible(w);
  if (cls == QLatin1String("CListElementUI") || cls == QLatin1String("CListContainerElementUI"))
    return new CListRowAccessible(w);
  return nullptr;
}

}  // namespace

void InstallListAccessibility() {
  // The static initialiser runs once, so repeated calls install the factory a single time.
  static const bool installed = [] {
    QAccessible::installFactory(ListFactory);
    return true;
  }();
  (void)installed;
}

CListAccessible::CListAccessible(QWidget* list) : QAccessibleWidget(list, QAccessible::Table) {}

CListUI* CListAccessible::List() const { return static_cast<CListUI*>(widget()); }

void* CListAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// Hidden items are skipped, so a position here can differ from the item index: with items 0 to 3
// and item 1 hidden, row 1 is item 2. isHidden looks at the row itself, so rows still count while
// a parent is hidden.
std::vector<CControlUI*> CListAccessible::Rows() const {
  std::vector<CControlUI*> rows;
  CListUI* list = List();
  for (int i = 0; i < list->GetCount(); ++i)
    if (CControlUI* r = list->GetItemAt(i); r && !r->GetWidget()->isHidden()) rows.push_back(r);
  return rows;
}

std::vector<QWidget*> CListAccessible::HeaderItems() const {
  std::vector<QWidget*> items;
  CListUI* list = List();
  // Without a visible header there are no header children, and the rows start at child index 0.
  if (!list->IsHeaderVisible()) return items;
  for (int c = 0; c < list->GetColumnCount(); ++c)
    if (QWidget* h = list->GetHeaderItem(c); h && !h->isHidden()) items.push_back(h);
  return items;
}

int CListAccessible::childCount() const { return int(HeaderItems().size() + Rows().size()); }

// Children are numbered headers first, then rows: with 3 headers, index 4 becomes 1 after the
// subtraction and gives the second row.
QAccessibleInterface* CListAccessible::child(int index) const {
  if (index < 0) return nullptr;
  const auto headers = HeaderItems();
  if (index < int(headers.size()))
    return QAccessible::queryAccessibleInterface(headers[std::size_t(index)]);
  const auto rows = Rows();
  index -= int(headers.size());
  return index < int(rows.size())
             ? QAccessible::queryAccessibleInterface(rows[std::size_t(index)]->GetWidget())
             : nullptr;
}

// Has to walk in the same order as child(), or the two would disagree. A text cell has no object
// and gives -1; its index comes from its row.
int CListAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr || child->object() == nullptr) return -1;
  int i = 0;
  for (QWidget* h : HeaderItems()) {
    if (h == child->object()) return i;
    ++i;
  }
  for (CControlUI* r : Rows()) {
    if (r->GetWidget() == child->object()) return i;
    ++i;
  }
  return -1;
}

QAccessibleInterface* CListAccessible::focusChild() const {
  CListUI* list = List();
  // When the list itself lacks the focus, a widget inside it may have it, so the base class looks
  // for it.
  if (!list->hasFocus()) return QAccessibleWidget::focusChild();
  CControlUI* row = list->GetItemAt(list->GetCurSel());
  return row ? QAccessible::queryAccessibleInterface(row->GetWidget()) : nullptr;
}

QAccessibleInterface* CListAccessible::cellAt(int row, int column) const {
  const auto rows = Rows();
  if (row < 0 || row >= int(rows.size()) || column < 0 || column >= columnCount()) return nullptr;
  QAccessibleInterface* r =
      QAccessible::queryAccessibleInterface(rows[std::size_t(row)]->GetWidget());
  if (r == nullptr) return nullptr;
  QAccessibleInterface* cell = r->child(column);
  // A row without a child at this column, such as a label row, stands in for the cell itself.
  return cell ? cell : r;
}

int CListAccessible::columnCount() const { return std::max(1, List()->GetColumnCount()); }
int CListAccessible::rowCount() const { return int(Rows().size()); }

QString CListAccessible::columnDescription(int column) const {
  CListHeaderItemUI* h = List()->GetHeaderItem(column);
  return h ? h->GetText() : QString();
}

// Stops at the first selected row, so the result holds at most one entry, numbered as in Rows().
QList<int> CListAccessible::selectedRows() const {
  const auto rows = Rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (auto* item = dynamic_cast<IListItemUI*>(rows[i]); item && item->IsSelected())
      return {int(i)};
  return {};
}

int CListAccessible::selectedRowCount() const { return int(selectedRows().size()); }
bool CListAccessible::isRowSelected(int row) const { return selectedRows().contains(row); }

// With at most one selected row this is either zero or one row's worth of cells, such as 4 for a
// list with 4 columns.
int CListAccessible::selectedCellCount() const { return selectedRowCount() * columnCount(); }

QList<QAccessibleInterface*> CListAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  for (int r : selectedRows())
    for (int c = 0; c < columnCount(); ++c)
      if (QAccessibleInterface* cell = cellAt(r, c)) cells << cell;
  return cells;
}

bool CListAccessible::selectRow(int row) {
  const auto rows = Rows();
  if (row < 0 || row >= int(rows.size())) return false;
  // The row number skips hidden items, so it is turned back into the list's own index before
  // selecting.
  return List()->SelectItem(List()->GetItemIndex(rows[std::size_t(row)]));
}

bool CListAccessible::unselectRow(int row) {
  // Refuses a row that is not selected, so the request cannot disturb the selection of another
  // row.
  if (!isRowSelected(row)) return false;
  return List()->SelectItem(-1);
}
