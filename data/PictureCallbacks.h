#pragma once
// The two callbacks through which the window toolkit's picture cache loads a picture that is
// not a file: size by name, then read into its buffer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CMeetDatabase;

struct PictureCallbacks {
  // Byte count; -1 when no picture has that name, 0 when the table cannot be read.
  std::function<int64_t(const std::string& name)> size;
  std::function<bool(const std::string& name, void* buffer, std::size_t capacity)> read;
};

// Callbacks reading the photo table of db (which must outlive them).
PictureCallbacks MakePictureCallbacks(CMeetDatabase& db);
