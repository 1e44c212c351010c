#pragma once

#include <string>

#include "imaging/Bitmap.h"

namespace tallovik {

// PNG files for the tools and tests (through libpng). Both return false on any failure and
// leave `bitmap` as it was when reading fails.
bool ReadPngFile(const std::string& path, Bitmap& bitmap);
bool WritePngFile(const std::string& path, const Bitmap& bitmap);

}  // namespace tallovik
