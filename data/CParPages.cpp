/*
 * Carries the parameter block between memory and its page rows, with a shadow copy deciding which
 * rows a save must touch. Load fills both the block and the shadow. Save compares the two, writes
 * the differing pages and lists them as pending. The shadow follows only in Committed, so after a
 * rollback those pages still count as different and are written again by the next Save. While the
 * shadow is unknown, every page counts as different.
 */
#include "data/CParPages.h"

#include <cstring>
#include <string>

#include "Ado/CAdoBase.h"
#include "Ado/CAdoStatement.h"
#include "Ado/SqlCipher.h"

namespace {

sqlite3* Handle(CAdoBase& base) {
  return base.Connection() != nullptr ? base.Connection()->Handle() : nullptr;
}

// One statement with a page's number (1) and bytes (2).
bool Step(sqlite3_stmt* stmt, std::size_t page, const unsigned char* bytes) {
  // One prepared statement serves many pages, and SQLite refuses new bindings on a statement that
  // has been stepped but not reset.
  sqlite3_reset(stmt);
  sqlite3_bind_int64(stmt, 1, sqlite3_int64(page));
  // SQLITE_STATIC makes SQLite read straight from the block without a copy. Clearing the bindings
  // after the step leaves no pointer into the block behind.
  sqlite3_bind_blob(stmt, 2, bytes + page * CParPages::kPageBytes, int(CParPages::PageSize(page)),
                    SQLITE_STATIC);
  const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_clear_bindings(stmt);
  return ok;
}

// An update keeps the row where it is (the engine overwrites a cell of the same size in place);
// a row that is missing is added.
bool Put(sqlite3* db, sqlite3_stmt* update, sqlite3_stmt* insert, std::size_t page,
         const unsigned char* bytes) {
  if (!Step(update, page, bytes)) return false;
  // An UPDATE that matches no row still succeeds, so the change count tells whether the row
  // existed: 1 means written, 0 leads to the insert.
  return sqlite3_changes(db) == 1 || Step(insert, page, bytes);
}

constexpr char kUpdate[] = "UPDATE ZelParPage SET Bytes = ?2 WHERE Page = ?1";
constexpr char kInsert[] = "INSERT OR REPLACE INTO ZelParPage(Page, Bytes) VALUES(?1, ?2)";

}  // namespace

CParPages::CParPages() { saved_.Reset(kPageCount, kPageBytes, PageSize(kPageCount - 1)); }
CParPages::~CParPages() = default;

CParPages::Stored CParPages::Load(CAdoBase& base, _tagPar& par) {
  Forget();
  auto* bytes = reinterpret_cast<unsigned char*>(&par);
  std::memset(bytes, 0, sizeof par);
  sqlite3* db = Handle(base);
  if (db == nullptr) return Stored::Damaged;
  CAdoStatement rows(db, "SELECT Page, Bytes FROM ZelParPage ORDER BY Page");
  if (!rows) return Stored::Damaged;
  std::size_t next = 0;
  bool fits = true;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(rows.Get())) == SQLITE_ROW) {
    const sqlite3_int64 page = sqlite3_column_int64(rows.Get(), 0);
    const bool blob = sqlite3_column_type(rows.Get(), 1) == SQLITE_BLOB;
    const std::size_t size = std::size_t(sqlite3_column_bytes(rows.Get(), 1));
    // Rows come sorted, so each must carry exactly the next number: with pages 0, 1, 3 the loop
    // stops at 3 because 2 is due. The size check comes before the copy and keeps it inside the
    // block.
    if (page < 0 || std::size_t(page) != next || next >= kPageCount || !blob ||
        size != PageSize(next)) {
      fits = false;
      break;
    }
    std::memcpy(bytes + next * kPageBytes, sqlite3_column_blob(rows.Get(), 1), size);
    ++next;
  }
  // Only a read that ran to its end without a row means no pages; an error before the first row is
  // damage.
  if (fits && rc == SQLITE_DONE && next == 0) return Stored::None;
  if (!fits || rc != SQLITE_DONE || next != kPageCount) {
    // Pages copied before the fault was found are wiped, so the caller never sees half a block.
    std::memset(bytes, 0, sizeof par);
    return Stored::Damaged;
  }
  Know(par);
  return Stored::Pages;
}

bool CParPages::Save(CAdoBase& base, const _tagPar& par) {
  pending_.clear();
  // Only the address is kept. Committed copies from it, so the block must stay alive and unchanged
  // until then.
  pendingFrom_ = &par;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&par);
  for (std::size_t page = 0; page < kPageCount; ++page)
    if (saved_.Differs(page, bytes)) pending_.push_back(page);
  if (pending_.empty()) return true;
  sqlite3* db = Handle(base);
  if (db == nullptr) return false;
  CAdoStatement update(db, kUpdate), insert(db, kInsert);
  if (!update || !insert) return false;
  for (std::size_t page : pending_)
    if (!Put(db, update.Get(), insert.Get(), page, bytes)) return false;
  return true;
}

void CParPages::Committed() {
  if (pendingFrom_ != nullptr) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(pendingFrom_);
    // With an unknown shadow Save had to write all pages, so the whole block can be kept;
    // otherwise only the pending pages changed.
    if (saved_.Known())
      for (std::size_t page : pending_) saved_.Keep(page, bytes);
    else
      saved_.KeepAll(bytes);  // every page was written
  }
  pending_.clear();
}

bool CParPages::WriteAll(CAdoBase& base, const void* block) {
  sqlite3* db = Handle(base);
  if (db == nullptr) return false;
  CAdoStatement insert(db, kInsert);
  if (!insert) return false;
  const auto* bytes = static_cast<const unsigned char*>(block);
  for (std::size_t page = 0; page < kPageCount; ++page)
    if (!Step(insert.Get(), page, bytes)) return false;
  // Load takes a row beyond the last page as damage, so leftovers must go in the same transaction.
  return base.Execute("DELETE FROM ZelParPage WHERE Page < 0 OR Page >= ?",
                      {AdoParam(int64_t(kPageCount))});
}

void CParPages::Know(const _tagPar& block) {
  saved_.KeepAll(reinterpret_cast<const unsigned char*>(&block));
}

void CParPages::Forget() {
  saved_.Forget();
  pending_.clear();
  pendingFrom_ = nullptr;
}

bool CParPages::Fits(CAdoBase& base) {
  sqlite3* db = Handle(base);
  if (db == nullptr) return false;
  // Rows 0..n-1, each a blob of its page's size.
  CAdoStatement check(db,
                      "SELECT count(*), min(Page), max(Page), sum(typeof(Bytes) = 'blob' AND "
                      "length(Bytes) = CASE WHEN Page = ? THEN ? ELSE ? END) FROM ZelParPage");
  if (!check) return false;
  sqlite3_bind_int64(check.Get(), 1, sqlite3_int64(kPageCount - 1));
  sqlite3_bind_int64(check.Get(), 2, sqlite3_int64(PageSize(kPageCount - 1)));
  sqlite3_bind_int64(check.Get(), 3, sqlite3_int64(kPageBytes));
  if (sqlite3_step(check.Get()) != SQLITE_ROW) return false;
  const auto n = sqlite3_int64(kPageCount);
  // As Page is the primary key, a count of n with minimum 0 and maximum n - 1 leaves no gaps. The
  // sum counts rows of the right type and size. An empty table fails on its count of 0.
  return sqlite3_column_int64(check.Get(), 0) == n && sqlite3_column_int64(check.Get(), 1) == 0 &&
         sqlite3_column_int64(check.Get(), 2) == n - 1 && sqlite3_column_int64(check.Get(), 3) == n;
}
