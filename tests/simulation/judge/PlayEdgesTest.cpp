#include "simulation/judge/PlayEdges.h"

#include <gtest/gtest.h>

#include <string>

#include "imaging/Binarize.h"
#include "imaging/CardScanners.h"
#include "imaging/RectCopy.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik {
namespace {

// The edges the real edge walk collects from the drawn play band, started where a reader starts
// it: at the outer card's left border on the play's top border row.
int32_t WalkedEdges(const std::vector<Card>& play, Side side, const TableGeometry& g,
                    const TableLook& look) {
  TableState table;
  (side == Side::Left ? table.LeftPlay : table.RightPlay) = play;
  const Bitmap window = RenderTable(table, g.WindowWidth, g.WindowHeight, look);
  Bitmap band;
  CopyRectToBitmap(window, InsideBounds(g.PlayBand), band);
  BinarizeBitmap(band);
  const int32_t count = static_cast<int32_t>(play.size());
  const int32_t outerX =
      side == Side::Left ? LeftPlayXs(g, count).front() : RightPlayXs(g, count).back();
  SlotArray slots{};
  return CollectPlayEdges(band, g.PlayTop - g.PlayBand.Top, outerX - g.PlayBand.Left, 1,
                          g.CardPitch, slots, slots);
}

TEST(PlayEdges, AgreeWithTheEdgeWalkOverTheDrawingAtEverySize) {
  struct Case {
    const char* cards;
    bool glare;
    int32_t edges;
  };
  const Case cases[] = {
      {"9S", true, 1},
      {"9S 9H", true, 2},
      {"3S 4S 5S 6S 7S", true, 5},
      {"3S 3H 3C 4S 4H 4C 5S 5H 5C 6S 6H 6C 7S 7H 7C 8S 8H 8C 9S 9H", true, 20},
      {"6S 6H 6C 6D", true, 1},  // four of a kind: the glare washes the inner borders out
      {"SJ BJ", true, 1},
      {"5S 5H 5C 3H", true, 4},  // four cards, but not of a kind: no glare
      {"6S 6H 6C 6D", false, 4},
      {"SJ BJ", false, 2},
  };
  for (const auto& [width, height] : {std::pair{701, 601}, {800, 700}, {899, 799}, {750, 650}}) {
    const TableGeometry geometry = MakeTableGeometry(width, height);
    for (const Case& c : cases) {
      for (Side side : {Side::Left, Side::Right}) {
        SCOPED_TRACE(std::string(c.cards) + (c.glare ? "" : " (no glare)") +
                     (side == Side::Left ? " left " : " right ") + std::to_string(width) + "x" +
                     std::to_string(height));
        const TableLook look{.GlareBombs = c.glare};
        EXPECT_EQ(CollectedEdges(Cards(c.cards), side, geometry, look), c.edges);
        EXPECT_EQ(WalkedEdges(Cards(c.cards), side, geometry, look), c.edges);
      }
    }
  }
  EXPECT_EQ(CollectedEdges({}, Side::Left, MakeTableGeometry(800, 700), TableLook{}), 0);
}

}  // namespace
}  // namespace tallovik
