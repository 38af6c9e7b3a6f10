#pragma once
#include "tools/zel-pictures/PictureKit.h"

namespace zelpic {
// welcome.bmp (working-area and projection hero), MeetparBk3.png (member card),
// waitdlg_blk.bmp (wait window), Men.png and Women.png (members without a photo).
void drawScenePictures(PictureSink& sink);
}  // namespace zelpic
