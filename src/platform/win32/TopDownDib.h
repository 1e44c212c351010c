#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/Bitmap.h"

namespace tallovik {

// The one device-independent bitmap layout that meets our Bitmap: 24 bits per pixel in the order
// Blue, Green, Red (ours too), rows top-down, each row padded to a multiple of 4 bytes.

// The header of a width x height such bitmap (a negative height asks for top-down rows).
BITMAPINFO TopDownDibInfo(int32_t width, int32_t height);

// Bytes from one DIB row to the next: 3 x width rounded up to a multiple of 4.
size_t TopDownDibStrideInBytes(int32_t width);

// `bitmap` as DIB rows, padding bytes zero.
std::vector<uint8_t> PackTopDownDib(const Bitmap& bitmap);

// Makes `dest` width x height and copies it from DIB rows that start at `rows` (as many bytes as
// the header of that size describes).
void UnpackTopDownDib(const uint8_t* rows, int32_t width, int32_t height, Bitmap& dest);

}  // namespace tallovik
