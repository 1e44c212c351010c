// The hand tick: finds the table window, captures and binarises the hand band, watches for a new
// deal, reads the own 17 cards once per deal and then the three bottom cards if they come to the
// player, and switches the play tick on.
#include <utility>

#include "cards/CardCounts.h"
#include "imaging/Binarize.h"
#include "imaging/CardScanners.h"
#include "imaging/IntegerMath.h"
#include "tracking/GameWindow.h"
#include "tracking/GlyphCut.h"
#include "tracking/SearchAreas.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

// Fixed waits: after a new deal (let the dealing animation settle), after a failed recognition,
// while the hand row does not show 17 edges, while the landlord's row does not show 20.
constexpr int32_t kNewDealSleepMs = 200;
constexpr int32_t kFailedHandSleepMs = 300;
constexpr int32_t kHandEdgesSleepMs = 500;
constexpr int32_t kLandlordEdgesSleepMs = 200;
// A hand row that shows cards but no dealt hand: the fixed wait lets a dealing settle, and a
// dealing is over within a few of them. After this many reads in a row a window's row is taken as
// no dealing (a table joined mid-deal, or a window that is no table): it is read on without the
// wait, and the player is told the counter waits for the next deal.
constexpr int32_t kRowReadsBeforeMidDeal = 8;

}  // namespace

void Tracker::Timer1Timer() {
  WindowHandle underProbe = kNoWindow;
  const WindowHandle window = FindGameWindow(windows_, deal_.GameRect, deal_.GameScale, underProbe);
  wrongSize_ = ProbeWindowSize{};
  if (underProbe != kNoWindow && window == kNoWindow) {
    wrongSize_ = ProbeWindowSize{int64_t{deal_.GameRect.Right} - deal_.GameRect.Left,
                                 int64_t{deal_.GameRect.Bottom} - deal_.GameRect.Top};
  }
  // Hidden, covered at the probe point or moved away, the table keeps its deal; gone for good,
  // the deal ends. That holds also when another table window (the client opened anew) already
  // lies under the probe point: the play tick reads only the tracked window, so the deal would
  // otherwise go on reading nothing until the next one. The new window is read from the next
  // tick on.
  if (window != deal_.GameWindow && deal_.GameWindow != kNoWindow &&
      !windows_.IsWindow(deal_.GameWindow)) {
    ResetDeal(deal_);
    sight_ = window == kNoWindow ? TableSight::NoTable : TableSight::WaitingForDeal;
    return;
  }
  // A deal counted is read on its own table: where that is not the window under the probe point
  // (moved away, or another window of a table's size lies there), wherever the table is now. Only
  // when it cannot be seen is the window under the probe point read, as ever.
  if (deal_.GameWindow != kNoWindow && window != deal_.GameWindow) {
    if (FollowDealTable())
      return;
    if (window == kNoWindow) {
      sight_ = TableSight::Covered;
      return;
    }
  }
  if (window != kNoWindow) {
    if (window != probeRead_)
      probeRowReads_ = 0;
    probeRead_ = window;
    ReadTableHand(window);
    if (deal_.HandKnown) {
      elsewhere_ = kNoWindow;
      return;
    }
    SetWaitingSight(probeRowReads_);
  }
  // Waiting for a hand, the counter also watches a table-sized window elsewhere.
  if (!deal_.HandKnown)
    WatchElsewhere(window);
}

// The hand tick's reading of a table window whose game rectangle and scale the deal state holds.
void Tracker::ReadTableHand(WindowHandle window) {
  CaptureHandStrip(screen_, deal_.GameRect, deal_.GameScale, handReader_, image1_, handStrip_);
  // A refused capture is no reading. Taken as a picture, the empty band would arm the new-deal
  // detector and the next good frame would throw the running deal away.
  if (handStrip_.IsEmpty())
    return;
  BinarizeBitmap(handStrip_);

  if (DetectNewDeal(handStrip_)) {
    timer2Enabled_ = false;
    ResetDeal(deal_);
    clock_.Sleep(kNewDealSleepMs);
    return;
  }
  if (deal_.HandPhaseDone)
    return;
  if (deal_.HandKnown) {
    if (ReadBottomCards(handStrip_, deal_.HandRowY) &&
        Recognize(handSlots_, kBottomCards) == kBottomCards && ApplyCounts(Side::Own)) {
      deal_.HandPhaseDone = true;
    }
    return;
  }
  if (ReadHand(handStrip_, probeRowReads_, true) != kHandCards)
    return;
  CountHand(window);
}

