#pragma once

#include <cstdint>

#include "display/ScaleRatio.h"
#include "imaging/Rect.h"
#include "platform/WindowHandle.h"
#include "recognition/RecognitionTypes.h"

namespace tallovik {

// What the two ticks share across ticks for one deal. Start values are those after start-up, with
// the new-deal detector armed (DealArmed); ResetDeal clears everything, DealArmed included, which
// the hand tick re-arms when it sees the left part of the hand row empty.
struct DealState {
  WindowHandle GameWindow = kNoWindow;
  ScreenRect GameRect;   // in the table's own pixels, its corner where the screen shows it
  ScaleRatio GameScale;  // physical pixels per own pixel of the table window, lowest terms
  bool HandKnown = false;
  bool HandPhaseDone = false;
  bool LeftShown = false;
  bool RightShown = false;
  bool DealArmed = true;
  int32_t HandRowY = 0;
  int32_t PlayRowY = 0;
  int32_t CardPitch = 0;
  int32_t GlyphRefHeight = 0;
  int32_t CardWidth = 0;
  int32_t JokersSeen = 0;
  int32_t LeftPlayCount = 0;
  int32_t RightPlayCount = 0;
  int32_t LeftPlayEdgeX = 0;
  RecognitionScratch Recognition;  // RankCounts, FeatureVector, RankScores

  friend bool operator==(const DealState&, const DealState&) = default;
};

// Gives every field its start value except DealArmed, which a reset leaves false.
void ResetDeal(DealState& deal);

}  // namespace tallovik
