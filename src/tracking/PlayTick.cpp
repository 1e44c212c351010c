// The play tick: once the own hand is counted, captures the play band and reads each opponent's
// group of cards once per play (after its card count was seen equal on two reads in a row), and
// moves those cards to that opponent's column.
#include "imaging/Binarize.h"
#include "imaging/CardScanners.h"
#include "recognition/SlotRecognition.h"
#include "tracking/GameWindow.h"
#include "tracking/GlyphCut.h"
#include "tracking/StripMath.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

constexpr int32_t kLeftSide = 1;
constexpr int32_t kRightSide = 2;
// Fixed waits: a new count on the left or the right (the cards may still be landing), and a
// recognition that fell short.
constexpr int32_t kLeftCountSleepMs = 150;
constexpr int32_t kRightCountSleepMs = 100;
constexpr int32_t kFailedPlaySleepMs = 100;
// The far-end probes look a little deeper than the regular edge walk (rows + 30).
constexpr int32_t kFarProbeDepth = 38;

void ClearEdges(SlotArray& slots) {
  for (CardSlot& slot : slots)
    slot.EdgeX = 0;
}

// A four-card play is read as four copies of its first card.
void CopyFirstGlyph(SlotArray& slots) {
  for (int32_t i = 1; i < 4; ++i)
    slots[i].Glyph = slots[0].Glyph;
}

// How many cards a far-end probe says the group has: (distance - offset) / pitch + 1 when the
// probe found its edge, else 0.
int32_t ProbedCount(int32_t probe, int64_t distance, int32_t pitch) {
  if (probe <= 0 || pitch <= 0)
    return 0;
  return static_cast<int32_t>(distance / pitch + 1);
}

}  // namespace

void Tracker::Timer2Timer() {
  const WindowHandle window = deal_.GameWindow;
  if (window == kNoWindow || !deal_.HandKnown || !windows_.IsWindow(window) ||
      !windows_.IsWindowVisible(window)) {
    return;
  }
  // A window grown or shrunk past a table's size is not read, as if hidden: its band could be as
  // large as the window. The deal stays and goes on once the window has a table's size again.
  TRect rect{};
  if (!windows_.GetWindowRect(window, rect) || !HasTableSize(rect))
    return;
  deal_.GameRect = rect;
  if (!PassesOcclusionTest(windows_, window, deal_.GameRect))
    return;
  CapturePlayStrip(screen_, deal_.GameRect, image2_, playStrip_);
  if (playStrip_.IsEmpty())
    return;  // a refused capture is no reading
  BinarizeBitmap(playStrip_);

  const int32_t width = playStrip_.Width();
  const int32_t height = playStrip_.Height();
  if (deal_.PlayRowY <= 10) {
    deal_.PlayRowY = FindCardTopRow(playStrip_, TRect{10, 10, width - 20, PercentOf(height, 36)});
    if (deal_.PlayRowY < 10)
      return;
  }
  deal_.HandPhaseDone = true;

  const int32_t leftCount = ReadLeftPlay(playStrip_);
  if (leftCount != 0) {
    deal_.DealArmed = false;
    if (Recognize(leftPlaySlots_, leftCount) < leftCount) {
      deal_.LeftShown = false;
      deal_.LeftPlayCount = 0;
      clock_.Sleep(kFailedPlaySleepMs);
      return;
    }
    ApplyCounts(kLeftSide);
    deal_.LeftShown = true;
  }

  const int32_t rightCount = ReadRightPlay(playStrip_);
  if (rightCount == 0)
    return;
  deal_.DealArmed = false;
  if (Recognize(rightPlaySlots_, rightCount) < rightCount) {
    deal_.RightShown = false;
    deal_.RightPlayCount = 0;
    clock_.Sleep(kFailedPlaySleepMs);
    return;
  }
  ApplyCounts(kRightSide);
  deal_.RightShown = true;
}

int32_t Tracker::ReadLeftPlay(const Bitmap& strip) {
  ClearEdges(leftPlaySlots_);
  const int32_t width = strip.Width();
  const int32_t rowY = deal_.PlayRowY;
  const int32_t pitch = deal_.CardPitch;
  const int32_t cardWidth = deal_.CardWidth;
  deal_.LeftPlayEdgeX =
      FindPlayEdge(strip, TRect{PercentOf(width, 2), rowY + 5, PercentOf(width, 15), rowY + 40});
  const int32_t firstEdgeX = deal_.LeftPlayEdgeX;
  if (firstEdgeX == 0) {
    deal_.LeftShown = false;
    deal_.LeftPlayCount = 0;
    return 0;
  }
  // This reader's edges land in its own slots whatever side the walk takes.
  int32_t n = CollectPlayEdges(strip, rowY, firstEdgeX, 1, pitch, leftPlaySlots_, leftPlaySlots_);
  if (n != deal_.LeftPlayCount) {
    deal_.LeftPlayCount = n;
    deal_.LeftShown = false;
    clock_.Sleep(kLeftCountSleepMs);
    return 0;
  }
  if (deal_.LeftShown)
    return 0;
  // The walk normally re-finds the outer edge it starts from; when it does not, there is no card
  // slot to cut (and no last slot to put a sentinel after).
  if (n == 0)
    return 0;

  leftPlaySlots_[n].EdgeX = Coordinate(int64_t{leftPlaySlots_[n - 1].EdgeX} + pitch);
  if (!CutGlyphRow(leftPlaySlots_, n, rowY, strip, image2_))
    return 0;
  if (n >= 4)
    return n;

  // Four of a kind shows fewer edges at the pitch; its last card's left edge lies one card width
  // and three pitches right of the first card's.
  const int64_t fourOffset = int64_t{cardWidth} + 3 * int64_t{pitch};
  const int32_t fourProbe =
      ProbeEdgeAt(strip, Coordinate(firstEdgeX + fourOffset), rowY, rowY + kFarProbeDepth);
  if (ProbedCount(fourProbe, int64_t{fourProbe} - firstEdgeX - cardWidth, pitch) == 4) {
    ConfirmProbedPlay(leftPlaySlots_, 4, kLeftSide);
    CopyFirstGlyph(leftPlaySlots_);
    return 4;
  }
  if (n == 1) {
    // The joker pair shows one edge at the pitch and a second card one pitch further on.
    const int32_t edgeX = leftPlaySlots_[0].EdgeX;
    const int32_t pairProbe = ProbeEdgeAt(strip, Coordinate(int64_t{edgeX} + cardWidth + pitch),
                                          rowY, rowY + kFarProbeDepth);
    if (ProbedCount(pairProbe, int64_t{pairProbe} - edgeX - cardWidth, pitch) == 2) {
      if (!ConfirmProbedPlay(leftPlaySlots_, 2, kLeftSide))
        return 0;
      ApplyCounts(kLeftSide);
      deal_.LeftShown = true;
      return 0;
    }
  }
  return n;
}

