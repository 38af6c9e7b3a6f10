#pragma once
#include "tools/zel-pictures/PictureKit.h"

namespace zelpic {
// Line icons of the navigation rail ("nav_*") and of the window frame ("frame_*"), light for the
// dark rail and "_dark" for light caption bands, each at 24 px and "@2x"; the application icon.
void drawIconPictures(PictureSink& sink);
void drawAppIcon(PictureSink& sink);
}  // namespace zelpic
