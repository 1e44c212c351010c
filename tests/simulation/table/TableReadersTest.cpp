// The rendered table read by the counter's own scanners, glyph cut and recognition, with the
// hand tick's and the play tick's search areas: every card must be found where the readers look,
// and every glyph recognised as its kind, at the smallest, the default and the largest window and
// at every glyph height between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/Binarize.h"
#include "imaging/CardScanners.h"
#include "imaging/RectCopy.h"
#include "recognition/CardPictures.h"
#include "recognition/SlotRecognition.h"
#include "simulation/game/Card.h"
#include "simulation/table/TableRenderer.h"
#include "support/BuiltInPictures.h"
#include "tracking/GameWindow.h"
#include "tracking/GlyphCut.h"
#include "tracking/SearchAreas.h"

namespace tallovik {
namespace {

struct WindowSize {
  int32_t Width;
  int32_t Height;
};

std::string SizeName(const ::testing::TestParamInfo<WindowSize>& info) {
  return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
}

// A band as the ticks hold it: the colour capture and its binarised copy.
struct Band {
  ScreenRect Rect;  // in the window
  Bitmap Colour;
  Bitmap Strip;
  int32_t Width() const { return Strip.Width(); }
  int32_t Height() const { return Strip.Height(); }
};

Band CutBand(const Bitmap& window, const ScreenRect& rect) {
  Band band;
  band.Rect = rect;
  CopyRectToBitmap(window, InsideBounds(rect), band.Colour);
  band.Strip = band.Colour;
  BinarizeBitmap(band.Strip);
  return band;
}

ScreenRect WindowRect(const TableGeometry& g) {
  return ScreenRect{0, 0, g.WindowWidth, g.WindowHeight};
}

using testing::BuiltInPictures;

// Cuts slots[0..n-1] from the band as the ticks do, the last glyph's search ending a pitch on.
::testing::AssertionResult CutAll(SlotArray& slots, int32_t n, const Band& band, int32_t rowY,
                                  int32_t pitch) {
  slots[static_cast<size_t>(n)].EdgeX = slots[static_cast<size_t>(n - 1)].EdgeX + pitch;
  if (!CutGlyphRow(slots, n, rowY, band.Strip, band.Colour)) {
    int32_t i = 0;
    while (i < n && HoldsGlyph(slots[static_cast<size_t>(i)].Box))
      ++i;
    return ::testing::AssertionFailure() << "glyph cut of card " << i << " failed";
  }
  return ::testing::AssertionSuccess();
}

// Recognises cut slots[0..n-1]: every one must be given a kind, and the counts be the cards'.
::testing::AssertionResult Recognise(SlotArray& slots, int32_t n, int32_t glyphRefHeight,
                                     const std::vector<Card>& cards) {
  int32_t jokersSeen = 0;
  RecognitionScratch scratch;
  const int32_t recognised = RecognizeSlots(slots, n, BuiltInPictures().Normalisation,
                                            glyphRefHeight, jokersSeen, scratch);
  const KindCounts expected = CountKinds(cards);
  for (size_t k = 0; k < expected.size(); ++k) {
    if (scratch.RankCounts[k] != expected[k]) {
      return ::testing::AssertionFailure()
             << "kind " << k + 1 << " counted " << scratch.RankCounts[k] << " times, expected "
             << expected[k] << " in " << CardNames(cards);
    }
  }
  if (recognised != n)
    return ::testing::AssertionFailure() << recognised << " of " << n;
  return ::testing::AssertionSuccess();
}

class TableReaders : public ::testing::TestWithParam<WindowSize> {
 protected:
  TableReaders() : renderer_(GetParam().Width, GetParam().Height) {}
  const TableGeometry& G() const { return renderer_.Geometry(); }
  Band HandBand(const TableState& t) const {
    return CutBand(renderer_.Render(t), HandBandRect(WindowRect(G())));
  }
  Band PlayBand(const TableState& t) const {
    return CutBand(renderer_.Render(t), PlayBandRect(WindowRect(G())));
  }
  // The play row as the play tick finds it.
  int32_t PlayRow(const Band& band) const {
    return FindCardTopRow(band.Strip, PlayRowArea(band.Width(), band.Height()));
  }

