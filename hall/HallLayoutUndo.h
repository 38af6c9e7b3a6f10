#pragma once
// The undo history of the layout page. A step keeps only what it changed: for seats that stayed,
// the changed bytes of their records (a move is 24 bytes a seat); for seats added or removed,
// the run of seats between the unchanged start and end of the layout. So hundreds of steps on
// a full hall stay small.
#include <QString>
#include <QUndoCommand>
#include <cstdint>
#include <vector>

#include "data/MeetRecords.h"

using HallLayout = std::vector<_tagSeatProp>;  // the seats in container order

struct HallSeatPatch {
  int index = 0;   // the seat in container order
  int offset = 0;  // first changed byte of its record
  std::vector<uint8_t> before, after;
};

struct HallLayoutChange {
  // Seats kept: their patches, in the order they were made.
  std::vector<HallSeatPatch> patches;
  // Seats added or removed: layout = first `head` seats, then the middle run, then the last
  // `tail` seats; the run is middleBefore on one side and middleAfter on the other.
  bool resized = false;
  int head = 0, tail = 0;
  HallLayout middleBefore, middleAfter;

  // Empty when the two layouts are the same.
  static HallLayoutChange Between(const HallLayout& before, const HallLayout& after);
  bool IsEmpty() const { return !resized && patches.empty(); }
  // The other side of the change applied to a layout that shows one side.
  void Apply(HallLayout& layout, bool after) const;
};

// What a step is applied to: the layout page.
class IHallLayoutTarget {
 public:
  virtual ~IHallLayoutTarget() = default;
  // Puts one side of the change on the hall.
  virtual void ApplyLayoutChange(const HallLayoutChange& change, bool after) = 0;
};

class CHallLayoutCommand : public QUndoCommand {
 public:
  // mergeKey >= 0: later steps with the same key on the same seats join this one (typing into
  // one property edit makes one step).
  CHallLayoutCommand(IHallLayoutTarget& target, HallLayoutChange change, const QString& text,
                     int mergeKey = -1);
  void undo() override;
  void redo() override;
  int id() const override { return mergeKey_; }
  bool mergeWith(const QUndoCommand* other) override;
  const HallLayoutChange& Change() const { return change_; }

 private:
  IHallLayoutTarget& target_;
  HallLayoutChange change_;
  int mergeKey_;
  bool applied_ = true;  // pushed after the change was made on the hall
};
