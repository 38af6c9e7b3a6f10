/*
 * Keeps a compact copy of a paged block and compares live pages with it. Keep drops the zero
 * pieces and marks the others in a bit mask; Differs walks the same mask to line the packed bytes
 * up with the live page. Reset must set the layout first, and only KeepAll makes the copy known.
 */
#include "data/CParShadow.h"

#include <cstring>
#include <vector>

namespace {

bool AllZero(const unsigned char* p, std::size_t n) {
  uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    // Loading through memcpy allows any alignment of p.
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    any |= w;
  }
  for (; i < n; ++i) any |= p[i];
  return any == 0;
}

}  // namespace

void CParShadow::Reset(std::size_t pages, std::size_t pageBytes, std::size_t lastBytes) {
  pages_ = pages;
  pageBytes_ = pageBytes;
  lastBytes_ = lastBytes;
  known_ = false;
  masks_.assign(pages, 0);
  pieces_.assign(pages, std::string());
}

bool CParShadow::Differs(std::size_t page, const unsigned char* block) const {
  if (!known_ || page >= pages_) return true;
  // A zero page of the largest size, to compare runs of zero pieces against at memcmp's pace.
  static const std::vector<unsigned char> zeros(64 * kPiece, 0);
  const unsigned char* live = block + page * pageBytes_;
  const std::size_t size = Size(page);
  if (size > zeros.size()) return true;
  const uint64_t mask = masks_[page];
  const char* kept = pieces_[page].data();
  // Runs of pieces that are kept, or zero, each compared at once.
  for (std::size_t k = 0, at = 0; at < size;) {
    const bool nonZero = (mask >> k) & 1;
    std::size_t end = k;
    while (end * kPiece < size && bool((mask >> end) & 1) == nonZero) ++end;
    // Example: 256 bytes with mask 0111 (binary) take two compares, 192 bytes against the kept
    // pieces, then 64 against zeros. The cut at size covers a short last piece.
    const std::size_t n = (end * kPiece < size ? end * kPiece : size) - at;
    if (nonZero) {
      if (std::memcmp(live + at, kept, n) != 0) return true;
      kept += n;
    } else if (std::memcmp(live + at, zeros.data(), n) != 0) {
      return true;
    }
    k = end;
    at += n;
  }
  return false;
}

void CParShadow::Keep(std::size_t page, const unsigned char* block) {
  if (page >= pages_) return;
  const unsigned char* live = block + page * pageBytes_;
  const std::size_t size = Size(page);
  uint64_t mask = 0;
  std::string& kept = pieces_[page];
  kept.clear();
  for (std::size_t k = 0, at = 0; at < size; ++k, at += kPiece) {
    const std::size_t n = size - at < kPiece ? size - at : kPiece;
    if (AllZero(live + at, n)) continue;
    // Bit k stands for piece k, and the packed bytes follow in the same order, which Differs
    // relies on to advance through them.
    mask |= uint64_t(1) << k;
    kept.append(reinterpret_cast<const char*>(live + at), n);
  }
  kept.shrink_to_fit();
  masks_[page] = mask;
}

void CParShadow::KeepAll(const unsigned char* block) {
  for (std::size_t page = 0; page < pages_; ++page) Keep(page, block);
  known_ = true;
}
