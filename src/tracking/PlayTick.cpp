// The play tick: once the own hand is counted, captures the play band and reads each opponent's
// group of cards once per play (after its card count was seen equal on two reads in a row), and
// moves those cards to that opponent's column.
#include "cards/CardCounts.h"
#include "imaging/Binarize.h"
#include "imaging/CardScanners.h"
#include "imaging/IntegerMath.h"
#include "recognition/SlotRecognition.h"
#include "tracking/GameWindow.h"
#include "tracking/GlyphCut.h"
#include "tracking/SearchAreas.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

// Fixed waits: a new count on the left or the right (the cards may still be landing), and a
// recognition that fell short.
constexpr int32_t kLeftCountSleepMs = 150;
constexpr int32_t kRightCountSleepMs = 100;
constexpr int32_t kFailedPlaySleepMs = 100;

void ClearEdges(SlotArray& slots) {
  for (CardSlot& slot : slots)
    slot.EdgeX = 0;
}

// The glyph row cut takes the search of the last of `cut` cards up to the next slot's edge: one
// pitch after that card's own.
void PutSentinelEdge(SlotArray& slots, int32_t cut, int32_t pitch) {
  const auto last = static_cast<size_t>(cut - 1);
  slots[last + 1].EdgeX = SaturatedInt32(int64_t{slots[last].EdgeX} + pitch);
}

// A four-card play is read as four copies of its first card.
void CopyFirstGlyph(SlotArray& slots) {
  for (size_t i = 1; i < static_cast<size_t>(kCardsPerRank); ++i)
    slots[i].Glyph = slots[0].Glyph;
}

}  // namespace

// The reader of one opponent's plays: where it looks (the search areas of its side, and the board
// column its plays go to) and the slots and fields of the deal state it reads into. The left and
// the right reader differ in nothing else.
struct Tracker::PlayReader {
  Side Where;  // also the board column the play goes to
  SlotArray& Slots;
  int32_t& Count;       // edges collected at the last read
  bool& Shown;          // the current play is on the board
  int32_t* OuterEdgeX;  // where the outer edge found by the current read is kept, if anywhere
  int32_t NewCountSleepMs;
};

Tracker::PlayReader Tracker::LeftPlayReader() {
  return PlayReader{Side::Left,      leftPlaySlots_,       deal_.LeftPlayCount,
                    deal_.LeftShown, &deal_.LeftPlayEdgeX, kLeftCountSleepMs};
}

Tracker::PlayReader Tracker::RightPlayReader() {
  return PlayReader{Side::Right,      rightPlaySlots_, deal_.RightPlayCount,
                    deal_.RightShown, nullptr,         kRightCountSleepMs};
}

void Tracker::Timer2Timer() {
  const WindowHandle window = deal_.GameWindow;
  if (window == kNoWindow || !deal_.HandKnown || !windows_.IsWindow(window))
    return;
  if (!windows_.IsWindowVisible(window)) {
    sight_ = TableSight::Covered;
    return;
  }
  // A window grown or shrunk past a table's size is not read, as if hidden: its band could be as
  // large as the window. The deal stays and goes on once the window has a table's size again.
  // The rectangle and the scale are asked afresh: the window may have moved, or gone to a
  // monitor of another scale.
  ScreenRect rect{};
  ScaleRatio scale;
  if (!GetGameRect(windows_, window, rect, scale) || !HasTableSize(rect)) {
    sight_ = TableSight::Covered;
    return;
  }
  deal_.GameRect = rect;
  deal_.GameScale = scale;
  if (!PassesOcclusionTest(windows_, window, deal_.GameRect, deal_.GameScale)) {
    sight_ = TableSight::Covered;
    return;
  }
  sight_ = TableSight::Counting;
  // The hand band shows the display most edges to work it out by: a whole hand of cards, where
  // the play band may show one card at one end.
  playReader_.TakeDisplayFrom(handReader_);
  CapturePlayStrip(screen_, deal_.GameRect, deal_.GameScale, playReader_, image2_, playStrip_);
  if (playStrip_.IsEmpty())
    return;  // a refused capture is no reading
  BinarizeBitmap(playStrip_);

  if (!KeepsPlayRow(deal_.PlayRowY)) {
    deal_.PlayRowY =
        FindCardTopRow(playStrip_, PlayRowArea(playStrip_.Width(), playStrip_.Height()), scanRows_);
    if (!TakesPlayRow(deal_.PlayRowY))
      return;
  }
  deal_.HandPhaseDone = true;

  // The left side first; a recognition that falls short there ends the tick before the right.
  PlayReader left = LeftPlayReader();
  // A left play that ended the deal (an impossible board) leaves no deal for the right one.
  if (!CountPlay(left) || !deal_.HandKnown)
    return;
  PlayReader right = RightPlayReader();
  CountPlay(right);
}

// Reads one side and counts what the read returns. False when the recognition fell short: the
// side goes back to empty after a short wait, and the tick ends.
bool Tracker::CountPlay(PlayReader& reader) {
  const int32_t n = ReadPlay(reader, playStrip_);
  if (n == 0)
    return true;
  deal_.DealArmed = false;
  if (Recognize(reader.Slots, n) < n) {
    reader.Shown = false;
    reader.Count = 0;
    clock_.Sleep(kFailedPlaySleepMs);
    return false;
  }
  // Counts that would make an impossible board end the deal, and with it the tick.
  if (!ApplyCounts(reader.Where))
    return false;
  reader.Shown = true;
  return true;
}

