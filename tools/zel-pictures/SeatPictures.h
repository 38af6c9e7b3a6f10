#pragma once
#include "tools/zel-pictures/PictureKit.h"

namespace zelpic {
// The eighteen seat pictures:
// Pic_{Mem,Chief,Dragoman}{,_Normal,_Disabled,_Active,_Request,_Speak}.bmp
void drawSeatPictures(PictureSink& sink);
}  // namespace zelpic
