/*
 * Works out which card borders of a drawn play stay visible, then counts how many of them follow
 * one another in an unbroken run of one-pitch steps from the outer card.
 */
#include "simulation/judge/PlayEdges.h"

#include <algorithm>

namespace tallovik {
namespace {

// A reader walks at most this many pitches along a play (no play holds more cards).
constexpr int32_t kLongestWalk = 20;

}  // namespace

int32_t CollectedEdges(const std::vector<Card>& play, Side side, const TableGeometry& geometry,
                       const TableLook& look) {
  if (play.empty() || geometry.CardPitch <= 0)
    return 0;
  const int32_t count = static_cast<int32_t>(play.size());
  const bool left = side == Side::Left;
  const std::vector<int32_t> xs = left ? LeftPlayXs(geometry, count) : RightPlayXs(geometry, count);
  const size_t outer = left ? 0 : xs.size() - 1;
  const bool glare = look.GlareBombs && IsBombOrJokerPair(play);

  std::vector<int32_t> borders;
  for (size_t i = 0; i < xs.size(); ++i) {
    if (!glare || i == outer)
      borders.push_back(xs[i]);
    const int32_t rightBorder = xs[i] + geometry.CardWidth;
    // A next card that starts exactly on this right border still covers it, hence <=.
    const bool covered = i + 1 < xs.size() && xs[i + 1] <= rightBorder;
    if (!covered)
      borders.push_back(rightBorder);
  }
  const auto shows = [&](int64_t x) {
    return std::find(borders.begin(), borders.end(), x) != borders.end();
  };
  // A right play is walked leftwards from its last card: with left borders at 100, 120 and 140 and
  // a pitch of 20 it meets 140, 120 and 100, misses 80 and gives 3.
  const int64_t step = left ? geometry.CardPitch : -int64_t{geometry.CardPitch};
  int32_t edges = 0;
  while (edges < kLongestWalk && shows(xs[outer] + edges * step))
    ++edges;
  return edges;
}

}  // namespace tallovik
