/*
 * Adapts the database's picture callbacks to the size and read functions of the picture cache,
 * converting names to UTF-8 and bounding the sizes.
 */
#include "app/PictureLoaders.h"

#include <cstdint>

namespace {
constexpr int64_t kLargestPicture = int64_t(1) << 30;
}  // namespace

std::pair<CPictureCache::SizeFn, CPictureCache::ReadFn> MakePictureLoaders(
    const PictureCallbacks& pictures) {
  // Both lambdas hold copies of the callbacks, so they do not depend on the argument's lifetime.
  CPictureCache::SizeFn size = [size = pictures.size](const QString& name) {
    const int64_t n = size ? size(name.toStdString()) : 0;
    // The upper bound also keeps the narrowing to int lossless.
    return n > 0 && n < kLargestPicture ? int(n) : 0;
  };
  CPictureCache::ReadFn read = [size = pictures.size, read = pictures.read](const QString& name,
                                                                            QByteArray& bytes) {
    if (!size || !read) return false;
    const std::string key = name.toStdString();
    // The size is asked again, so the buffer fits the picture as it is at this read.
    const int64_t n = size(key);
    if (n <= 0 || n >= kLargestPicture) return false;
    bytes.resize(qsizetype(n));
    return read(key, bytes.data(), size_t(n));
  };
  return {std::move(size), std::move(read)};
}

void InstallPictureLoaders(CMeetDatabase& db) {
  auto [size, read] = MakePictureLoaders(MakePictureCallbacks(db));
  CPictureCache::Instance().SetLoaders(std::move(size), std::move(read));
}