// The read of one opponent's group: its outer edge, the walk at the pitch, and - once the count
// has been seen equal twice - the far-end probes and the glyph cut. Returns how many cards are
// ready for recognition in slots 0..n-1, or 0.
//
// The sides keep their own ways with probed groups: the left side counts four of a kind from the
// cards it collected (the first one's glyph standing for all four), the right side places the four
// edges anew and cuts every one of them; the left side judges a joker pair by the one card it
// collected, the right side by the two cards on the table.
int32_t Tracker::ReadPlay(PlayReader& reader, const Bitmap& strip) {
  ClearEdges(reader.Slots);
  const int32_t rowY = deal_.PlayRowY;
  const int32_t pitch = deal_.CardPitch;
  const int32_t cardWidth = deal_.CardWidth;
  const int32_t outerEdgeX =
      FindPlayEdge(strip, PlayEdgeArea(reader.Where, strip.Width(), rowY), scanRows_);
  if (reader.OuterEdgeX != nullptr)
    *reader.OuterEdgeX = outerEdgeX;
  if (outerEdgeX == 0) {
    reader.Shown = false;
    reader.Count = 0;
    return 0;
  }
  const int32_t outerCardX = OuterCardX(reader.Where, outerEdgeX, cardWidth);
  reader.Slots[0].EdgeX = outerCardX;
  // This reader's edges land in its own slots whatever way the walk takes.
  const int32_t n = CollectPlayEdges(strip, rowY, outerCardX, 1, pitch, reader.Slots, reader.Slots);
  if (n != reader.Count) {
    reader.Count = n;
    reader.Shown = false;
    clock_.Sleep(reader.NewCountSleepMs);
    return 0;
  }
  if (reader.Shown)
    return 0;

  const auto groupSize = [&](int32_t cards) {
    const int32_t probeX =
        ProbeEdgeAt(strip, FarProbeX(reader.Where, outerCardX, cardWidth, pitch, cards), rowY,
                    FarProbeBottom(rowY));
    return ProbedCards(reader.Where, probeX, outerCardX, cardWidth, pitch);
  };
  const bool fourOfAKind = n < kCardsPerRank && groupSize(kCardsPerRank) == kCardsPerRank;
  if (!fourOfAKind && n == 1 && groupSize(2) == 2) {
    ReadJokerPair(reader, outerCardX, strip);
    return 0;
  }
  int32_t cut = n;
  if (fourOfAKind && reader.Where == Side::Right) {
    for (int32_t i = 0; i < kCardsPerRank; ++i)
      reader.Slots[static_cast<size_t>(i)].EdgeX =
          SaturatedInt32(outerCardX - (kCardsPerRank - 1 - i) * int64_t{pitch});
    cut = kCardsPerRank;
  }
  // The walk normally re-finds the outer edge it starts from; when it does not, and no group was
  // placed, there is no card slot to cut (and no last slot to put a sentinel after).
  if (cut == 0)
    return 0;
  PutSentinelEdge(reader.Slots, cut, pitch);
  if (!CutGlyphRow(reader.Slots, cut, rowY, strip, image2_))
    return 0;
  if (!fourOfAKind)
    return n;
  ConfirmProbedPlay(reader.Slots, kCardsPerRank, reader.Where);
  CopyFirstGlyph(reader.Slots);
  return kCardsPerRank;
}

// A group that shows one card at the pitch and a second one a pitch further on counts only as the
// joker pair, which is put on the board here (recognition is not run for it). The left side cuts
// the one card it collected; the right side cuts the two cards really on the table - the left one
// (one pitch before the rightmost card) into slot 0 and the rightmost into slot 1, as the left side
// has them.
void Tracker::ReadJokerPair(PlayReader& reader, int32_t outerCardX, const Bitmap& strip) {
  const int32_t pitch = deal_.CardPitch;
  int32_t cut = 1;
  if (reader.Where == Side::Right) {
    reader.Slots[0].EdgeX = SaturatedInt32(int64_t{outerCardX} - pitch);
    reader.Slots[1].EdgeX = outerCardX;
    cut = 2;
  }
  PutSentinelEdge(reader.Slots, cut, pitch);
  if (!CutGlyphRow(reader.Slots, cut, deal_.PlayRowY, strip, image2_))
    return;
  if (!ConfirmProbedPlay(reader.Slots, 2, reader.Where) || !ApplyCounts(reader.Where))
    return;
  reader.Shown = true;
}

// Accepts a play whose size only the far-end probe found: four of a kind always (counted from its
// first card's glyph by the caller), two cards only as the joker pair - the left card short and in
// the big joker's red, both jokers then counted here.
bool Tracker::ConfirmProbedPlay(SlotArray& slots, int32_t count, Side side) {
  KindCounts& counts = deal_.Recognition.RankCounts;
  counts.fill(0);
  if (count == 2) {
    const int32_t glyphHeight =
        side == Side::Left ? slots[0].Glyph.Height() : slots[1].Glyph.Height();
    if (deal_.GlyphRefHeight - glyphHeight >= 2 && deal_.JokersSeen == 0 &&
        DetectJoker(slots[0].Glyph, deal_.JokersSeen, counts) == kBigJokerKind) {
      counts[kSmallJokerIndex] = 1;
      deal_.JokersSeen = 2;
      return true;
    }
  }
  return count == kCardsPerRank && (side == Side::Left || side == Side::Right);
}

}  // namespace tallovik
