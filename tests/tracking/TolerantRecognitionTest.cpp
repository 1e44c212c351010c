#include "tracking/TolerantRecognition.h"

#include <gtest/gtest.h>

#include <string>

#include "cards/Kinds.h"
#include "imaging/Paste.h"
#include "recognition/CardPictures.h"

namespace tallovik {
namespace {

// A rank glyph as a stretched band gives it back: `pad` columns and rows of paper 9 levels short
// of white beside its ink, which the glyph trim takes for ink.
Bitmap ShortPaperBeside(const Bitmap& glyph, int32_t pad) {
  Bitmap padded(glyph.Width() + pad, glyph.Height() + pad, Rgb{246, 246, 246});
  PasteBitmap(glyph, 0, 0, padded);
  return padded;
}

TEST(TolerantRecognition, ReadsThroughPaperAFewLevelsShortAndNeverAgainstAnotherReading) {
  const CardPictures pictures = MakeCardPictures();
  const Bitmap normalisation(20, 20, kWhite);
  struct Case {
    int32_t Kind;
    int32_t Pad;
    int32_t Expected;  // 0: left unread
  };
  // Trimmed as cut, the A, the 2 and the K with that paper beside them score nothing; the 9 and
  // the 10 with one column of it score as an 8, against what the wider tolerance reads.
  for (const Case c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{13, 3, 13}, Case{9, 1, 0}, Case{10, 1, 0},
                       Case{9, 2, 9}}) {
    SCOPED_TRACE("kind " + std::to_string(c.Kind) + ", " + std::to_string(c.Pad) + " short");
    SlotArray slots;
    slots[0].Glyph = ShortPaperBeside(
        GlyphFromRankPicture(pictures.RankPictures[static_cast<size_t>(KindIndex(c.Kind))]), c.Pad);
    // A plain rank glyph beside it, as cut, reads as it is.
    slots[1].Glyph = GlyphFromRankPicture(pictures.RankPictures[KindIndex(5)]);
    int32_t jokersSeen = 0;
    RecognitionScratch scratch;
    TolerantRecognition recognition;
    const int32_t read = recognition.Recognize(slots, 2, normalisation, 0, jokersSeen, scratch);
    KindCounts expected{};
    ++expected[KindIndex(5)];
    if (c.Expected != 0)
      ++expected[static_cast<size_t>(KindIndex(c.Expected))];
    EXPECT_EQ(read, c.Expected != 0 ? 2 : 1);
    EXPECT_EQ(scratch.RankCounts, expected);
    EXPECT_EQ(jokersSeen, 0);
  }
}

// The deal's reference height comes from a rank glyph cut from the band; paper a few levels short
// of white above and below it, as cut, made it two rows taller than the ranks, and a red 10 of the
// right height then read as the big joker. Trimmed as the widest tolerance trims, it is the
// ranks' height: the 10 reads as a 10, and a short glyph in red is still the big joker.
TEST(TolerantRecognition, TheReferenceHeightIsTheRanksAsTheReadingTrimsThem) {
  const CardPictures pictures = MakeCardPictures();
  const Bitmap normalisation(20, 20, kWhite);
  const Bitmap ten = GlyphFromRankPicture(pictures.RankPictures[KindIndex(10)]);
  Bitmap tallAsCut(ten.Width(), ten.Height() + 2, Rgb{246, 246, 246});
  PasteBitmap(ten, 0, 1, tallAsCut);
  TolerantRecognition recognition;
  const int32_t reference = recognition.ReferenceHeight(tallAsCut);
  EXPECT_EQ(reference, ten.Height());
  const auto read = [&](const Bitmap& glyph, int32_t referenceHeight) {
    SlotArray slots;
    slots[0].Glyph = glyph;
    int32_t jokersSeen = 0;
    RecognitionScratch scratch;
    recognition.Recognize(slots, 1, normalisation, referenceHeight, jokersSeen, scratch);
    for (int32_t kind = 1; kind <= kBigJokerKind; ++kind) {
      if (scratch.RankCounts[static_cast<size_t>(KindIndex(kind))] != 0)
        return kind;
    }
    return 0;
  };
  EXPECT_EQ(read(ten, tallAsCut.Height()),
            kBigJokerKind);  // the fault, held against the cut height
  EXPECT_EQ(read(ten, reference), 10);
  Bitmap shortRed(ten.Width(), ten.Height() - 4, Rgb{210, 16, 24});
  EXPECT_EQ(read(shortRed, reference), kBigJokerKind);
}

}  // namespace
}  // namespace tallovik