int32_t Tracker::ReadRightPlay(const Bitmap& strip) {
  ClearEdges(rightPlaySlots_);
  const int32_t width = strip.Width();
  const int32_t rowY = deal_.PlayRowY;
  const int32_t pitch = deal_.CardPitch;
  const int32_t outerEdgeX =
      FindPlayEdge(strip, TRect{PercentOf(width, 74), rowY + 5, width - 20, rowY + 40});
  if (outerEdgeX == 0) {
    deal_.RightShown = false;
    deal_.RightPlayCount = 0;
    return 0;
  }
  const int32_t lastEdgeX = Coordinate(int64_t{outerEdgeX} - deal_.CardWidth);
  rightPlaySlots_[0].EdgeX = lastEdgeX;
  int32_t n = CollectPlayEdges(strip, rowY, lastEdgeX, 1, pitch, rightPlaySlots_, rightPlaySlots_);
  if (n != deal_.RightPlayCount) {
    deal_.RightPlayCount = n;
    deal_.RightShown = false;
    clock_.Sleep(kRightCountSleepMs);
    return 0;
  }
  if (deal_.RightShown)
    return 0;

  bool probed = false;
  if (n < 4) {
    const int32_t fourProbe =
        ProbeEdgeAt(strip, Coordinate(lastEdgeX - 3 * int64_t{pitch}), rowY, rowY + kFarProbeDepth);
    if (ProbedCount(fourProbe, int64_t{lastEdgeX} - fourProbe, pitch) == 4) {
      n = 4;
      ConfirmProbedPlay(rightPlaySlots_, 4, kRightSide);
      probed = true;
      for (int32_t i = 0; i < 4; ++i) {
        rightPlaySlots_[i].EdgeX = Coordinate(lastEdgeX - (3 - i) * int64_t{pitch});
      }
    }
  }
  if (!probed && n == 1) {
    const int32_t pairEdgeX = Coordinate(int64_t{lastEdgeX} - pitch);
    const int32_t pairProbe = ProbeEdgeAt(strip, pairEdgeX, rowY, rowY + kFarProbeDepth);
    if (ProbedCount(pairProbe, int64_t{lastEdgeX} - pairProbe, pitch) == 2) {
      // Judge the two cards really on the table: cut the left one (at one pitch before the
      // rightmost card) into slot 0 and the rightmost into slot 1, as the left side has them.
      rightPlaySlots_[0].EdgeX = pairEdgeX;
      rightPlaySlots_[1].EdgeX = lastEdgeX;
      rightPlaySlots_[2].EdgeX = Coordinate(int64_t{lastEdgeX} + pitch);
      if (!CutGlyphRow(rightPlaySlots_, 2, rowY, strip, image2_))
        return 0;
      if (!ConfirmProbedPlay(rightPlaySlots_, 2, kRightSide))
        return 0;
      ApplyCounts(kRightSide);
      deal_.RightShown = true;
      return 0;
    }
  }
  if (n == 0)
    return 0;

  rightPlaySlots_[n].EdgeX = Coordinate(int64_t{rightPlaySlots_[n - 1].EdgeX} + pitch);
  if (!CutGlyphRow(rightPlaySlots_, n, rowY, strip, image2_))
    return 0;
  if (probed)
    CopyFirstGlyph(rightPlaySlots_);
  return n;
}

// Accepts a play whose size only the far-end probe found: four of a kind always (counted from its
// first card's glyph by the caller), two cards only as the joker pair - the left card short and in
// the big joker's red, both jokers then counted here.
bool Tracker::ConfirmProbedPlay(SlotArray& slots, int32_t count, int32_t side) {
  RankCountArray& counts = deal_.Recognition.RankCounts;
  counts.fill(0);
  if (count == 2) {
    const int32_t glyphHeight =
        side == kLeftSide ? slots[0].Glyph.Height() : slots[1].Glyph.Height();
    if (deal_.GlyphRefHeight - glyphHeight >= 2 && deal_.JokersSeen == 0 &&
        DetectJoker(slots[0].Glyph, deal_.JokersSeen, counts) == kBigJokerKind) {
      counts[kSmallJokerKind - 1] = 1;
      deal_.JokersSeen = 2;
      return true;
    }
  }
  return count == 4 && (side == kLeftSide || side == kRightSide);
}

}  // namespace tallovik
