// The item list's fill, for every record kind (included by CRunControlBase.h).
#include "signvote/ItemList.h"

template <class Record, class Table, class NameOf>
QString CRunControlBase::FillRows(Table& table, Record& scratch, const QString& remembered,
                                  NameOf nameOf) {
  if (list_ == nullptr) return {};
  auto current = NewRecord<Record>();
  const bool wasInit = initializing_;
  initializing_ = true;
  itemlist::Fill(*list_, table, scratch, *current, remembered, nameOf,
                 [this](int state) { return StateTextOf(state); });
  // After the walk: the seals' check reads the tables itself.
  MarkRows();
  initializing_ = wasInit;
  return RecordQString(current->sn);
}
