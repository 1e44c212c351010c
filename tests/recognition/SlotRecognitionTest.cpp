/*
 * Checks how a batch of card glyphs becomes a count for each kind, first in parts and then as a
 * whole. ClassifyPixel reduces a colour to one number, DetectJoker looks for ink along the middle
 * row, and KindFromScores turns template scores into a kind. RecognizeSlots tries short glyphs in
 * certain slots as jokers and sends what is not taken for a joker to the templates. The number of
 * jokers seen is passed in and updated, so it carries over between calls unless a test sets it
 * back.
 */
#include "recognition/SlotRecognition.h"

#include <gtest/gtest.h>

#include <limits>

#include "recognition/CardPictures.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

TEST(ClassifyPixel, Classes) {
  struct Case {
    int32_t red, green, blue, expected;
  };
  // Several cases sit on the two sides of a limit. Green and blue are averaged first: (101, 161,
  // 161) has mean 161 and red above 100, which gives 255, while red 100 leaves the mean itself,
  // 161. In the same way red 181 over a mean of 99 gives 190, and red 180 gives 99.
  const Case cases[] = {
      {255, 255, 255, 255}, {0, 0, 0, 0},         {255, 0, 0, 190},
      {100, 100, 100, 100}, {99, 100, 100, 0},  // (99 + 100) / 3 = 66 and red below 100
      {101, 161, 161, 255}, {100, 161, 161, 161}, {181, 99, 99, 190},
      {180, 99, 99, 99},    {120, 0, 1, 0},  // no class: the mean itself is 0
      {60, 190, 190, 190},                   // no class: the mean itself is 190
      {101, 160, 161, 160},                  // the mean is formed before halving: 321 / 2 = 160
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyPixel(c.red, c.green, c.blue), c.expected)
        << c.red << ", " << c.green << ", " << c.blue;
  }
  // Components past a byte do not overflow the mean.
  const int32_t big = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(ClassifyPixel(big, big, big), 255);
}

// Joker glyphs as the hand tick cuts them: colour, trimmed, shorter than a rank glyph.
const int32_t kRefHeight = 14;

// Draws a bar at the top and the bottom, joined by a stem in columns 3 and 4. At the default
// height of 12 the middle row is 6, so the stem is the first ink a scan meets there. Twelve is
// also exactly 2 below kRefHeight, just short enough for a joker test.
Bitmap JokerGlyph(char ink, int32_t height = 12) {
  Bitmap glyph(8, height, kWhite);
  const Rgb color = ink == 'r' ? kRed : kBlack;
  glyph.FillRect(0, 0, 7, 1, color);
  glyph.FillRect(3, 0, 4, height - 1, color);
  glyph.FillRect(0, height - 2, 7, height - 1, color);
  return glyph;
}

TEST(DetectJoker, FirstInkOnTheMiddleRowDecides) {
  struct Case {
    const char* name;
    std::vector<std::string_view> art;
    int32_t expected;
  };
  // Each picture is three rows high, so row 3 / 2 = 1 is the one that counts, and ink on rows 0
  // and 2 must go unnoticed.
  const Case cases[] = {
      {"black", {"....", "..#.", "...."}, kSmallJokerKind},
      {"red", {"....", ".r..", "...."}, kBigJokerKind},
      {"red left of black", {"....", ".r#.", "...."}, kBigJokerKind},
      {"black left of red", {"....", "#..r", "...."}, kSmallJokerKind},
      {"ink off the middle row", {"#r#r", "....", "r#r#"}, 0},
      {"unclassed grey only", {"....", "gggg", "...."}, 0},
      {"grey passed over", {"....", "gg#.", "...."}, kSmallJokerKind},
  };
  for (const Case& c : cases) {
    int32_t jokersSeen = 0;
    KindCounts counts{};
    EXPECT_EQ(DetectJoker(BitmapFromTextArt(c.art), jokersSeen, counts), c.expected) << c.name;
    KindCounts expectedCounts{};
    if (c.expected != 0)
      expectedCounts[static_cast<size_t>(c.expected - 1)] = 1;
    EXPECT_EQ(counts, expectedCounts) << c.name;
    EXPECT_EQ(jokersSeen, c.expected != 0 ? 1 : 0) << c.name;
  }
}

TEST(DetectJoker, ScansRowHeightDivTwo) {
  for (int32_t height : {15, 16}) {
    Bitmap glyph(6, height, kWhite);
    glyph.SetPixel(2, height / 2, kRed);  // row 7 for 15, row 8 for 16
    // Black pixels on the rows next to the red one are decoys: a scan one row too high or too low
    // would meet black and report the small joker.
    glyph.SetPixel(0, height / 2 - 1, kBlack);
    glyph.SetPixel(0, height / 2 + 1, kBlack);
    int32_t jokersSeen = 0;
    KindCounts counts{};
    EXPECT_EQ(DetectJoker(glyph, jokersSeen, counts), kBigJokerKind) << height;
  }
}

