#pragma once

#include <array>
#include <cstdint>

#include "imaging/Bitmap.h"
#include "imaging/CardSlot.h"
#include "recognition/RecognitionTypes.h"

namespace tallovik {

inline constexpr int32_t kPaperClass = 255;
inline constexpr int32_t kBlackInkClass = 0;
inline constexpr int32_t kRedInkClass = 190;

// 255 paper, 0 black ink, 190 red ink; otherwise (G + B) / 2, which means no class.
int32_t ClassifyPixel(int32_t red, int32_t green, int32_t blue);

// Scans the glyph's middle row from the left: the first black pixel means the small joker (14),
// the first red one the big joker (15); 0 when neither, or when two jokers were seen already.
// On a find it sets that joker's entry of rankCounts to 1 and adds 1 to jokersSeen.
int32_t DetectJoker(const Bitmap& glyph, int32_t& jokersSeen, KindCounts& rankCounts);

// The kind (1..13) of the best score above 70 among rows 0..12, the lower kind on a tie; 0 when
// no score is above 70.
int32_t KindFromScores(const RankScoreArray& rankScores);

// Counts the kinds of slots[0..n-1] into scratch.RankCounts (cleared first): short glyphs at the
// joker positions by colour, every other glyph by the templates (resampled in place to the
// normalisation picture's size, binarised, featured, scored; best score above 70 wins, the lower
// kind on a tie). Returns how many slots got a kind. A glyph is short when glyphRefHeight minus
// its height is 2 or more. n is clipped to the 25 slots; n of 0 or less reads none.
// With `kinds`, each slot's kind lands in it too (0 for a slot that got none, 0 past n).
using SlotKinds = std::array<int32_t, kSlotCount>;
int32_t RecognizeSlots(SlotArray& slots, int32_t n, const Bitmap& normalisationPicture,
                       int32_t glyphRefHeight, int32_t& jokersSeen, RecognitionScratch& scratch,
                       SlotKinds* kinds = nullptr);

}  // namespace tallovik
