#include "hall/HallLayoutUndo.h"

#include <cstring>

HallLayoutChange HallLayoutChange::Between(const HallLayout& before, const HallLayout& after) {
  HallLayoutChange c;
  if (before.size() != after.size()) {
    c.whole = true;
    c.wholeBefore = before;
    c.wholeAfter = after;
    return c;
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (std::memcmp(&before[i], &after[i], sizeof(_tagSeatProp)) == 0) continue;
    c.indices.push_back(int(i));
    c.before.push_back(before[i]);
    c.after.push_back(after[i]);
  }
  return c;
}

CHallLayoutCommand::CHallLayoutCommand(IHallLayoutTarget& target, HallLayoutChange change, const QString& text,
                                       int mergeKey)
    : QUndoCommand(text), target_(target), change_(std::move(change)), mergeKey_(mergeKey) {}

void CHallLayoutCommand::undo() { target_.ApplyLayoutChange(change_, false); }

void CHallLayoutCommand::redo() {
  // QUndoStack::push runs redo once; the hall already shows the change then.
  if (applied_) {
    applied_ = false;
    return;
  }
  target_.ApplyLayoutChange(change_, true);
}

bool CHallLayoutCommand::mergeWith(const QUndoCommand* other) {
  const auto* o = dynamic_cast<const CHallLayoutCommand*>(other);
  if (o == nullptr || o->mergeKey_ != mergeKey_ || change_.whole || o->change_.whole) return false;
  if (o->change_.indices != change_.indices) return false;
  change_.after = o->change_.after;
  return true;
}