// The deal's table away from the probe point: read as under it while it shows as a table there.
// False when it cannot be seen there (covered, hidden, not of a table's size, or gone).
bool Tracker::FollowDealTable() {
  ScreenRect rect{};
  ScaleRatio scale;
  if (!search_.FollowTable(windows_, deal_.GameWindow, rect, scale))
    return false;
  deal_.GameRect = rect;
  deal_.GameScale = scale;
  probeRead_ = kNoWindow;
  ReadTableHand(deal_.GameWindow);
  if (!deal_.HandKnown)
    SetWaitingSight(0);
  return true;
}

// While no hand is counted. The table of the last deal counted stays the counter's table while it
// can be seen: its next hand is waited for there alone. Otherwise the candidate the search offers
// (never `probed`, read already). Either is read for a dealt hand on a waiting state of its own,
// so that nothing it reads mixes with the probe point's window, and without the fixed waits: a
// candidate may be no table at all. A hand counted there makes its state the deal's.
void Tracker::WatchElsewhere(WindowHandle probed) {
  ScreenRect rect{};
  ScaleRatio scale;
  WindowHandle candidate = kNoWindow;
  if (home_ != kNoWindow) {
    if (home_ == probed)
      return;
    if (search_.FollowTable(windows_, home_, rect, scale))
      candidate = home_;
    else
      home_ = kNoWindow;
  }
  if (candidate == kNoWindow)
    candidate = search_.Candidate(windows_, probed, rect, scale);
  if (candidate == kNoWindow) {
    if (probed == kNoWindow)
      sight_ = restarted_ ? TableSight::BoardRestarted : TableSight::NoTable;
    return;
  }
  if (candidate != elsewhere_) {
    elsewhere_ = candidate;
    elsewhereDeal_ = DealState{};
    ResetDeal(elsewhereDeal_);
    elsewhereRowReads_ = 0;
  }
  std::swap(deal_, elsewhereDeal_);
  deal_.GameRect = rect;
  deal_.GameScale = scale;
  CaptureHandStrip(screen_, rect, scale, elsewhereReader_, image1_, handStrip_);
  if (!handStrip_.IsEmpty()) {
    BinarizeBitmap(handStrip_);
    if (ReadHand(handStrip_, elsewhereRowReads_, false) == kHandCards)
      CountHand(candidate);
  }
  if (deal_.HandKnown) {
    elsewhere_ = kNoWindow;
    probeRead_ = kNoWindow;
    return;
  }
  std::swap(deal_, elsewhereDeal_);
  if (probed == kNoWindow)
    SetWaitingSight(elsewhereRowReads_);
}

// Waiting for a hand: a table shown mid-deal once its hand row has shown no dealt hand for
// longer than any dealing lasts.
void Tracker::SetWaitingSight(int32_t rowReads) {
  if (restarted_)
    sight_ = TableSight::BoardRestarted;
  else
    sight_ =
        rowReads >= kRowReadsBeforeMidDeal ? TableSight::JoinedMidDeal : TableSight::WaitingForDeal;
}

// The hand's 17 glyphs are cut: count them. A hand whose last card shows no right edge has no
// measurable card width, and every play position is derived from that width, so such a hand is
// not counted in this tick (the board keeps what it shows); a later tick reads it again.
void Tracker::CountHand(WindowHandle window) {
  const int32_t lastEdgeX = handSlots_[kHandCards - 1].EdgeX;
  const int32_t rightEdgeX = FindCardRightEdge(handStrip_, deal_.HandRowY, lastEdgeX);
  if (rightEdgeX == 0)
    return;

  ResetBoard(board_);
  if (Recognize(handSlots_, kHandCards) != kHandCards) {
    clock_.Sleep(kFailedHandSleepMs);
    ResetDeal(deal_);
    return;
  }
  if (!ApplyCounts(Side::Own))
    return;
  restarted_ = false;
  sight_ = TableSight::Counting;
  home_ = window;
  deal_.CardWidth = rightEdgeX - lastEdgeX;
  deal_.HandKnown = true;
  deal_.DealArmed = false;
  deal_.GameWindow = window;
  timer2Enabled_ = true;
}

