/*
 * Keeps the check boxes and sort directions of a list in step across the list, its header items
 * and its rows. The list's own check data is the pattern that AdoptRow applies to new rows. Ticks
 * travel down from the header through SetCheck and back up through UpdateHeaderCheck, which
 * derives the header's tick from the rows. A header click passes through OnHeaderClick to
 * SortByColumn, which orders the rows and records the direction that GetSortImage turns into a
 * picture.
 */
#include "app/controls/CListExUI.h"

#include "app/controls/CListHeaderItemExUI.h"
#include "app/controls/CListTextElementExUI.h"

#include <QKeyEvent>
#include <map>

CListExUI::CListExUI(QWidget* parent) : CListUI(parent) {}

void* CListExUI::GetInterface(const QString& name) {
  if (name == QLatin1String("ListEx")) return this;
  // The cast is needed because this base lies at a different address inside the object than the
  // list itself, and void* loses the type. The caller must cast back to exactly ICheckItemBaseUI.
  if (name == QLatin1String("ICheckItemBase")) return static_cast<ICheckItemBaseUI*>(this);
  return CListUI::GetInterface(name);
}

bool CListExUI::SetAttribute(const QString& name, const QString& value) {
  // The lower-case copy serves only the comparisons here; the other handlers receive the name as
  // it was written.
  const QString n = name.toLower();
  if (n == QLatin1String("issort"))
    EnableSort(skinattr::ToBool(value));
  else if (n == QLatin1String("ascendingimage"))
    SetAscendingImage(value);
  else if (n == QLatin1String("descendingimage"))
    SetDescendingImage(value);
  else if (SetCheckAttribute(name, value))
    return true;
  else
    return CListUI::SetAttribute(name, value);
  return true;
}

ICheckItemBaseUI* CListExUI::RowCheckItem(CControlUI* row) {
  return row ? dynamic_cast<ICheckItemBaseUI*>(row) : nullptr;
}

CListHeaderItemExUI* CListExUI::GetHeaderItemEx(int column) const {
  return dynamic_cast<CListHeaderItemExUI*>(GetHeaderItem(column));
}

void CListExUI::SetCheckBox(int column, bool on) {
  // The list records the setting for itself as well, since AdoptRow reads it for rows added later.
  ICheckItemBaseUI::SetCheckBox(column, on);
  // A header item keeps its single box under its own column 0, whichever list column it heads.
  if (CListHeaderItemExUI* h = GetHeaderItemEx(column)) h->SetCheckBox(0, on);
  for (int i = 0; i < GetCount(); ++i)
    if (ICheckItemBaseUI* row = RowCheckItem(GetItemAt(i))) row->SetCheckBox(column, on);
}

void CListExUI::SetCheck(int column, bool checked, bool redraw) {
  ICheckItemBaseUI::SetCheck(column, checked, redraw);
  if (CListHeaderItemExUI* h = GetHeaderItemEx(column)) {
    h->ApplyHeaderCheck(checked);
    return;
  }
  // A plain header item has no box of its own; the rows still take the state.
  for (int i = 0; i < GetCount(); ++i)
    if (ICheckItemBaseUI* row = RowCheckItem(GetItemAt(i))) {
      // Naming the class bypasses any override in the row, so only the base data changes and the
      // repaint is requested separately.
      row->ICheckItemBaseUI::SetCheck(column, checked);
      if (QWidget* w = GetItemAt(i)->GetWidget()) w->update();
    }
}

void CListExUI::EnableCheck(int column, bool on) {
  ICheckItemBaseUI::EnableCheck(column, on);
  if (CListHeaderItemExUI* h = GetHeaderItemEx(column)) h->EnableCheck(0, on);
  for (int i = 0; i < GetCount(); ++i)
    if (ICheckItemBaseUI* row = RowCheckItem(GetItemAt(i))) row->EnableCheck(column, on);
}

void CListExUI::AdoptRow(CControlUI* row) {
  ICheckItemBaseUI* item = RowCheckItem(row);
  if (!item) return;
  // Boxes and disabled states are copied, but ticks are not. The header is therefore worked out
  // again afterwards: adding an unticked row to a fully ticked column clears the header's tick.
  for (int c = 0; c < StoredColumns(); ++c) {
    if (ICheckItemBaseUI::HasCheckBox(c)) item->SetCheckBox(c, true);
    if (!ICheckItemBaseUI::IsCheckEnabled(c)) item->EnableCheck(c, false);
  }
  for (int c = 0; c < GetColumnCount(); ++c) UpdateHeaderCheck(c);
}

bool CListExUI::Add(CControlUI* row) {
  // The row must be in the list before AdoptRow runs, because the header's tick is computed from
  // the listed rows.
  if (!CListUI::Add(row)) return false;
  AdoptRow(row);
  return true;
}

bool CListExUI::AddAt(CControlUI* row, int index) {
  if (!CListUI::AddAt(row, index)) return false;
  AdoptRow(row);
  return true;
}

