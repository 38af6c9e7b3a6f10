/*
 * Works out how two hall layouts differ and can put either side of the difference back. Between
 * yields byte patches when both layouts have the same number of seats, otherwise one replaced run
 * between an equal head and tail. CHallLayoutCommand carries such a change for QUndoStack and
 * hands it to its target. Apply expects a layout that shows the opposite side, so steps have to
 * run in stack order.
 */
#include "hall/HallLayoutUndo.h"

#include <algorithm>
#include <cstring>

namespace {
// Records are compared and patched as raw bytes, padding included, so _tagSeatProp has to stay
// trivially copyable.
const uint8_t* Bytes(const _tagSeatProp& s) { return reinterpret_cast<const uint8_t*>(&s); }
uint8_t* Bytes(_tagSeatProp& s) { return reinterpret_cast<uint8_t*>(&s); }
bool Same(const _tagSeatProp& a, const _tagSeatProp& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The first and one past the last differing byte of two records (skipping equal blocks fast).
void ChangedRange(const uint8_t* b, const uint8_t* a, std::size_t size, std::size_t& first,
                  std::size_t& last) {
  // Example with size 200 where bytes 70 and 72 differ: the block loop moves first to 64, the byte
  // loop to 70. From the end, last drops by one block to 136, then bytewise to 73, so bytes 70 to
  // 72 are kept, the equal byte 71 among them.
  constexpr std::size_t kBlock = 64;
  first = 0;
  while (first + kBlock <= size && std::memcmp(b + first, a + first, kBlock) == 0) first += kBlock;
  while (first < size && b[first] == a[first]) ++first;
  last = size;
  while (last >= first + kBlock && std::memcmp(b + last - kBlock, a + last - kBlock, kBlock) == 0)
    last -= kBlock;
  while (last > first && b[last - 1] == a[last - 1]) --last;
}
}  // namespace

HallLayoutChange HallLayoutChange::Between(const HallLayout& before, const HallLayout& after) {
  HallLayoutChange c;
  if (before.size() != after.size()) {
    const std::size_t n = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < n && Same(before[head], after[head])) ++head;
    std::size_t tail = 0;
    // The limit n - head keeps head and tail from overlapping in the shorter layout. Going from A
    // A to A gives head 1 and tail 0, with one A removed; without the limit the single A would
    // count twice.
    while (tail < n - head &&
           Same(before[before.size() - 1 - tail], after[after.size() - 1 - tail]))
      ++tail;
    c.resized = true;
    c.head = int(head);
    c.tail = int(tail);
    c.middleBefore.assign(before.begin() + std::ptrdiff_t(head),
                          before.end() - std::ptrdiff_t(tail));
    c.middleAfter.assign(after.begin() + std::ptrdiff_t(head), after.end() - std::ptrdiff_t(tail));
    return c;
  }
  constexpr std::size_t kSize = sizeof(_tagSeatProp);
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (Same(before[i], after[i])) continue;
    const uint8_t* b = Bytes(before[i]);
    const uint8_t* a = Bytes(after[i]);
    std::size_t first = 0, last = 0;
    ChangedRange(b, a, kSize, first, last);
    c.patches.push_back({int(i), int(first), std::vector<uint8_t>(b + first, b + last),
                         std::vector<uint8_t>(a + first, a + last)});
  }
  return c;
}

void HallLayoutChange::Apply(HallLayout& layout, bool after) const {
  if (resized) {
    const HallLayout& from = after ? middleBefore : middleAfter;
    const HallLayout& to = after ? middleAfter : middleBefore;
    if (layout.size() < std::size_t(head + tail) + from.size()) return;
    const auto start = layout.begin() + head;
    layout.erase(start, start + std::ptrdiff_t(from.size()));
    // The position is taken anew because erase has invalidated start.
    layout.insert(layout.begin() + head, to.begin(), to.end());
    return;
  }
  // Merged steps may patch a seat more than once: forwards for redo, backwards for undo.
  const auto put = [&layout, after](const HallSeatPatch& p) {
    if (p.index < 0 || std::size_t(p.index) >= layout.size()) return;
    const std::vector<uint8_t>& bytes = after ? p.after : p.before;
    std::memcpy(Bytes(layout[std::size_t(p.index)]) + p.offset, bytes.data(), bytes.size());
  };
  if (after)
    std::for_each(patches.begin(), patches.end(), put);
  else
    std::for_each(patches.rbegin(), patches.rend(), put);
}

CHallLayoutCommand::CHallLayoutCommand(IHallLayoutTarget& target, HallLayoutChange change,
                                       const QString& text, int mergeKey)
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
  if (o == nullptr || o->mergeKey_ != mergeKey_ || change_.resized || o->change_.resized)
    return false;
  // Only steps on the same seats join.
  const auto indices = [](const HallLayoutChange& c) {
    // After a merge a seat may occur several times, so 3, 5, 3, 5 has to compare equal to 3, 5.
    std::vector<int> v;
    for (const HallSeatPatch& p : c.patches) v.push_back(p.index);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  };
  if (indices(change_) != indices(o->change_)) return false;
  // The later patches go to the end because Apply depends on time order: for 10 to 12 to 15, undo
  // writes 12 and then 10, redo writes 12 and then 15.
  change_.patches.insert(change_.patches.end(), o->change_.patches.begin(),
                         o->change_.patches.end());
  return true;
}
