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
#include "tracking/TableSearch.h"
#include "tracking/TableSight.h"
#include "tracking/TickHandlers.h"
#include "tracking/TolerantRecognition.h"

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
//
// Beyond the probe point (docs/finding-the-table.md): while a deal is counted, the hand tick reads
// the deal's table wherever it now is; while it waits for a hand, it also watches one window
// elsewhere, read without the fixed waits and with a waiting state of its own: the last deal's
// table while it can be seen, else a table-sized window the search offers (TableSearch). A hand
// counted there makes that window the deal's table. Counts that would show more
// cards of a kind than a deal holds end the deal instead (the board starts over, waiting).
class Tracker : public TickHandlers {
 public:
  // The start-up state: the board built from the pictures and showing every card unseen, the
  // deal state at its first values (new-deal detector armed), Timer2 off.
  Tracker(TrackerPlatform platform, const CardPictures& pictures);

  void Timer1Timer() override;
  void Timer2Timer() override;
  bool IsTimer2Enabled() const override { return timer2Enabled_; }

  // Back to waiting for a new deal, the board showing every card unseen, as a player asks for it.
  void Restart();

  // What the counter sees of the table, after the last tick.
  TableSight Sight() const { return sight_; }
  // The size of a window under the probe point that is not of a table's size, when no table was
  // found at all in the last hand tick.
  ProbeWindowSize WrongSizeUnderProbe() const { return wrongSize_; }
  // How often counts would have made an impossible board, so that the deal was ended.
  int32_t BoardRestarts() const { return boardRestarts_; }
  const CountBoard& Board() const { return board_; }
  // The colour captures of the hand band and the play band (the replays draw them on a sheet).
  const Bitmap& Image1() const { return image1_; }
  const Bitmap& Image2() const { return image2_; }

  // For the tests, which look inside a tick: how often the list of windows was asked for, the
  // deal state, the hand's slots, and the binarised copies of the two bands.
  int64_t TableSearches() const { return search_.Searches(); }
  const DealState& Deal() const { return deal_; }
  const SlotArray& HandSlots() const { return handSlots_; }
  const Bitmap& HandStrip() const { return handStrip_; }
  const Bitmap& PlayStrip() const { return playStrip_; }

 private:
  // Hand tick.
  void ReadTableHand(WindowHandle window);
  bool FollowDealTable();
  void WatchElsewhere(WindowHandle probed);
  void SetWaitingSight(int32_t rowReads);
  bool DetectNewDeal(const Bitmap& strip);
  int32_t ReadHand(const Bitmap& strip, int32_t& rowReads, bool mayWait);
  bool ReadBottomCards(const Bitmap& strip, int32_t handRowY);
  void CountHand(WindowHandle window);
  // Play tick: the left and the right play readers are one path over a record of each.
  struct PlayReader;
  PlayReader LeftPlayReader();
  PlayReader RightPlayReader();
  bool CountPlay(PlayReader& reader);
  int32_t ReadPlay(PlayReader& reader, const Bitmap& strip);
  void ReadJokerPair(PlayReader& reader, int32_t outerCardX, const Bitmap& strip);
  bool ConfirmProbedPlay(SlotArray& slots, int32_t count, Side side);
  int32_t Recognize(SlotArray& slots, int32_t n);
  // Whether the glyphs come from a band read back from a stretched display.
  bool ReadsStretched() const;
  // The deal's reference glyph height, from a rank glyph as the recognition trims it.
  int32_t ReferenceGlyphHeight(const Bitmap& glyph);
  bool ApplyCounts(Side side);
  void EndImpossibleDeal();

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
  TolerantRecognition tolerant_;
  // The scanners' row table, kept from tick to tick so that a watching tick allocates nothing.
  RowTable scanRows_;
  CountBoard board_;
  bool timer2Enabled_ = false;
  // Where the table is looked for beyond the probe point, and the window watched there while the
  // counter waits for a hand, with its own waiting state and band reader.
  TableSearch search_;
  WindowHandle home_ = kNoWindow;  // the table of the last deal counted
  WindowHandle elsewhere_ = kNoWindow;
  DealState elsewhereDeal_;
  StretchedBandReader elsewhereReader_;
  // Hand reads in a row that found a card row but no dealt hand: under the probe point (of the
  // window last read there) and away from it. The fixed wait for such a row ends after a few.
  WindowHandle probeRead_ = kNoWindow;
  int32_t probeRowReads_ = 0;
  int32_t elsewhereRowReads_ = 0;
  TableSight sight_ = TableSight::NoTable;
  ProbeWindowSize wrongSize_;
  bool restarted_ = false;  // an impossible board ended the deal; no hand counted since
  int32_t boardRestarts_ = 0;
};

}  // namespace tallovik
