#pragma once
// The undo history of the layout page: every step keeps the seat records it changed, before and
// after, so undo and redo put exactly those back. A step that adds or removes seats keeps the
// whole layout.
#include <QString>
#include <QUndoCommand>
#include <vector>

#include "data/MeetRecords.h"

using HallLayout = std::vector<_tagSeatProp>;  // the seats in container order

struct HallLayoutChange {
  bool whole = false;           // seats were added or removed
  HallLayout wholeBefore, wholeAfter;
  std::vector<int> indices;     // otherwise: the seats that changed
  HallLayout before, after;

  // Empty when the two layouts are the same.
  static HallLayoutChange Between(const HallLayout& before, const HallLayout& after);
  bool IsEmpty() const { return !whole && indices.empty(); }
};

// What a step is applied to: the layout page.
class IHallLayoutTarget {
public:
  virtual ~IHallLayoutTarget() = default;
  // Puts the layout of one side of the change on the hall.
  virtual void ApplyLayoutChange(const HallLayoutChange& change, bool after) = 0;
};

class CHallLayoutCommand : public QUndoCommand {
public:
  // mergeKey >= 0: later steps with the same key on the same seats join this one (typing into
  // one property edit makes one step).
  CHallLayoutCommand(IHallLayoutTarget& target, HallLayoutChange change, const QString& text, int mergeKey = -1);
  void undo() override;
  void redo() override;
  int id() const override { return mergeKey_; }
  bool mergeWith(const QUndoCommand* other) override;

private:
  IHallLayoutTarget& target_;
  HallLayoutChange change_;
  int mergeKey_;
  bool applied_ = true;  // pushed after the change was made on the hall
};
