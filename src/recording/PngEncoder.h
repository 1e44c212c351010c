#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Bitmap.h"

namespace tallovik {

// The bytes of a PNG file holding `picture` losslessly (8-bit RGB). Empty when the picture is
// empty or cannot be encoded.
std::vector<uint8_t> EncodePng(const Bitmap& picture);

}  // namespace tallovik
