#pragma once

#include <array>
#include <cstdint>

namespace tallovik {

// Whose cards: the player's own, the left opponent's or the right opponent's. The count board has
// one column for each side: the left and right opponents' columns hold what they played, and the
// own side's column is the unseen one (the own cards are counted out of it and shown nowhere).
// Arrays by side and the board's column numbers use SideIndex, the one place a side becomes a
// number.
enum class Side : uint8_t { Own, Left, Right };

inline constexpr int32_t kSideCount = 3;
inline constexpr std::array<Side, kSideCount> kSides = {Side::Own, Side::Left, Side::Right};

// 0 own, 1 left, 2 right.
constexpr int32_t SideIndex(Side side) {
  return static_cast<int32_t>(side);
}

// False for a number cast to a Side that names none of the three.
constexpr bool IsSide(Side side) {
  return SideIndex(side) < kSideCount;
}

static_assert(SideIndex(Side::Own) == 0 && SideIndex(Side::Left) == 1 &&
              SideIndex(Side::Right) == 2);

}  // namespace tallovik
