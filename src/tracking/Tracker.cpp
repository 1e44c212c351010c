#include "tracking/Tracker.h"

#include "board/PossibleCounts.h"
#include "recognition/SlotRecognition.h"

namespace tallovik {

Tracker::Tracker(TrackerPlatform platform, const CardPictures& pictures)
    : windows_(platform.Windows),
      screen_(platform.Screen),
      clock_(platform.SleepClock),
      normalisation_(pictures.Normalisation) {
  BuildBoard(board_, pictures.RankPictures, pictures.SmallJoker, pictures.BigJoker);
}

bool Tracker::ReadsStretched() const {
  const ScaleRatio scale = ReducedScale(deal_.GameScale);
  return IsUsableScale(scale) && scale.Numerator > scale.Denominator;
}

int32_t Tracker::ReferenceGlyphHeight(const Bitmap& glyph) {
  return ReadsStretched() ? tolerant_.ReferenceHeight(glyph) : glyph.Height();
}

int32_t Tracker::Recognize(SlotArray& slots, int32_t n) {
  // Glyphs cut from a band read back from a stretched display are read with a few levels'
  // tolerance; at 100 % (or shrunk, averaged down) exactly as cut.
  if (ReadsStretched()) {
    return tolerant_.Recognize(slots, n, normalisation_, deal_.GlyphRefHeight, deal_.JokersSeen,
                               deal_.Recognition);
  }
  return RecognizeSlots(slots, n, normalisation_, deal_.GlyphRefHeight, deal_.JokersSeen,
                        deal_.Recognition);
}

// Counts that would take more cards of a kind out than a deal holds cannot belong to the deal the
// board shows: most likely a new deal began unseen and its cards are being read into the last
// one. The board is never shown so; the deal ends instead (false), and counting starts again with
// the next hand.
bool Tracker::ApplyCounts(Side side) {
  if (WouldOverfill(board_, deal_.Recognition.RankCounts)) {
    EndImpossibleDeal();
    return false;
  }
  ApplyCountsToBoard(board_, deal_.Recognition.RankCounts, side);
  return true;
}

void Tracker::EndImpossibleDeal() {
  ++boardRestarts_;
  Restart();
  restarted_ = true;
  sight_ = TableSight::BoardRestarted;
}

void Tracker::Restart() {
  timer2Enabled_ = false;
  ResetDeal(deal_);
  ResetBoard(board_);
  search_.Forget();
  home_ = kNoWindow;
  elsewhere_ = kNoWindow;
  probeRead_ = kNoWindow;
  probeRowReads_ = 0;
  elsewhereRowReads_ = 0;
  restarted_ = false;
  sight_ = TableSight::WaitingForDeal;
}

}  // namespace tallovik
