#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/Bitmap.h"

namespace tallovik {

// The device-independent bitmap layouts that meet our Bitmap, rows top-down:
// - 24 bits per pixel, Blue, Green, Red (as ours), each row padded to a multiple of 4 bytes;
// - 32 bits per pixel, Blue, Green, Red and an unused byte, which is what the screen holds on
//   today's displays, so a screen copy into it needs no conversion.

// The header of a width x height such bitmap (a negative height asks for top-down rows).
BITMAPINFO TopDownDibInfo(int32_t width, int32_t height);
BITMAPINFO TopDownDib32Info(int32_t width, int32_t height);

// Bytes from one DIB row to the next: 3 x width rounded up to a multiple of 4.
size_t TopDownDibStrideInBytes(int32_t width);

// `bitmap` as DIB rows, padding bytes zero.
std::vector<uint8_t> PackTopDownDib(const Bitmap& bitmap);

// Makes `dest` width x height (keeping its buffer when it has that size already) and copies it
// from DIB rows that start at `rows` (as many bytes as the header of that size describes).
void UnpackTopDownDib(const uint8_t* rows, int32_t width, int32_t height, Bitmap& dest);
// The same from 32-bit rows (4 x width bytes each); the unused bytes are dropped.
void UnpackTopDownDib32(const uint8_t* rows, int32_t width, int32_t height, Bitmap& dest);

}  // namespace tallovik
