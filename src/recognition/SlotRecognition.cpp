#include "recognition/SlotRecognition.h"

#include <algorithm>

#include "cards/CardCounts.h"
#include "cards/Kinds.h"
#include "imaging/Binarize.h"
#include "imaging/PixelClass.h"
#include "imaging/Resample.h"
#include "recognition/GlyphFeatures.h"
#include "recognition/RankTemplates.h"

namespace tallovik {
namespace {

// A glyph at least this much shorter than the deal's rank glyphs may be a joker's.
constexpr int64_t kShortBy = 2;
// A template score must beat this to name a rank.
constexpr int32_t kScoreThreshold = 70;

bool IsShort(const Bitmap& glyph, int32_t glyphRefHeight) {
  // 64-bit so that an extreme reference height cannot wrap the difference.
  return int64_t{glyphRefHeight} - glyph.Height() >= kShortBy;
}

// Resamples, binarises, features and scores the glyph in place; the kind of the best score above
// the threshold (the lower kind on a tie), or 0.
int32_t KindByTemplates(Bitmap& glyph, const Bitmap& normalisationPicture,
                        RecognitionScratch& scratch) {
  ResampleToSize(normalisationPicture, glyph);
  BinarizeBitmap(glyph);
  ExtractGlyphFeatures(glyph, scratch.FeatureVector);
  ScoreAgainstTemplates(scratch.FeatureVector, RankTemplates, kFeatureCount, scratch.RankScores);
  return KindFromScores(scratch.RankScores);
}

}  // namespace

int32_t KindFromScores(const RankScoreArray& rankScores) {
  int32_t best = 0;
  int32_t kind = 0;
  // Only a strictly greater score replaces the choice, so the lower kind wins a tie.
  for (int32_t r = 0; r < kRankCount; ++r) {
    const int32_t score = rankScores[static_cast<size_t>(r)];
    if (score > best && score > kScoreThreshold) {
      best = score;
      kind = KindOfIndex(r);
    }
  }
  return kind;
}

int32_t ClassifyPixel(int32_t red, int32_t green, int32_t blue) {
  // 64-bit sums: the components are bytes in use, but nothing stops a caller passing more.
  const int64_t m = GreenBlueMean(green, blue);
  if (IsPaperColor(red, m))
    return kPaperClass;
  if (IsBlackInkColor(red, m))
    return kBlackInkClass;
  if (IsRedInkColor(red, m))
    return kRedInkClass;
  return static_cast<int32_t>(m);
}

int32_t DetectJoker(const Bitmap& glyph, int32_t& jokersSeen, KindCounts& rankCounts) {
  if (jokersSeen >= kJokersPerDeal)
    return 0;
  const int32_t y = glyph.Height() / 2;
  // Read by position: an empty glyph has no pixels and reads as paper everywhere.
  for (int32_t x = 0; x < glyph.Width(); ++x) {
    const Rgb c = glyph.ColorAt(x, y);
    const int32_t pixelClass = ClassifyPixel(c.Red, c.Green, c.Blue);
    if (pixelClass == kBlackInkClass || pixelClass == kRedInkClass) {
      const int32_t kind = pixelClass == kBlackInkClass ? kSmallJokerKind : kBigJokerKind;
      rankCounts[static_cast<size_t>(KindIndex(kind))] = 1;
      ++jokersSeen;
      return kind;
    }
  }
  return 0;
}

int32_t RecognizeSlots(SlotArray& slots, int32_t n, const Bitmap& normalisationPicture,
                       int32_t glyphRefHeight, int32_t& jokersSeen, RecognitionScratch& scratch,
                       SlotKinds* kinds) {
  scratch.RankCounts.fill(0);
  if (kinds != nullptr)
    kinds->fill(0);
  // Clipped to the slots there are; n of 0 or less reads none.
  n = std::clamp(n, int32_t{0}, kSlotCount);
  int32_t recognised = 0;
  int32_t jokerState = 0;  // result of the batch's last joker test
  for (int32_t i = 0; i < n; ++i) {
    Bitmap& glyph = slots[static_cast<size_t>(i)].Glyph;
    const bool mayTest = IsShort(glyph, glyphRefHeight) && jokersSeen < kJokersPerDeal;
    // A short glyph is tested for a joker first in the batch, second after a big joker, and last
    // when no joker has been found by the batch's latest test.
    const bool atJokerPlace =
        i == 0 || (i == 1 && jokerState == kBigJokerKind) || (i == n - 1 && jokerState == 0);
    if (mayTest && atJokerPlace) {
      jokerState = DetectJoker(glyph, jokersSeen, scratch.RankCounts);
      if (jokerState != 0) {
        if (kinds != nullptr)
          (*kinds)[static_cast<size_t>(i)] = jokerState;
        ++recognised;
        continue;
      }
    }
    const int32_t kind = KindByTemplates(glyph, normalisationPicture, scratch);
    if (kind != 0) {
      ++scratch.RankCounts[static_cast<size_t>(KindIndex(kind))];
      ++recognised;
      if (kinds != nullptr)
        (*kinds)[static_cast<size_t>(i)] = kind;
    }
  }
  return recognised;
}

}  // namespace tallovik