TEST(DetectJoker, ClassOfTheMeanCountsAsInk) {
  // (120, 0, 1) fires no class rule, but its mean is 0 and is taken as black.
  Bitmap glyph(3, 3, kWhite);
  glyph.SetPixel(1, 1, Rgb{120, 0, 1});
  int32_t jokersSeen = 0;
  KindCounts counts{};
  EXPECT_EQ(DetectJoker(glyph, jokersSeen, counts), kSmallJokerKind);
}

TEST(DetectJoker, NoTestOnceTwoJokersWereSeenAndNoneOnAnEmptyGlyph) {
  int32_t jokersSeen = 2;
  KindCounts counts{};
  EXPECT_EQ(DetectJoker(JokerGlyph('r'), jokersSeen, counts), 0);
  EXPECT_EQ(jokersSeen, 2);
  EXPECT_EQ(counts, KindCounts{});
  jokersSeen = 0;
  EXPECT_EQ(DetectJoker(Bitmap(), jokersSeen, counts), 0);
  EXPECT_EQ(jokersSeen, 0);
}

TEST(KindFromScores, BestAboveSeventyLowerKindOnTie) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> scores;  // row, score
    int32_t expected;
  };
  // A score has to be strictly above 70, and the kind is the row plus 1: row 3 at 71 gives kind 4.
  // On equal scores the lower row is kept, so rows 4 and 8 at 88 give 5.
  const Case cases[] = {
      {"none", {}, 0},
      {"exactly 70 is not enough", {{3, 70}}, 0},
      {"71 is", {{3, 71}}, 4},
      {"the best wins", {{2, 80}, {9, 95}, {12, 90}}, 10},
      {"tie goes to the lower kind", {{8, 88}, {4, 88}}, 5},
      {"jokers' places are not rows", {{13, 99}, {14, 99}}, 0},
  };
  for (const Case& c : cases) {
    RankScoreArray scores{};
    for (auto [row, score] : c.scores)
      scores[static_cast<size_t>(row)] = score;
    EXPECT_EQ(KindFromScores(scores), c.expected) << c.name;
  }
}

// A slot whose glyph went through the templates leaves as the 20 x 20 normalised glyph; one
// taken for a joker is left as it came.
bool WentToTemplates(const CardSlot& slot) {
  return slot.Glyph.Width() == 20 && slot.Glyph.Height() == 20;
}

// State lasts from call to call within a test: jokersSeen keeps rising, and glyphs sent to the
// templates are replaced in the slots. A test that reads glyphs more than once has to set both
// again.
class RecognizeSlotsTest : public ::testing::Test {
 protected:
  int32_t Recognize(int32_t n, int32_t refHeight = kRefHeight) {
    return RecognizeSlots(slots, n, normalisation, refHeight, jokersSeen, scratch);
  }
  // A plain glyph of a rank's height: no rank and no joker, it can only go to the templates.
  void FillPlain(int32_t n) {
    for (int32_t i = 0; i < n; ++i)
      slots[static_cast<size_t>(i)].Glyph = Bitmap(8, 14, kWhite);
  }
  KindCounts Counts(std::initializer_list<int32_t> kinds) {
    KindCounts counts{};
    for (int32_t kind : kinds)
      ++counts[static_cast<size_t>(KindIndex(kind))];
    return counts;
  }

  SlotArray slots;
  Bitmap normalisation{20, 20, kWhite};
  int32_t jokersSeen = 0;
  RecognitionScratch scratch;
};

TEST_F(RecognizeSlotsTest, NothingToReadClearsTheCounts) {
  for (int32_t n : {0, -1, std::numeric_limits<int32_t>::min()}) {
    scratch.RankCounts.fill(3);
    EXPECT_EQ(Recognize(n), 0);
    EXPECT_EQ(scratch.RankCounts, KindCounts{});
  }
}

TEST_F(RecognizeSlotsTest, BigThenSmallJokerEndsJokerTesting) {
  FillPlain(5);
  slots[0].Glyph = JokerGlyph('r');
  slots[1].Glyph = JokerGlyph('#');
  // This third joker glyph stands in the last slot, where a joker may otherwise be looked for. Two
  // have been found by then, so it goes to the templates, matches no rank and leaves the result at
  // 2.
  slots[4].Glyph = JokerGlyph('r');
  EXPECT_EQ(Recognize(5), 2);
  EXPECT_EQ(scratch.RankCounts, Counts({kSmallJokerKind, kBigJokerKind}));
  EXPECT_EQ(jokersSeen, 2);
  EXPECT_FALSE(WentToTemplates(slots[0]));
  EXPECT_FALSE(WentToTemplates(slots[1]));
  EXPECT_TRUE(WentToTemplates(slots[4]));
}

TEST_F(RecognizeSlotsTest, SmallJokerFirstTestsNeitherTheSecondNorTheLastSlot) {
  FillPlain(4);
  slots[0].Glyph = JokerGlyph('#');
  // After a small joker in slot 0 no second one is looked for. Both red glyphs are short and have
  // ink on the middle row, yet they go to the templates although jokersSeen is still below 2.
  slots[1].Glyph = JokerGlyph('r');
  slots[3].Glyph = JokerGlyph('r');
  EXPECT_EQ(Recognize(4), 1);
  EXPECT_EQ(scratch.RankCounts, Counts({kSmallJokerKind}));
  EXPECT_EQ(jokersSeen, 1);
  EXPECT_TRUE(WentToTemplates(slots[1]));
  EXPECT_TRUE(WentToTemplates(slots[3]));
}