// Fires once when the left part of the hand row changes from showing no card edge to showing
// one; armed by a band without edges, disarmed when it fires or when anything is read.
bool Tracker::DetectNewDeal(const Bitmap& strip) {
  if (deal_.HandRowY <= 0)
    return false;
  const int32_t edges =
      FindCardEdges(strip, NewDealArea(strip.Width(), deal_.HandRowY), handSlots_, scanRows_);
  if (edges > 0 && deal_.DealArmed) {
    deal_.DealArmed = false;
    return true;
  }
  if (edges == 0)
    deal_.DealArmed = true;
  return false;
}

// `rowReads` counts the reads in a row that found a card row without 17 edges; the fixed wait
// after such a read is made only with `mayWait`, and only for the first few of them.
int32_t Tracker::ReadHand(const Bitmap& strip, int32_t& rowReads, bool mayWait) {
  deal_.HandRowY = FindCardTopRow(strip, HandRowArea(strip.Width(), strip.Height()), scanRows_);
  if (!TakesHandRow(deal_.HandRowY)) {
    rowReads = 0;
    return 0;
  }
  const int32_t rowY = deal_.HandRowY;
  const int32_t edges =
      FindCardEdges(strip, HandEdgeArea(strip.Width(), rowY), handSlots_, scanRows_);
  if (edges != kHandCards) {
    if (rowReads < kRowReadsBeforeMidDeal) {
      ++rowReads;
      if (mayWait)
        clock_.Sleep(kHandEdgesSleepMs);
    }
    return 0;
  }
  rowReads = 0;
  // Pitch and glyph height come from the 16th card: the first cards may be fanned differently.
  if (deal_.CardPitch <= 0)
    deal_.CardPitch = handSlots_[15].EdgeX - handSlots_[14].EdgeX;
  // Where an 18th card would start: the 17th glyph's search ends one pitch after its edge.
  handSlots_[kHandCards].EdgeX =
      SaturatedInt32(int64_t{handSlots_[kHandCards - 1].EdgeX} + deal_.CardPitch);
  if (!CutGlyphRow(handSlots_, kHandCards, rowY, strip, image1_))
    return 0;
  if (deal_.GlyphRefHeight <= 0)
    deal_.GlyphRefHeight = ReferenceGlyphHeight(handSlots_[15].Glyph);
  return kHandCards;
}

// The landlord's row shows 20 edges, three of them of cards raised above the others with a top
// row of their own.
bool Tracker::ReadBottomCards(const Bitmap& strip, int32_t handRowY) {
  const int32_t width = strip.Width();
  if (FindCardEdges(strip, LandlordEdgeArea(width, handRowY), handSlots_, scanRows_) !=
      kLandlordCards) {
    clock_.Sleep(kLandlordEdgesSleepMs);
    return false;
  }
  const int32_t raisedRowY = FindCardTopRow(strip, RaisedRowArea(width, handRowY), scanRows_);
  if (!TakesHandRow(raisedRowY))
    return false;
  if (FindCardEdges(strip, LandlordEdgeArea(width, raisedRowY), handSlots_, scanRows_) !=
      kBottomCards)
    return false;
  for (size_t i = 0; i < kBottomCards; ++i) {
    const int32_t edgeX = handSlots_[i].EdgeX;
    // The raised cards need not be neighbours: each search ends one pitch after its own edge.
    const TRect search = GlyphArea(edgeX, int64_t{edgeX} + deal_.CardPitch, raisedRowY);
    if (!CutGlyph(handSlots_[i], search, strip, image1_))
      return false;
  }
  return true;
}

}  // namespace tallovik
