/*
 * Binds the desktop interfaces, builds the board once at start-up and feeds recognition from the
 * shared deal state; ApplyCounts books the rank counts held in deal_.Recognition at that moment,
 * so call it before another recognition replaces them.
 */
#include "tracking/Tracker.h"

#include "recognition/SlotRecognition.h"

namespace tallovik {

Tracker::Tracker(TrackerPlatform platform, const CardPictures& pictures)
    : windows_(platform.Windows),
      screen_(platform.Screen),
      clock_(platform.SleepClock),
      normalisation_(pictures.Normalisation) {
  BuildBoard(board_, pictures.RankPictures, pictures.SmallJoker, pictures.BigJoker);
}

int32_t Tracker::Recognize(SlotArray& slots, int32_t n) {
  return RecognizeSlots(slots, n, normalisation_, deal_.GlyphRefHeight, deal_.JokersSeen,
                        deal_.Recognition);
}

void Tracker::ApplyCounts(Side side) {
  ApplyCountsToBoard(board_, deal_.Recognition.RankCounts, side);
}

}  // namespace tallovik
