// Arbitrary glyphs and slot batches through the features, the template scores, the pixel classes,
// the joker test and the slot recognition, checked against the ranges their headers promise.
#include <algorithm>
#include <cstdint>

#include "FuzzBitmaps.h"
#include "Harnesses.h"
#include "recognition/CardPictures.h"
#include "recognition/GlyphFeatures.h"
#include "recognition/RankTemplates.h"
#include "recognition/SlotRecognition.h"

namespace tallovik::fuzz {
namespace {

const CardPictures& Pictures() {
  static const CardPictures pictures = MakeCardPictures();
  return pictures;
}

// A glyph: any picture, or a real rank glyph (so recognition gets past the templates) with
// shapes drawn over it.
Bitmap TakeGlyph(FuzzInput& in) {
  if (in.Byte() % 2 == 0)
    return TakeBitmap(in, 60, 60);
  Bitmap glyph =
      GlyphFromRankPicture(Pictures().RankPictures[static_cast<size_t>(in.Range(0, 12))]);
  DrawShapes(in, glyph, in.Range(0, 3));
  return glyph;
}

bool AllIn(const auto& values, int32_t lo, int32_t hi) {
  return std::all_of(values.begin(), values.end(), [&](int32_t v) { return v >= lo && v <= hi; });
}

void CheckFeaturesAndScores(FuzzInput& in, const Bitmap& glyph, Findings& findings) {
  FeatureArray features;
  features.fill(-1);
  ExtractGlyphFeatures(glyph, features);
  findings.Check(AllIn(features, 0, 100), "features stay 0..100");
  if (glyph.Width() < 6 || glyph.Height() < 6)
    findings.Check(AllIn(features, 0, 0), "a glyph under 6 pixels a side has no features");

  // Any features and any n, against the real templates and against a table from the input.
  FeatureArray anyFeatures = features;
  if (in.Bool()) {
    for (int32_t& f : anyFeatures)
      f = in.Bool() ? in.Range(-5, 105) : in.Int32();
  }
  const int32_t n = in.Coordinate(kFeatureCount);
  TemplateTable anyTemplates = RankTemplates;
  if (in.Bool()) {
    for (TemplateRow& row : anyTemplates) {
      for (int32_t& t : row)
        t = in.Bool() ? in.Range(0, 100) : in.Int32();
    }
  }
  const TemplateTable* const tables[] = {&RankTemplates, &anyTemplates};
  for (const TemplateTable* table : tables) {
    RankScoreArray scores;
    scores.fill(999);
    ScoreAgainstTemplates(anyFeatures, *table, n, scores);
    findings.Check(AllIn(scores, -100, 100), "scores stay -100..100");
    findings.Check(scores[13] == 0 && scores[14] == 0, "score entries 13 and 14 are 0");
    // Only the first n features are scored, so only they can be refused.
    const int32_t used = std::clamp(n, 0, kFeatureCount);
    if (!std::all_of(anyFeatures.begin(), anyFeatures.begin() + used,
                     [](int32_t v) { return v >= 0 && v <= 100; })) {
      findings.Check(AllIn(scores, 0, 0), "features outside 0..100 score 0 everywhere");
    }

    const int32_t kind = KindFromScores(scores);
    bool best = kind >= 0 && kind <= kRankCount;
    if (best && kind > 0) {
      const int32_t s = scores[static_cast<size_t>(kind - 1)];
      best = s > 70;
      for (int32_t r = 0; best && r < kRankCount; ++r)
        best =
            r < kind - 1 ? scores[static_cast<size_t>(r)] < s : scores[static_cast<size_t>(r)] <= s;
    } else if (best) {
      best = std::all_of(scores.begin(), scores.begin() + kRankCount,
                         [](int32_t v) { return v <= 70; });
    }
    findings.Check(best, "the kind is the best score above 70, the lower kind on a tie");
  }
}

void CheckPixelClassesAndJoker(FuzzInput& in, const Bitmap& glyph, Findings& findings) {
  const int32_t red = in.Coordinate(255);
  const int32_t green = in.Coordinate(255);
  const int32_t blue = in.Coordinate(255);
  const int32_t pixelClass = ClassifyPixel(red, green, blue);
  findings.Check(pixelClass == kPaperClass || pixelClass == kBlackInkClass ||
                     pixelClass == kRedInkClass ||
                     pixelClass == static_cast<int32_t>((int64_t{green} + blue) / 2),
                 "a pixel class is paper, black, red or (G + B) / 2");

  int32_t jokersSeen = in.Range(-1, 3);
  const int32_t seenBefore = jokersSeen;
  KindCounts counts{};
  const int32_t joker = DetectJoker(glyph, jokersSeen, counts);
  bool rule = joker == 0 || joker == kSmallJokerKind || joker == kBigJokerKind;
  if (joker == 0) {
    rule = rule && jokersSeen == seenBefore && AllIn(counts, 0, 0);
  } else {
    rule = rule && seenBefore < 2 && jokersSeen == seenBefore + 1 &&
           counts[static_cast<size_t>(joker - 1)] == 1;
  }
  findings.Check(rule, "the joker test finds 0, 14 or 15 and counts only what it found");
}

void CheckSlotRecognition(FuzzInput& in, Findings& findings) {
  SlotArray slots;
  const int32_t glyphs = in.Range(0, kSlotCount);
  for (int32_t i = 0; i < glyphs; ++i)
    slots[static_cast<size_t>(i)].Glyph = TakeGlyph(in);
  const int32_t n = in.Coordinate(kSlotCount);
  const Bitmap normalisation =
      in.Byte() % 4 == 0 ? TakeBitmap(in, 30, 30) : Pictures().Normalisation;
  const int32_t glyphRefHeight = in.Coordinate(20);
  int32_t jokersSeen = in.Range(-1, 3);
  RecognitionScratch scratch;
  scratch.RankCounts.fill(7);
  const int32_t found =
      RecognizeSlots(slots, n, normalisation, glyphRefHeight, jokersSeen, scratch);
  findings.Check(found >= 0 && found <= std::clamp(n, 0, kSlotCount),
                 "recognition gives a kind to at most the n slots it reads");
  int64_t counted = 0;
  for (int32_t k = 0; k < kKindCount; ++k)
    counted += scratch.RankCounts[static_cast<size_t>(k)];
  // A joker is counted by setting its entry to 1, so a second joker of one colour in a batch is
  // recognised but not counted again: the count may fall short of the slots recognised.
  findings.Check(AllIn(scratch.RankCounts, 0, kSlotCount) && counted <= found &&
                     std::all_of(scratch.RankCounts.begin() + kKindCount, scratch.RankCounts.end(),
                                 [](int32_t v) { return v == 0; }),
                 "at most the slots recognised are counted, entries past 15 cleared");
  findings.Check(AllIn(scratch.FeatureVector, 0, 100) && AllIn(scratch.RankScores, -100, 100),
                 "recognition's scratch stays in range");
}

}  // namespace

Findings FuzzRecognition(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  Findings findings;
  const Bitmap glyph = TakeGlyph(in);
  CheckFeaturesAndScores(in, glyph, findings);
  CheckPixelClassesAndJoker(in, glyph, findings);
  CheckSlotRecognition(in, findings);
  return findings;
}

}  // namespace tallovik::fuzz
