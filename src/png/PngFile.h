#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "imaging/Bitmap.h"

namespace tallovik {

// The largest picture the readers decode, a side: the largest window the table renderer draws.
// A larger size stated in a file's header is refused before anything is allocated for it.
inline constexpr int32_t kMaxPngSide = 4096;

// PNG files for the tools and tests (through libpng). Any colour type and depth reads as 24-bit,
// alpha composed over opaque black. The readers return false on any failure, a picture larger
// than kMaxPngSide a side included, and leave `bitmap` as it was then; they never throw.
bool ReadPngFile(const std::string& path, Bitmap& bitmap);
bool ReadPngBytes(const uint8_t* data, size_t size, Bitmap& bitmap);
bool WritePngFile(const std::string& path, const Bitmap& bitmap);
// The size of a PNG file from its header, whatever it is, without decoding the picture; false
// when the file is not a readable PNG.
bool ReadPngSize(const std::string& path, int32_t& width, int32_t& height);

}  // namespace tallovik
