#include "tracking/DealState.h"

namespace tallovik {

void ResetDeal(DealState& deal) {
  deal.GameWindow = kNoWindow;
  deal.GameRect = TRect{};
  deal.HandKnown = false;
  deal.HandPhaseDone = false;
  deal.LeftShown = false;
  deal.RightShown = false;
  deal.DealArmed = false;
  deal.HandRowY = 0;
  deal.PlayRowY = 0;
  deal.CardPitch = 0;
  deal.GlyphRefHeight = 0;
  deal.JokersSeen = 0;
  deal.LeftPlayCount = 0;
  deal.RightPlayCount = 0;
  deal.CardWidth = 0;
  deal.Recognition.RankCounts.fill(0);
  deal.LeftPlayEdgeX = 0;
  deal.Recognition.FeatureVector.fill(0);
  deal.Recognition.RankScores.fill(0);
}

}  // namespace tallovik