  TableRenderer renderer_;
};

TEST_P(TableReaders, HandShowsItsRowSeventeenEdgesWidthAndEveryGlyphWhereTheHandTickLooks) {
  // Between them every rank in both colours, and the two jokers in the joker slots.
  const std::vector<std::vector<Card>> hands = {
      Cards("AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH 2S 3S 4S 5S"),
      Cards("AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS JD QD KD AD"),
      Cards("BJ SJ AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC 2D 3D"),
  };
  for (std::vector<Card> hand : hands) {
    SortForDisplay(hand);
    SCOPED_TRACE(CardNames(hand));
    TableState table;
    table.Hand = hand;
    const Band band = HandBand(table);
    const int32_t w = band.Width();

    const int32_t rowY = FindCardTopRow(band.Strip, HandRowArea(w, band.Height()));
    ASSERT_GT(rowY, 5);
    EXPECT_EQ(rowY, G().HandTop - band.Rect.Top);

    SlotArray slots;
    ASSERT_EQ(FindCardEdges(band.Strip, HandEdgeArea(w, rowY), slots), 17);
    const std::vector<int32_t> xs = HandCardXs(G(), 17);
    for (size_t i = 0; i < 17; ++i)
      EXPECT_EQ(slots[i].EdgeX, xs[i] - band.Rect.Left) << i;
    const int32_t pitch = slots[15].EdgeX - slots[14].EdgeX;
    EXPECT_EQ(pitch, G().CardPitch);
    EXPECT_EQ(FindCardRightEdge(band.Strip, rowY, slots[16].EdgeX) - slots[16].EdgeX,
              G().CardWidth);
    // The new-deal detector's band sees the hand.
    SlotArray dealSlots;
    EXPECT_GT(FindCardEdges(band.Strip, NewDealArea(w, rowY), dealSlots), 0);

    ASSERT_TRUE(CutAll(slots, 17, band, rowY, pitch));
    // One ink height for every rank (the 16th card's is the reference), jokers 2 or more shorter.
    const int32_t refHeight = slots[15].Glyph.Height();
    EXPECT_EQ(refHeight, G().GlyphHeight);
    for (size_t i = 0; i < 17; ++i) {
      if (IsJoker(hand[i])) {
        EXPECT_LE(slots[i].Glyph.Height(), refHeight - 2) << CardName(hand[i]);
      } else {
        EXPECT_EQ(slots[i].Glyph.Height(), refHeight) << CardName(hand[i]);
      }
    }
    ASSERT_TRUE(Recognise(slots, 17, refHeight, hand));
  }
}

TEST_P(TableReaders, LandlordShowsTwentyEdgesAndThreeRaisedCardsWhereTheBottomReaderLooks) {
  std::vector<Card> hand = Cards("BJ 2S AH KD QC JS 10H 9D 8C 7S 6H 5D 4C 3S 3H 4D 5S 6C 7D 8H");
  const std::vector<Card> raised = Cards("BJ 8C 3H");
  SortForDisplay(hand);
  TableState table;
  table.Hand = hand;
  table.Raised = raised;
  const Band band = HandBand(table);
  const int32_t w = band.Width();
  const int32_t rowY = G().HandTop - band.Rect.Top;

  SlotArray slots;
  EXPECT_EQ(FindCardEdges(band.Strip, LandlordEdgeArea(w, rowY), slots), 20);
  const int32_t raisedY = FindCardTopRow(band.Strip, RaisedRowArea(w, rowY));
  ASSERT_GT(raisedY, 5);
  EXPECT_EQ(raisedY, rowY - G().RaiseRows);
  ASSERT_EQ(FindCardEdges(band.Strip, LandlordEdgeArea(w, raisedY), slots), 3);
  // Each bottom card's glyph rectangle ends a pitch after its own edge.
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(CutGlyph(
        slots[i], GlyphArea(slots[i].EdgeX, int64_t{slots[i].EdgeX} + G().CardPitch, raisedY),
        band.Strip, band.Colour));
  }
  EXPECT_TRUE(Recognise(slots, 3, G().GlyphHeight, raised));
}

// Plays of 1 to 20 cards on either side, each alone on the table as far as it fits there: the
// play row, the outer edge, the walk at the pitch, every glyph; no far-end probe fires, and the
// other side's reader sees nothing.
TEST_P(TableReaders, PlainPlaysLieWhereThePlayReadersLookAndReadBack) {
  // Groups of every size, of mixed kinds; odd sizes lead with a joker, as the client sorts it.
  const std::vector<Card> plain =
      Cards("3S 4H 5C 6D 7S 8H 9C 10D JS QH KC AD 2S 3H 4C 5D 6S 7H 8C 9D");
  const std::vector<Card> withJoker =
      Cards("BJ 3S 4H 5C 6D 7S 8H 9C 10D JS QH KC AD 2S 3H 4C 5D 6S 7H 8C");
  const int32_t pitch = G().CardPitch;
  const int32_t cardWidth = G().CardWidth;
  for (const bool left : {true, false}) {
    for (int32_t n = 1; n <= 20; ++n) {
      if (!(left ? PlaysFit(G(), n, false, 0, false) : PlaysFit(G(), 0, false, n, false))) {
        EXPECT_TRUE(left) << "a right play of " << n << " cards does not fit";
        EXPECT_GE(n, 18) << "a left play of " << n << " cards does not fit";
        continue;
      }
      const std::vector<Card>& cards = n % 2 == 1 ? withJoker : plain;
      std::vector<Card> play(cards.begin(), cards.begin() + n);
      SortForDisplay(play);
      SCOPED_TRACE((left ? "left: " : "right: ") + CardNames(play));
      TableState table;
      (left ? table.LeftPlay : table.RightPlay) = play;
      const Band band = PlayBand(table);
      const int32_t w = band.Width();
      const int32_t rowY = PlayRow(band);
      ASSERT_GT(rowY, 10);
      EXPECT_EQ(rowY, G().PlayTop - band.Rect.Top);

      const int32_t leftEdge = FindPlayEdge(band.Strip, PlayEdgeArea(Side::Left, w, rowY));
      const int32_t rightEdge = FindPlayEdge(band.Strip, PlayEdgeArea(Side::Right, w, rowY));
      const std::vector<int32_t> xs = left ? LeftPlayXs(G(), n) : RightPlayXs(G(), n);
      SlotArray slots;
      int32_t found = 0;
      if (left) {
        EXPECT_EQ(rightEdge, 0);
        ASSERT_EQ(leftEdge, xs.front() - band.Rect.Left);
        found = CollectPlayEdges(band.Strip, rowY, leftEdge, 1, pitch, slots, slots);
        if (n < 4) {
          EXPECT_EQ(ProbeEdgeAt(band.Strip, FarProbeX(Side::Left, leftEdge, cardWidth, pitch, 4),
                                rowY, FarProbeBottom(rowY)),
                    0);
        }
        if (n == 1) {
          EXPECT_EQ(ProbeEdgeAt(band.Strip, FarProbeX(Side::Left, leftEdge, cardWidth, pitch, 2),
                                rowY, FarProbeBottom(rowY)),
                    0);
        }
      } else {
        EXPECT_EQ(leftEdge, 0);
        ASSERT_EQ(rightEdge - cardWidth, xs.back() - band.Rect.Left);
        const int32_t last = OuterCardX(Side::Right, rightEdge, cardWidth);
        found = CollectPlayEdges(band.Strip, rowY, last, 1, pitch, slots, slots);
        if (n < 4) {
          EXPECT_EQ(ProbeEdgeAt(band.Strip, FarProbeX(Side::Right, last, cardWidth, pitch, 4), rowY,
                                FarProbeBottom(rowY)),
                    0);
        }
        if (n == 1) {
          EXPECT_EQ(ProbeEdgeAt(band.Strip, FarProbeX(Side::Right, last, cardWidth, pitch, 2), rowY,
                                FarProbeBottom(rowY)),
                    0);
        }
      }
      ASSERT_EQ(found, n);
      for (int32_t i = 0; i < n; ++i) {
        EXPECT_EQ(slots[static_cast<size_t>(i)].EdgeX, xs[static_cast<size_t>(i)] - band.Rect.Left);
      }
      ASSERT_TRUE(CutAll(slots, n, band, rowY, pitch));
      ASSERT_TRUE(Recognise(slots, n, G().GlyphHeight, play));
    }
  }
}

// Four of a kind and the joker pair show only their outer card at the pitch; the far-end probes
// find the rest. The right reader places the four edges itself and cuts all four glyphs; the
// left reader cuts its one card; both judge the joker pair by the glyphs of the cards on the
// table (the left card short and red).
TEST_P(TableReaders, BombsAndTheJokerPairShowTheirSizeOnlyToTheFarEndProbes) {
  const int32_t pitch = G().CardPitch;
  const int32_t cardWidth = G().CardWidth;
  const std::vector<Card> bomb = Cards("9S 9H 9C 9D");
  const std::vector<Card> jokers = Cards("BJ SJ");
  for (const bool left : {true, false}) {
    for (const std::vector<Card>& play : {bomb, jokers}) {
      SCOPED_TRACE((left ? "left: " : "right: ") + CardNames(play));
      TableState table;
      (left ? table.LeftPlay : table.RightPlay) = play;
      const Band band = PlayBand(table);
      const int32_t w = band.Width();
      const int32_t rowY = PlayRow(band);
      ASSERT_EQ(rowY, G().PlayTop - band.Rect.Top);
      SlotArray slots;
      if (left) {
        const int32_t x0 = FindPlayEdge(band.Strip, PlayEdgeArea(Side::Left, w, rowY));
        ASSERT_EQ(x0, LeftPlayXs(G(), 1).front() - band.Rect.Left);
        ASSERT_EQ(CollectPlayEdges(band.Strip, rowY, x0, 1, pitch, slots, slots), 1);
        const int32_t four = FarProbeX(Side::Left, x0, cardWidth, pitch, 4);
        const int32_t two = FarProbeX(Side::Left, x0, cardWidth, pitch, 2);
        EXPECT_EQ(ProbeEdgeAt(band.Strip, four, rowY, FarProbeBottom(rowY)),
                  play.size() == 4 ? four : 0);
        if (play.size() == 2) {
          EXPECT_EQ(ProbeEdgeAt(band.Strip, two, rowY, FarProbeBottom(rowY)), two);
        }
      } else {
        const int32_t b = FindPlayEdge(band.Strip, PlayEdgeArea(Side::Right, w, rowY));
        const int32_t s = OuterCardX(Side::Right, b, cardWidth);
        ASSERT_EQ(s, RightPlayXs(G(), 1).front() - band.Rect.Left);
        ASSERT_EQ(CollectPlayEdges(band.Strip, rowY, s, 1, pitch, slots, slots), 1);
        const int32_t four = FarProbeX(Side::Right, s, cardWidth, pitch, 4);
        EXPECT_EQ(ProbeEdgeAt(band.Strip, four, rowY, FarProbeBottom(rowY)),
                  play.size() == 4 ? four : 0);
        if (play.size() == 2) {
          const int32_t two = FarProbeX(Side::Right, s, cardWidth, pitch, 2);
          EXPECT_EQ(ProbeEdgeAt(band.Strip, two, rowY, FarProbeBottom(rowY)), two);
        }
        // The right reader's own edges for the cards really there.
        const int32_t n = static_cast<int32_t>(play.size());
        for (int32_t i = 0; i < n; ++i)
          slots[static_cast<size_t>(i)].EdgeX = s - (n - 1 - i) * pitch;
      }
      const int32_t n = left ? 1 : static_cast<int32_t>(play.size());
      std::vector<Card> cut(play.begin(), play.begin() + n);
      ASSERT_TRUE(CutAll(slots, n, band, rowY, pitch));
      if (play.size() == 4) {
        ASSERT_TRUE(Recognise(slots, n, G().GlyphHeight, cut));
      } else {
        // The left card is the big joker, short and red; the right one (right side) short.
        for (int32_t i = 0; i < n; ++i) {
          EXPECT_LE(slots[static_cast<size_t>(i)].Glyph.Height(), G().GlyphHeight - 2);
        }
        int32_t jokersSeen = 0;
        KindCounts counts{};
        EXPECT_EQ(DetectJoker(slots[0].Glyph, jokersSeen, counts), 15);
      }
    }
  }
}

TEST_P(TableReaders, PlaysThatFitTogetherReadAsIfAlone) {
  // The largest left play that fits beside a right play of each size.
  for (int32_t right = 1; right <= 20; ++right) {
    int32_t left = 0;
    while (left < 20 && PlaysFit(G(), left + 1, false, right, false))
      ++left;
    if (left == 0)
      continue;
    std::vector<Card> deck = FullDeck();
    TableState table;
    table.LeftPlay.assign(deck.begin(), deck.begin() + left);
    table.RightPlay.assign(deck.begin() + 20, deck.begin() + 20 + right);
    SCOPED_TRACE(std::to_string(left) + " left, " + std::to_string(right) + " right");
    const Band band = PlayBand(table);
    const int32_t w = band.Width();
    const int32_t rowY = PlayRow(band);
    SlotArray slots;
    const int32_t x0 = FindPlayEdge(band.Strip, PlayEdgeArea(Side::Left, w, rowY));
    EXPECT_EQ(CollectPlayEdges(band.Strip, rowY, x0, 1, G().CardPitch, slots, slots), left);
    const int32_t b = FindPlayEdge(band.Strip, PlayEdgeArea(Side::Right, w, rowY));
    EXPECT_EQ(CollectPlayEdges(band.Strip, rowY, OuterCardX(Side::Right, b, G().CardWidth), 1,
                               G().CardPitch, slots, slots),
              right);
  }
}

// The corners of the size range, and between them a window for every glyph height the widths give
// (14 rows at 701 wide to 18 at 899): a glyph drawn at one height only may read where the others
// do not.
INSTANTIATE_TEST_SUITE_P(Sizes, TableReaders,
                         ::testing::Values(WindowSize{701, 601}, WindowSize{800, 700},
                                           WindowSize{899, 799}, WindowSize{701, 799},
                                           WindowSize{899, 601}, WindowSize{760, 650},
                                           WindowSize{840, 741}),
                         SizeName);

}  // namespace
}  // namespace tallovik