TEST_F(RecognizeSlotsTest, LastSlotIsTestedWhileTheBatchHasNoJoker) {
  struct Case {
    const char* name;
    Bitmap first;
    Bitmap second;
    int32_t expectedRecognised;
  };
  // In the third case slot 0 is a big joker and slot 1 has no ink, so the last slot is still
  // tested and its black glyph makes two. In the first two cases the last slot holds the only
  // joker.
  const Case cases[] = {
      {"slot 0 not short", Bitmap(8, 14, kWhite), Bitmap(8, 14, kWhite), 1},
      {"slot 0 short without ink", Bitmap(8, 12, kWhite), Bitmap(8, 14, kWhite), 1},
      {"slot 1 short without ink after a big joker", JokerGlyph('r'), Bitmap(8, 12, kWhite), 2},
  };
  for (const Case& c : cases) {
    jokersSeen = 0;
    FillPlain(3);
    slots[0].Glyph = c.first;
    slots[1].Glyph = c.second;
    slots[2].Glyph = JokerGlyph(c.expectedRecognised == 2 ? '#' : 'r');
    EXPECT_EQ(Recognize(3), c.expectedRecognised) << c.name;
    EXPECT_FALSE(WentToTemplates(slots[2])) << c.name;
    EXPECT_EQ(jokersSeen, c.expectedRecognised) << c.name;
  }
}

TEST_F(RecognizeSlotsTest, ShortMeansTwoPixelsBelowTheReferenceHeight) {
  struct Case {
    int32_t height, refHeight;
    bool tested;
  };
  // Short means that height + 2 is at most the reference: 12 + 2 = 14 passes, 13 + 2 = 15 does
  // not. Subtracting 2 from the reference instead would overflow at the smallest int32.
  const Case cases[] = {
      {13, 14, false},
      {12, 14, true},
      {12, 0, false},  // no reference height yet
      {12, std::numeric_limits<int32_t>::min(), false},
      {1, std::numeric_limits<int32_t>::max(), true},
  };
  for (const Case& c : cases) {
    jokersSeen = 0;
    slots[0].Glyph = JokerGlyph('r', c.height);
    EXPECT_EQ(Recognize(1, c.refHeight), c.tested ? 1 : 0) << c.height << " vs " << c.refHeight;
    EXPECT_EQ(WentToTemplates(slots[0]), !c.tested);
  }
}

TEST_F(RecognizeSlotsTest, TwoJokersSeenInTheDealStopsAllTests) {
  jokersSeen = 2;
  slots[0].Glyph = JokerGlyph('r');
  slots[1].Glyph = JokerGlyph('#');
  EXPECT_EQ(Recognize(2), 0);
  EXPECT_EQ(jokersSeen, 2);
  EXPECT_TRUE(WentToTemplates(slots[0]));
  EXPECT_TRUE(WentToTemplates(slots[1]));
}

TEST_F(RecognizeSlotsTest, CountPastTheSlotsIsClipped) {
  FillPlain(kSlotCount);
  // Slot 0 is plain, so only the test of the last slot can find this joker; taking 999 as the last
  // index would miss it.
  slots[kSlotCount - 1].Glyph = JokerGlyph('r');
  EXPECT_EQ(Recognize(1000), 1);  // the last real slot is the batch's last
  EXPECT_EQ(scratch.RankCounts, Counts({kBigJokerKind}));
}

// A hand as the hand tick cuts it: the big joker first, then rank glyphs (the board's own rank
// pictures' glyphs, 14 high), one of them turned into a glyph without ink.
TEST_F(RecognizeSlotsTest, AHandOfJokerAndRanksCountsEveryCard) {
  const CardPictures pictures = MakeCardPictures();
  const int32_t ranks[16] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12};
  // Needed before each call, because Recognize leaves normalised glyphs in the slots in place of
  // the cut ones.
  auto deal = [&] {
    slots[0].Glyph = JokerGlyph('r');
    for (int32_t i = 0; i < 16; ++i) {
      slots[static_cast<size_t>(i + 1)].Glyph =
          GlyphFromRankPicture(pictures.RankPictures[static_cast<size_t>(ranks[i])]);
    }
  };
  KindCounts expected = Counts({kBigJokerKind});
  for (int32_t rank : ranks)
    ++expected[static_cast<size_t>(rank)];

  deal();
  EXPECT_EQ(Recognize(17), 17);
  EXPECT_EQ(scratch.RankCounts, expected);

  // A glyph that matches nothing is left out of the result and of every count.
  jokersSeen = 0;
  deal();
  slots[5].Glyph = Bitmap(8, 14, kWhite);  // was a 4
  // Slot 5 was dealt from ranks[4], which is 3, so count 3 goes down by one and the result from 17
  // to 16.
  --expected[3];
  EXPECT_EQ(Recognize(17), 16);
  EXPECT_EQ(scratch.RankCounts, expected);
}

}  // namespace
}  // namespace tallovik
