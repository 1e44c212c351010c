// The hand tick: finds the table window, captures and binarises the hand band, watches for a new
// deal, reads the own 17 cards once per deal and then the three bottom cards if they come to the
// player, and switches the play tick on.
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

}  // namespace

void Tracker::Timer1Timer() {
  const WindowHandle window = FindGameWindow(windows_, deal_.GameRect, deal_.GameScale);
  // Hidden, covered at the probe point or moved away, the table keeps its deal; gone for good,
  // the deal ends. That holds also when another table window (the client opened anew) already
  // lies under the probe point: the play tick reads only the tracked window, so the deal would
  // otherwise go on reading nothing until the next one. The new window is read from the next
  // tick on.
  if (window != deal_.GameWindow && deal_.GameWindow != kNoWindow &&
      !windows_.IsWindow(deal_.GameWindow)) {
    ResetDeal(deal_);
    return;
  }
  if (window == kNoWindow)
    return;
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
        Recognize(handSlots_, kBottomCards) == kBottomCards) {
      ApplyCounts(Side::Own);
      deal_.HandPhaseDone = true;
    }
    return;
  }
  if (ReadHand(handStrip_) != kHandCards)
    return;
  CountHand(window);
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
  ApplyCounts(Side::Own);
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

int32_t Tracker::ReadHand(const Bitmap& strip) {
  deal_.HandRowY = FindCardTopRow(strip, HandRowArea(strip.Width(), strip.Height()), scanRows_);
  if (!TakesHandRow(deal_.HandRowY))
    return 0;
  const int32_t rowY = deal_.HandRowY;
  const int32_t edges =
      FindCardEdges(strip, HandEdgeArea(strip.Width(), rowY), handSlots_, scanRows_);
  if (edges != kHandCards) {
    clock_.Sleep(kHandEdgesSleepMs);
    return 0;
  }
  // Pitch and glyph height come from the 16th card: the first cards may be fanned differently.
  if (deal_.CardPitch <= 0)
    deal_.CardPitch = handSlots_[15].EdgeX - handSlots_[14].EdgeX;
  // Where an 18th card would start: the 17th glyph's search ends one pitch after its edge.
  handSlots_[kHandCards].EdgeX =
      SaturatedInt32(int64_t{handSlots_[kHandCards - 1].EdgeX} + deal_.CardPitch);
  if (!CutGlyphRow(handSlots_, kHandCards, rowY, strip, image1_))
    return 0;
  if (deal_.GlyphRefHeight <= 0)
    deal_.GlyphRefHeight = handSlots_[15].Glyph.Height();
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
