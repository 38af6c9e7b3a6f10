/*
 * Binds picture loading to a database's photo table.
 */
#include "data/PictureCallbacks.h"

#include "data/CMeetDatabase.h"

PictureCallbacks MakePictureCallbacks(CMeetDatabase& db) {
  PictureCallbacks callbacks;
  // Both lambdas hold a reference; nothing is read until they are called.
  callbacks.size = [&db](const std::string& name) { return db.Photos().Size(name); };
  callbacks.read = [&db](const std::string& name, void* buffer, std::size_t capacity) {
    return db.Photos().Read(name, buffer, capacity);
  };
  return callbacks;
}