bool CListExUI::Remove(CControlUI* row, bool destroy) {
  if (!CListUI::Remove(row, destroy)) return false;
  // Removing a row can complete a column: with rows ticked, unticked, ticked, taking out the
  // second leaves all ticked and the header follows.
  if (GetCount() > 0)
    for (int c = 0; c < GetColumnCount(); ++c) UpdateHeaderCheck(c);
  return true;
}

void CListExUI::RemoveAll() {
  CListUI::RemoveAll();
  // An empty list has nothing ticked.
  for (int c = 0; c < GetColumnCount(); ++c)
    if (CListHeaderItemExUI* h = GetHeaderItemEx(c); h && h->IsChecked(0))
      h->ICheckItemBaseUI::SetCheck(0, false);
}

void CListExUI::UpdateHeaderCheck(int column) {
  CListHeaderItemExUI* h = GetHeaderItemEx(column);
  // Without rows the loop below would find nothing unticked and tick the header, so an empty list
  // leaves here. RemoveAll clears the tick itself for that reason.
  if (!h || !h->HasCheckBox(0) || GetCount() == 0) return;
  bool all = true;
  for (int i = 0; i < GetCount() && all; ++i) {
    const ICheckItemBaseUI* row = RowCheckItem(GetItemAt(i));
    // A row without check data counts as unticked, so a single one keeps the header clear.
    all = row && row->IsChecked(column);
  }
  // The header item's plain SetCheck: only its own data.
  h->ICheckItemBaseUI::SetCheck(0, all);
}

void CListExUI::SetAscendingImage(const QString& desc) {
  ascendingImage_ = desc;
  if (CListHeaderUI* h = GetHeader()) h->update();
}

void CListExUI::SetDescendingImage(const QString& desc) {
  descendingImage_ = desc;
  if (CListHeaderUI* h = GetHeader()) h->update();
}

int CListExUI::GetSortDirection(int column) const {
  // The vector grows only when a column is sorted, so a column beyond its end has simply not been
  // sorted.
  if (column < 0 || column >= int(sortDirections_.size())) return kSortNone;
  return sortDirections_[size_t(column)];
}

QString CListExUI::GetSortImage(int column) const {
  switch (GetSortDirection(column)) {
    case kSortAscending:
      return ascendingImage_;
    case kSortDescending:
      return descendingImage_;
    default:
      return {};
  }
}

void CListExUI::OnHeaderClick(int column) {
  if (column < 0) return;
  const int next = GetSortDirection(column) == kSortAscending ? kSortDescending : kSortAscending;
  if (!sortEnabled_ || GetCount() == 0 || next == GetSortDirection(column)) return;
  SortByColumn(column, next);
}

QString CListExUI::GetSortText(CControlUI* row, int column) const {
  if (auto* text = dynamic_cast<CListTextElementUI*>(row)) return text->GetText(column);
  return row ? row->GetText() : QString();
}

bool CListExUI::SortByColumn(int column, int direction) {
  if (column < 0 || (direction != kSortAscending && direction != kSortDescending)) return false;
  // Texts once per row, then compared by UTF-16 code units (QString's case-sensitive order).
  std::map<CControlUI*, QString> keys;
  // Every row gets an entry, so the lookups in the comparison below never insert one.
  for (int i = 0; i < GetCount(); ++i) keys[GetItemAt(i)] = GetSortText(GetItemAt(i), column);
  const bool ascending = direction == kSortAscending;
  SortItems([&keys, ascending](CControlUI* a, CControlUI* b) {
    const int c = QString::compare(keys[a], keys[b], Qt::CaseSensitive);
    // Both directions compare strictly, so equal texts give false either way, as a sort's ordering
    // requires; negating the ascending result would break that. Digits compare as text: ascending,
    // "10" comes before "9" because '1' is below '9'.
    return ascending ? c < 0 : c > 0;
  });
  // Sorting column 3 first gives four entries, with columns 0 to 2 unsorted. Other columns keep
  // the direction they had.
  if (column >= int(sortDirections_.size())) sortDirections_.resize(size_t(column) + 1, kSortNone);
  sortDirections_[size_t(column)] = direction;
  if (CListHeaderUI* h = GetHeader()) h->update();
  if (CListHeaderItemExUI* item = GetHeaderItemEx(column)) item->update();
  return true;
}

void CListExUI::keyPressEvent(QKeyEvent* e) {
  // Holding the key toggles once; its repeats go to the base class.
  if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
    CControlUI* current = GetItemAt(GetCurSel());
    ICheckItemBaseUI* row = RowCheckItem(current);
    // With no current row RowCheckItem returns null, so this test also guards the use of current.
    if (row && current->IsEnabled()) {
      for (int c = 0; c < GetColumnCount(); ++c) {
        if (!row->HasCheckBox(c) || !row->IsCheckEnabled(c)) continue;
        // The state changes before the notification, so a receiver reads the new tick. If no box
        // is usable, the key falls through to the base class.
        row->SetCheck(c, !row->IsChecked(c));
        SendNotify(QStringLiteral("selectchanged"), uintptr_t(GetCurSel()), c);
        e->accept();
        return;
      }
    }
  }
  CListUI::keyPressEvent(e);
}
