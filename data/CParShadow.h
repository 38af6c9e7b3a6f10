#pragma once
// What the file holds of the parameter block, page by page, to tell which pages a save must
// write. Most of a block is zero (text fields padded with zeros, unused seats and members), so
// each page keeps only its 64-byte pieces that are not all zero and a mark of which they are:
// a sample hall of 512 members keeps about 1.4 MB instead of 6.5 MB.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CParShadow {
 public:
  static constexpr std::size_t kPiece = 64;

  // Pages of pageBytes each (the last one lastBytes), nothing known yet.
  void Reset(std::size_t pages, std::size_t pageBytes, std::size_t lastBytes);
  bool Known() const { return known_; }
  // Whether the page of the block (at its place in block) differs from what is kept.
  bool Differs(std::size_t page, const unsigned char* block) const;
  // Keeps the page of block as the file's.
  void Keep(std::size_t page, const unsigned char* block);
  // Keeps every page of block.
  void KeepAll(const unsigned char* block);
  void Forget() { known_ = false; }

 private:
  std::size_t Size(std::size_t page) const { return page + 1 < pages_ ? pageBytes_ : lastBytes_; }
  std::size_t pages_ = 0, pageBytes_ = 0, lastBytes_ = 0;
  bool known_ = false;
  std::vector<uint64_t> masks_;      // per page: bit k set when piece k is not all zero
  std::vector<std::string> pieces_;  // per page: those pieces, in order
};
