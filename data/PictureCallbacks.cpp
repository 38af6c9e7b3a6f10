#include "data/PictureCallbacks.h"

#include "data/CMeetDatabase.h"

PictureCallbacks MakePictureCallbacks(CMeetDatabase& db) {
  PictureCallbacks callbacks;
  callbacks.size = [&db](const std::string& name) { return db.photos().size(name); };
  callbacks.read = [&db](const std::string& name, void* buffer, std::size_t capacity) {
    return db.photos().read(name, buffer, capacity);
  };
  return callbacks;
}
