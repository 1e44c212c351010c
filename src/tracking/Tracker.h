#pragma once

#include <array>
#include <cstdint>

#include "board/CountBoard.h"
#include "imaging/Bitmap.h"
#include "imaging/CardSlot.h"
#include "imaging/RowTable.h"
#include "platform/Clock.h"
#include "platform/ScreenCapture.h"
#include "platform/WindowLookup.h"
#include "readback/StretchedBandReader.h"
#include "recognition/CardPictures.h"
#include "tracking/DealState.h"
#include "tracking/TickHandlers.h"

namespace tallovik {

// What the tracker needs of the desktop.
struct TrackerPlatform {
  WindowLookup& Windows;
  ScreenCapture& Screen;
  Clock& SleepClock;  // the fixed waits
};

// The one owner of everything the ticks share: the deal state, the three slot arrays with their
// 75 glyph bitmaps, the four band pictures, the recognition scratch and the count board. The hand
// tick (Timer1Timer, every 150 ms) reads the own hand and the bottom cards and notices new deals;
// the play tick (Timer2Timer, every 100 ms while enabled) reads the opponents' plays.
class Tracker : public TickHandlers {
 public:
  // The start-up state: the board built from the pictures and showing every card unseen, the
  // deal state at its first values (new-deal detector armed), Timer2 off.
  Tracker(TrackerPlatform platform, const CardPictures& pictures);

  void Timer1Timer() override;
  void Timer2Timer() override;
  bool IsTimer2Enabled() const override { return timer2Enabled_; }

  const CountBoard& Board() const { return board_; }
  const DealState& Deal() const { return deal_; }
  const SlotArray& HandSlots() const { return handSlots_; }
  // The colour captures of the hand band and the play band, and their binarised copies.
  const Bitmap& Image1() const { return image1_; }
  const Bitmap& Image2() const { return image2_; }
  const Bitmap& HandStrip() const { return handStrip_; }
  const Bitmap& PlayStrip() const { return playStrip_; }

 private:
  // Hand tick.
  bool DetectNewDeal(const Bitmap& strip);
  int32_t ReadHand(const Bitmap& strip);
  bool ReadBottomCards(const Bitmap& strip, int32_t handRowY);
  void CountHand(WindowHandle window);
  // Play tick: the left and the right play readers are one path over a per-side record.
  struct PlaySide;
  PlaySide LeftPlay();
  PlaySide RightPlay();
  bool CountPlay(PlaySide& side);
  int32_t ReadPlay(PlaySide& side, const Bitmap& strip);
  void ReadJokerPair(PlaySide& side, int32_t outerCardX, const Bitmap& strip);
  bool ConfirmProbedPlay(SlotArray& slots, int32_t count, Side side);
  int32_t Recognize(SlotArray& slots, int32_t n);
  void ApplyCounts(Side side);

  WindowLookup& windows_;
  ScreenCapture& screen_;
  Clock& clock_;
  DealState deal_;
  SlotArray handSlots_;
  SlotArray leftPlaySlots_;
  SlotArray rightPlaySlots_;
  Bitmap image1_;
  Bitmap image2_;
  Bitmap handStrip_;
  Bitmap playStrip_;
  Bitmap normalisation_;
  // What each band's reader keeps between ticks on a display that stretches the table.
  StretchedBandReader handReader_;
  StretchedBandReader playReader_;
  // The scanners' row table, kept from tick to tick so that a watching tick allocates nothing.
  RowTable scanRows_;
  CountBoard board_;
  bool timer2Enabled_ = false;
};

}  // namespace tallovik
