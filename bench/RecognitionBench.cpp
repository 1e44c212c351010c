#include <benchmark/benchmark.h>

#include "HandBand.h"
#include "cards/CardCounts.h"
#include "imaging/CardSlot.h"
#include "imaging/GlyphTrim.h"
#include "imaging/RectCopy.h"
#include "recognition/CardPictures.h"
#include "recognition/SlotRecognition.h"

namespace tallovik::bench {
namespace {

// The hand band with real rank glyphs in the card corners (the board pictures' glyphs, every
// rank, red and black by turns), so that the batch below is recognised as a hand would be.
Bitmap MakeHandBandWithRanks(const CardPictures& pictures) {
  Bitmap band = MakeHandBand();
  for (int32_t card = 0; card < kHandCards; ++card) {
    const TRect box = HandGlyphBox(card);
    band.FillRect(box.Left, box.Top, box.Right, box.Bottom, kWhite);
    const Bitmap glyph =
        GlyphFromRankPicture(pictures.RankPictures[static_cast<size_t>(card % kRankCount)]);
    const Rgb ink = card % 2 == 0 ? kRed : kBlack;
    for (int32_t y = 0; y < glyph.Height(); ++y) {
      for (int32_t x = 0; x < glyph.Width(); ++x) {
        if (glyph.ColorAt(x, y) != kWhite)
          band.SetPixel(box.Left + 2 + x, box.Top + 3 + y, ink);
      }
    }
  }
  return band;
}

// What the hand tick does for a hand once the glyph boxes are known: cut each card's glyph out of
// the colour band and trim it, then recognise the batch (resample, binarise, features, scores).
void RecognizeHandGlyphs(benchmark::State& state) {
  const CardPictures pictures = MakeCardPictures();
  const Bitmap band = MakeHandBandWithRanks(pictures);
  SlotArray slots;
  RecognitionScratch scratch;
  auto readHand = [&] {
    for (int32_t card = 0; card < kHandCards; ++card) {
      Bitmap& glyph = slots[static_cast<size_t>(card)].Glyph;
      CopyRectToBitmap(band, HandGlyphBox(card), glyph);
      TrimToInk(glyph);
    }
    int32_t jokersSeen = 0;
    return RecognizeSlots(slots, kHandCards, pictures.Normalisation, 0, jokersSeen, scratch);
  };
  if (readHand() != kHandCards) {
    state.SkipWithError("the benchmark hand is not recognised card for card");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(readHand());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RecognizeHandGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallovik::bench
