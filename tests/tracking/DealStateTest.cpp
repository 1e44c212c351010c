/*
 * Pins the two resting values of a deal: a fresh one and one that ResetDeal has cleared, which
 * differ only in DealArmed. DirtyDeal supplies the input for the reset, and ExpectCleared spells
 * out the fresh value field by field. A new field belongs in both helpers, or a reset that forgets
 * it goes unnoticed.
 */
#include "tracking/DealState.h"

#include <gtest/gtest.h>

namespace tallovik {
namespace {

// Every field with a value other than its cleared one.
DealState DirtyDeal() {
  DealState deal;
  deal.GameWindow = 0x1234;
  deal.GameRect = {1, 2, 3, 4};
  deal.HandKnown = deal.HandPhaseDone = deal.LeftShown = deal.RightShown = true;
  // A fresh deal is armed already; true is the dirty value here because the reset leaves false.
  deal.DealArmed = true;
  deal.HandRowY = 11;
  deal.PlayRowY = 12;
  deal.CardPitch = 13;
  deal.GlyphRefHeight = 14;
  deal.CardWidth = 15;
  deal.JokersSeen = 2;
  deal.LeftPlayCount = 16;
  deal.RightPlayCount = 17;
  deal.LeftPlayEdgeX = 18;
  deal.Recognition.RankCounts.fill(3);
  deal.Recognition.FeatureVector.fill(-4);
  deal.Recognition.RankScores.fill(99);
  return deal;
}

void ExpectCleared(const DealState& deal, bool dealArmed) {
  EXPECT_EQ(deal.GameWindow, kNoWindow);
  EXPECT_EQ(deal.GameRect, ScreenRect{});
  EXPECT_FALSE(deal.HandKnown);
  EXPECT_FALSE(deal.HandPhaseDone);
  EXPECT_FALSE(deal.LeftShown);
  EXPECT_FALSE(deal.RightShown);
  EXPECT_EQ(deal.DealArmed, dealArmed);
  EXPECT_EQ(deal.HandRowY, 0);
  EXPECT_EQ(deal.PlayRowY, 0);
  EXPECT_EQ(deal.CardPitch, 0);
  EXPECT_EQ(deal.GlyphRefHeight, 0);
  EXPECT_EQ(deal.CardWidth, 0);
  EXPECT_EQ(deal.JokersSeen, 0);
  EXPECT_EQ(deal.LeftPlayCount, 0);
  EXPECT_EQ(deal.RightPlayCount, 0);
  EXPECT_EQ(deal.LeftPlayEdgeX, 0);
  EXPECT_EQ(deal.Recognition.RankCounts, KindCounts{});
  EXPECT_EQ(deal.Recognition.FeatureVector, FeatureArray{});
  EXPECT_EQ(deal.Recognition.RankScores, RankScoreArray{});
}

TEST(DealState, StartsClearedWithTheNewDealDetectorArmed) {
  ExpectCleared(DealState{}, true);
}

// Compared as whole values, so a field the reset forgets fails here.
TEST(DealState, ResetGivesTheStartValueWithTheDetectorDisarmed) {
  DealState disarmedStart;
  disarmedStart.DealArmed = false;
  // Covers a used deal, a fresh one and one already reset, so resetting twice must change nothing.
  for (DealState deal : {DirtyDeal(), DealState{}, disarmedStart}) {
    ResetDeal(deal);
    EXPECT_EQ(deal, disarmedStart);
    // Fails if the comparison ever ignores DealArmed, which would weaken the equality check above.
    EXPECT_NE(deal, DealState{});
  }
}

}  // namespace
}  // namespace tallovik
