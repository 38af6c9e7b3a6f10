#pragma once
// The picture cache reads the pictures the skin folder lacks from the database's photo table.
#include <utility>

#include "data/PictureCallbacks.h"
#include "toolkit/CPictureCache.h"

// The cache's size and read loaders over the table's callbacks. Names are UTF-8 keys; a
// picture of 1 GiB or more counts as missing.
std::pair<CPictureCache::SizeFn, CPictureCache::ReadFn> MakePictureLoaders(
    const PictureCallbacks& pictures);
// Installs them on the program's cache (db must outlive them, or the loaders be reset).
void InstallPictureLoaders(CMeetDatabase& db);
