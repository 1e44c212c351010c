#pragma once

#include <array>
#include <cstdint>

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"

namespace tallovik {

// One card position in a band: where its left edge is, where its rank glyph was boxed, and the
// glyph itself (cut from the colour capture, trimmed; recognition later normalises it in place).
struct CardSlot {
  int32_t EdgeX = 0;
  TRect Box;
  Bitmap Glyph;
};

inline constexpr int32_t kSlotCount = 25;
using SlotArray = std::array<CardSlot, kSlotCount>;

}  // namespace tallovik
