#pragma once
// The item list of the sign-in and vote windows: one row per stored item (serial, name, state
// text), the remembered item selected again.
#include <QString>
#include <functional>

#include "data/MeetRecords.h"
#include "meeting/SeatText.h"
#include "toolkit/CListUI.h"

namespace itemlist {

// The text of the row that is selected now (its serial), empty when none.
inline QString SelectedSerial(CListUI& list) {
  auto* row = dynamic_cast<CListTextElementUI*>(list.GetItemAt(list.GetCurSel()));
  return row ? row->GetText(0) : QString();
}

// Refills the list from the table. An item whose state has no text is stored as not started.
// `current` becomes the remembered item, or is cleared when it is gone; returns its row or -1.
template <class Record, class Table, class NameOf>
int Fill(CListUI& list, Table& table, Record& scratch, Record& current, const QString& remembered,
         NameOf nameOf, const std::function<QString(int)>& stateText) {
  list.RemoveAll();
  int select = -1;
  if (table.MoveFirst()) {
    while (!table.IsEnd()) {
      if (table.ReadCurrent(scratch)) {
        QString state = stateText(scratch.state);
        if (state.isEmpty()) {
          scratch.state = kAgendaNotStarted;
          table.Save(scratch);
          state = stateText(scratch.state);
        }
        auto* row = new CListTextElementUI;
        list.Add(row);
        row->SetText(0, RecordQString(scratch.sn));
        row->SetText(1, RecordQString(nameOf(scratch)));
        row->SetText(2, state);
        if (select < 0 && !remembered.isEmpty() && RecordQString(scratch.sn) == remembered) {
          select = list.GetCount() - 1;
          current = scratch;
        }
      }
      if (!table.MoveNext()) break;
    }
  }
  if (select < 0) ClearRecord(current);
  list.SelectItem(select, false);
  return select;
}

}  // namespace itemlist
