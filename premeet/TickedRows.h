#pragma once
// Deleting the ticked rows of a member or agenda list: each ticked row is handed to `remove`
// (which stores the deletion); the first one it refuses stops the run and is reported. Rows a
// search hides are not deleted: the operator deletes what the list shows.
#include <functional>

#include "app/controls/CListTextElementExUI.h"
#include "toolkit/CListUI.h"

namespace tickedrows {

// The index the first deleted row had, or -1 when none was deleted.
inline int DeleteTicked(CListUI& list, const std::function<bool(int row)>& remove,
                        const std::function<void()>& refused) {
  int firstDeleted = -1;
  for (int i = 0; i < list.GetCount();) {
    auto* row = dynamic_cast<CListTextElementExUI*>(list.GetItemAt(i));
    if (!row || !row->IsChecked(0) || row->isHidden()) {
      ++i;
      continue;
    }
    if (!remove(i)) {
      refused();
      break;
    }
    if (firstDeleted < 0) firstDeleted = i;
    list.RemoveAt(i);
  }
  return firstDeleted;
}

}  // namespace tickedrows
