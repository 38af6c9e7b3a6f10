/*
 * Copies a list control's header texts and text rows into an ExportTable. The header is read first
 * because its size sets how many cells each row gets; a null list gives an empty table.
 */
#include "report/ListTable.h"

#include "toolkit/CListUI.h"

ExportTable TableFromList(const CListUI* list) {
  ExportTable table;
  if (list == nullptr) return table;
  for (int c = 0; c < list->GetColumnCount(); ++c)
    if (CListHeaderItemUI* item = list->GetHeaderItem(c)) table.header << item->GetText();
  for (int r = 0; r < list->GetCount(); ++r) {
    auto* row = dynamic_cast<CListTextElementUI*>(list->GetItemAt(r));
    if (row == nullptr) continue;
    QStringList cells;
    for (int c = 0; c < table.header.size(); ++c) cells << row->GetText(c);
    table.rows.push_back(cells);
  }
  return table;
}
