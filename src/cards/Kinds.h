#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tallovik {

// The 15 kinds of card in the board's order: the 13 ranks A, 2, 3, ..., 10, J, Q, K, then the
// small joker and the big joker. Arrays are indexed by the 0-based kind index; recognition and the
// card model number the same kinds 1..15, and KindIndex is the one place that converts.
inline constexpr int32_t kKindCount = 15;
inline constexpr int32_t kRankCount = 13;

// Kind indexes 0..14.
inline constexpr int32_t kAceIndex = 0;
inline constexpr int32_t kTwoIndex = 1;
inline constexpr int32_t kLastRankIndex = 12;  // the K
inline constexpr int32_t kSmallJokerIndex = 13;
inline constexpr int32_t kBigJokerIndex = 14;

// Kind numbers 1..15, as recognition reports a card and as a card carries its kind.
inline constexpr int32_t kAceKind = 1;
inline constexpr int32_t kTwoKind = 2;
inline constexpr int32_t kKingKind = 13;
inline constexpr int32_t kSmallJokerKind = 14;
inline constexpr int32_t kBigJokerKind = 15;

// The index of kind number `kind` (1..15), and the kind number of an index (0..14). Callers check
// the range where a kind may be 0 or otherwise out of it.
constexpr int32_t KindIndex(int32_t kind) {
  return kind - 1;
}
constexpr int32_t KindOfIndex(int32_t index) {
  return index + 1;
}

constexpr bool IsRankIndex(int32_t index) {
  return index >= kAceIndex && index <= kLastRankIndex;
}

// Cards per kind, by kind index.
using KindCounts = std::array<int32_t, kKindCount>;

// The entry of a kind index (0 .. 14) in a KindCounts.
constexpr int32_t& CountOf(KindCounts& counts, int32_t index) {
  return counts[static_cast<size_t>(index)];
}
constexpr int32_t CountOf(const KindCounts& counts, int32_t index) {
  return counts[static_cast<size_t>(index)];
}

// What a person calls each kind, by kind index.
inline constexpr std::array<std::string_view, kKindCount> kKindNames = {
    "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "small joker", "big joker"};

static_assert(KindIndex(kAceKind) == kAceIndex && KindIndex(kTwoKind) == kTwoIndex);
static_assert(KindOfIndex(KindIndex(kKingKind)) == kKingKind);
static_assert(KindIndex(kKingKind) == kLastRankIndex && kLastRankIndex + 1 == kRankCount);
static_assert(KindIndex(kSmallJokerKind) == kSmallJokerIndex);
static_assert(KindIndex(kBigJokerKind) == kBigJokerIndex && kBigJokerIndex + 1 == kKindCount);

}  // namespace tallovik
