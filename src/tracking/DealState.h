#pragma once

#include <cstdint>

#include "imaging/Rect.h"
#include "platform/WindowHandle.h"
#include "recognition/RecognitionTypes.h"

namespace tallovik {

// What the two ticks share across ticks for one deal. Start values are those after start-up;
// ResetDeal clears everything, DealArmed included (true at start-up; the hand tick sets it again
// when it sees the left part of the hand row empty).
struct DealState {
  WindowHandle GameWindow = kNoWindow;
  TRect GameRect;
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
};

void ResetDeal(DealState& deal);

}  // namespace tallovik
