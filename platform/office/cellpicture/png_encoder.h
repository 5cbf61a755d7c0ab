// PNG encoding of a drawn picture, made for pictures of cells: each row
// filtered against the one above (rows of a table repeat, and a repeated
// row costs almost nothing) and deflated at zlib's fastest level. Several
// times faster than a general encoder trying every filter, for files a
// little larger.
#pragma once
#include <cstdint>
#include <string>

#include "platform/office/office_status.h"

namespace tabulyx::office::cellpicture {

// A picture of `width` x `height` whose top-left `drawn_width` x
// `drawn_height` pixels are given and the rest transparent. `pixels`:
// rows of 32-bit pixels in native byte order, alpha premultiplied
// (cairo's ARGB32), `stride` bytes apart. Written as 8-bit RGBA without
// premultiplication.
Status EncodePng(const unsigned char* pixels, int drawn_width, int drawn_height, int stride, int width, int height,
                 std::string& png);

}  // namespace tabulyx::office::cellpicture
