#pragma once
#include "tools/zel-pictures/PictureKit.h"

namespace zelpic {
// Small pictures of the standard controls and of the list/stack controls ("ctl_*"): check boxes,
// radio buttons, sort marks, stack indicators and arrows, each at 1x and "@2x".
void drawControlPictures(PictureSink& sink);
}  // namespace zelpic
