#pragma once

#include <cstdint>
#include <string>

#include "imaging/Bitmap.h"

namespace tallovik {

// PNG files for the tools and tests (through libpng). Both return false on any failure and
// leave `bitmap` as it was when reading fails.
bool ReadPngFile(const std::string& path, Bitmap& bitmap);
bool WritePngFile(const std::string& path, const Bitmap& bitmap);
// The size of a PNG file from its header, without decoding the picture; false when the file is
// not a readable PNG.
bool ReadPngSize(const std::string& path, int32_t& width, int32_t& height);

}  // namespace tallovik
