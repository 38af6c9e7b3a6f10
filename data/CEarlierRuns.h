#pragma once
// The results a new run of a finished sign-in or vote item replaced: the item's record as it
// stood when it was started again, kept in a table of our own, "ZelEarlierRun" (Id INTEGER
// PRIMARY KEY, Kind INTEGER: 1 sign-in, 2 vote, Serial TEXT, Replaced TEXT: UTC "YYYY-MM-DD
// HH:MM:SS", Record BLOB), so a result started over by mistake is never lost.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/MeetRecords.h"

class CAdoBase;

class CEarlierRuns {
 public:
  static constexpr const char* kTable = "ZelEarlierRun";
  enum Kind : int { kSignIn = 1, kVote = 2 };

  struct Entry {
    int64_t id = 0;
    std::string replaced;  // when the result was replaced (UTC)
  };

  explicit CEarlierRuns(CAdoBase& base) : base_(base) {}

  // Called with the new row's id inside the savepoint of its insert; a false result undoes it.
  using KeptHook = std::function<bool(Kind kind, const std::string& serial, int64_t id,
                                      const void* record, std::size_t size)>;
  void SetKeptHook(KeptHook hook) { hook_ = std::move(hook); }

  bool Keep(const _tagSignAgendar& item) {
    return Keep(kSignIn, item.sn.Utf8(), &item, sizeof item);
  }
  bool Keep(const _tagVoteAgendar& item) { return Keep(kVote, item.sn.Utf8(), &item, sizeof item); }
  // The earlier runs of an item, oldest first.
  std::vector<Entry> Of(Kind kind, const std::string& serial);
  // One of them back into a record of its kind; false when it is not there or not of that size.
  bool Load(int64_t id, _tagSignAgendar& out) { return Load(id, kSignIn, &out, sizeof out); }
  bool Load(int64_t id, _tagVoteAgendar& out) { return Load(id, kVote, &out, sizeof out); }

 private:
  bool Ensure();
  bool Keep(Kind kind, const std::string& serial, const void* record, std::size_t size);
  bool Load(int64_t id, Kind kind, void* out, std::size_t size);

  CAdoBase& base_;
  KeptHook hook_;
};
