#include "tracking/TolerantRecognition.h"

#include <algorithm>

#include "cards/Kinds.h"
#include "imaging/GlyphTrim.h"
#include "readback/StretchedBandReader.h"

namespace tallovik {
namespace {

// The paper tolerances a glyph is read at, the last one in place. 0: as cut (the reader made paper
// within the display's rounding of white white already). 16: a display that rounds its weights
// as well (a 7-bit bilinear) leaves paper beside a hard edge further short. Anti-aliased ink is
// that light only at the very rim of a glyph. The widest first.
constexpr std::array kPaperTolerances{16, 0};

}  // namespace

int32_t TolerantRecognition::ReferenceHeight(const Bitmap& glyph) {
  reference_ = glyph;
  WhitenNearWhite(reference_, kPaperTolerances.front());
  TrimToInk(reference_);
  return reference_.Height();
}

int32_t TolerantRecognition::Recognize(SlotArray& slots, int32_t n,
                                       const Bitmap& normalisationPicture, int32_t glyphRefHeight,
                                       int32_t& jokersSeen, RecognitionScratch& scratch) {
  n = std::clamp(n, int32_t{0}, kSlotCount);
  agreed_.fill(0);
  conflict_.fill(false);
  for (size_t t = 0; t < kPaperTolerances.size(); ++t) {
    const int32_t tolerance = kPaperTolerances[t];
    // The last tolerance reads the slots themselves; the others copies of them.
    const bool last = t + 1 == kPaperTolerances.size();
    SlotArray& read = last ? slots : variant_;
    for (int32_t i = 0; i < n && !last; ++i)
      variant_[static_cast<size_t>(i)].Glyph = slots[static_cast<size_t>(i)].Glyph;
    for (int32_t i = 0; i < n && tolerance > 0; ++i) {
      Bitmap& glyph = read[static_cast<size_t>(i)].Glyph;
      WhitenNearWhite(glyph, tolerance);
      TrimToInk(glyph);
    }
    int32_t seen = jokersSeen;  // each tolerance from the same state
    RecognizeSlots(read, n, normalisationPicture, glyphRefHeight, seen, scratch, &kinds_);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
      if (kinds_[i] == 0)
        continue;
      if (agreed_[i] != 0 && agreed_[i] != kinds_[i])
        conflict_[i] = true;
      agreed_[i] = kinds_[i];
    }
  }
  scratch.RankCounts.fill(0);
  int32_t recognised = 0;
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    if (agreed_[i] == 0 || conflict_[i])
      continue;
    ++scratch.RankCounts[static_cast<size_t>(KindIndex(agreed_[i]))];
    ++recognised;
    if (agreed_[i] == kSmallJokerKind || agreed_[i] == kBigJokerKind)
      ++jokersSeen;
  }
  return recognised;
}

}  // namespace tallovik
