/*
 * Walks the used entries of the member table through index_, which the move and read methods
 * share.
 */
#include "data/CDataCommProcess.h"

bool CDataMemberProcess::MoveFirst() {
  // Entry 1 may be free; ReadCurrent() then searches upward from it.
  index_ = 1;
  return true;
}

bool CDataMemberProcess::MoveNext() {
  for (int i = index_ + 1; i <= kMaxUnitAddress; ++i) {
    if (i >= 1 && !par_.members[i].IsFree()) {
      index_ = i;
      return true;
    }
  }
  index_ = -1;
  return false;
}

bool CDataMemberProcess::ReadCurrent(void* out) {
  if (index_ > kMaxUnitAddress) {
    index_ = -1;
    return false;
  }
  for (int i = index_ < 0 ? 0 : index_; i <= kMaxUnitAddress; ++i) {
    if (par_.members[i].IsFree()) continue;
    buffer_ = par_.members[i];
    if (out != nullptr && out != &buffer_) *static_cast<_tagUnitMemberProp*>(out) = buffer_;
    // Moving the index to the entry found keeps MoveNext() from returning it again.
    index_ = i;
    return true;
  }
  index_ = -1;
  return false;
}

int CDataMemberProcess::Count() {
  int n = 0;
  for (int i = 1; i <= kMaxUnitAddress; ++i)
    if (!par_.members[i].IsFree()) ++n;
  return n;
}
