#pragma once
// The parameter block (_tagPar, 6.5 MB) kept in rows of its own, "ZelParPage" (Page INTEGER
// PRIMARY KEY, Bytes BLOB): row n holds kPageBytes bytes of the block from n * kPageBytes, the
// last row the rest. A save rewrites only the rows whose bytes differ from what the file holds,
// so changing a few settings encrypts and writes a few pages, not the whole block.
//
// ZelPar keeps its one row, with kMovedMark in place of the block: a build that still reads the
// block from there finds a blob of the wrong size and leaves the file alone.
#include <cstddef>
#include <vector>

#include "data/CParShadow.h"
#include "data/MeetRecords.h"

class CAdoBase;

class CParPages {
 public:
  // A row fits in one page of the file (4096 bytes less the cipher's reserve and the cell's
  // header): changing a field rewrites one page, and no row has a chain of overflow pages to
  // walk, free and allocate.
  static constexpr std::size_t kPageBytes = 3968;
  static constexpr std::size_t kPageCount = (sizeof(_tagPar) + kPageBytes - 1) / kPageBytes;
  static constexpr const char* kTable = "ZelParPage";
  static constexpr const char* kCreate =
      "CREATE TABLE IF NOT EXISTS ZelParPage(Page INTEGER PRIMARY KEY, Bytes BLOB)";
  static constexpr const char kMovedMark[] = "ZelParPage";

  static constexpr std::size_t PageSize(std::size_t page) {
    return page + 1 < kPageCount ? kPageBytes : sizeof(_tagPar) - page * kPageBytes;
  }

  enum class Stored {
    Pages,    // every page there with its size: the block was read
    None,     // no page at all
    Damaged,  // pages missing, extra, of another size or no blobs
  };

  CParPages();
  ~CParPages();
  CParPages(const CParPages&) = delete;
  CParPages& operator=(const CParPages&) = delete;

  // Reads the block; on Pages it is also what the file is known to hold. Otherwise par is left
  // all zero and nothing is known of the file.
  Stored Load(CAdoBase& base, _tagPar& par);
  // Writes the rows of par that differ from what the file holds, inside the caller's
  // transaction; then Committed() or RolledBack() tells how the transaction ended.
  bool Save(CAdoBase& base, const _tagPar& par);
  void Committed();
  void RolledBack() { pending_.clear(); }
  // Writes every page of block (a new file's defaults, or the block moved out of ZelPar) and
  // removes rows beyond them, inside the caller's transaction.
  static bool WriteAll(CAdoBase& base, const void* block);
  // Makes block what the file is known to hold (after WriteAll was committed).
  void Know(const _tagPar& block);
  void Forget();

  // Whether the stored pages are complete without reading them: a check of a chosen file.
  static bool Fits(CAdoBase& base);

 private:
  static_assert(kPageBytes / CParShadow::kPiece <= 64, "a page's pieces fit one mark");
  CParShadow saved_;                  // the block as the file holds it
  std::vector<std::size_t> pending_;  // pages written in the open transaction
  const _tagPar* pendingFrom_ = nullptr;
};
