#pragma once

#include <array>
#include <cstdint>

#include "imaging/Bitmap.h"
#include "imaging/CardSlot.h"
#include "recognition/RecognitionTypes.h"
#include "recognition/SlotRecognition.h"

namespace tallovik {

// Recognition of glyphs cut from a band read back from a display that stretched it. The reading
// back gives own pixels within a few levels, not exactly (see StretchedBandReader): paper beside
// ink may come back 250 rather than 255, which the glyph trim takes for ink, and the faint rim of
// an anti-aliased glyph may come back white. So each glyph is read at several paper tolerances
// (every pixel whose three bytes lie within the tolerance of white made white, the glyph trimmed
// to its ink again), and a slot takes a kind only where every tolerance that gives it one gives
// the same; one that gives another leaves the slot unread this tick. A misread card is worse
// than a missed one: a missed one is read at a later tick.
class TolerantRecognition {
 public:
  // As RecognizeSlots: counts the kinds of slots[0..n-1] into scratch.RankCounts and returns how
  // many slots got one; jokersSeen grows by the jokers found. The slots' glyphs are left as the
  // untolerant reading leaves them.
  int32_t Recognize(SlotArray& slots, int32_t n, const Bitmap& normalisationPicture,
                    int32_t glyphRefHeight, int32_t& jokersSeen, RecognitionScratch& scratch);
  // The height of a rank glyph cut from a stretched band, as the widest tolerance trims it: the
  // deal's reference for telling a joker's short glyph. Paper a few levels short of white above
  // or below the glyph as cut makes it taller than the ranks the reference is held against, and
  // a 10 of the right height was taken for a joker.
  int32_t ReferenceHeight(const Bitmap& glyph);

 private:
  SlotArray variant_;  // the glyphs at one tolerance, kept so that their buffers are reused
  Bitmap reference_;
  SlotKinds kinds_{};
  SlotKinds agreed_{};
  std::array<bool, kSlotCount> conflict_{};
};

}  // namespace tallovik
