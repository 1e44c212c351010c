#include "simulation/matrix/DisplayMatrix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "simulation/game/Card.h"
#include "simulation/judge/GroundTruth.h"

namespace tallovik {
namespace {

BoardReadout Board(const std::vector<Card>& own, const std::vector<Card>& left,
                   const std::vector<Card>& right) {
  return BoardWith(own, left, right);
}

std::vector<Card> Cards(const char* names) {
  std::vector<Card> cards;
  EXPECT_TRUE(ParseCards(names, cards)) << names;
  return cards;
}

TEST(DisplayMatrix, AMisreadCardIsOneTheBoardCountsThatTheTableDidNotShowSo) {
  const BoardReadout expected = Board(Cards("3H 7S 9D"), Cards("5C 5D"), Cards("KS"));
  struct Case {
    const char* What;
    BoardReadout Shown;
    int32_t Misread;
  };
  for (const Case& c : {
           Case{"the same board", expected, 0},
           Case{"a play missed", Board(Cards("3H 7S 9D"), Cards("5C 5D"), {}), 0},
           Case{"the hand missed", Board({}, Cards("5C 5D"), Cards("KS")), 0},
           Case{"a played 5 read as a 6", Board(Cards("3H 7S 9D"), Cards("5C 6D"), Cards("KS")), 1},
           Case{"a hand 7 read as a 1", Board(Cards("3H AS 9D"), Cards("5C 5D"), Cards("KS")), 1},
           Case{"a play that was never laid",
                Board(Cards("3H 7S 9D"), Cards("5C 5D"), Cards("KS QS")), 1},
           Case{"a play given the wrong side", Board(Cards("3H 7S 9D"), Cards("5C 5D KS"), {}), 1},
       }) {
    EXPECT_EQ(MisreadCards(c.Shown, expected), c.Misread) << c.What;
  }
}

// A whole cell, through a display whose stretch the counter reads today (each pixel doubled):
// the game's deal ends as the rules say, with nothing misread.
TEST(DisplayMatrix, ACellShowsItsGameThroughItsDisplayAndJudgesTheDeal) {
  MatrixCell cell;
  cell.Look = 4;
  cell.Width = 800;
  cell.Height = 700;
  cell.Percent = 200;
  cell.Display = ScreenDisplay{ScreenScaler::kPixmanNearest, {}};
  cell.Seed = 3;
  const CellResult result = RunMatrixCell(cell, MakeCardPictures());
  EXPECT_NE(result.Ending, CellResult::End::kUnexplained) << result.Why;
  EXPECT_EQ(result.MisreadCards, 0);
}

// The test command's sample of the matrix: every scaler (the simulator's smooth ones and every
// real library's) under both mappings at 125 % and 150 %, in looks and table sizes taken in
// turn (sizes that do not scale to whole pixels among them) and at the four origin pairs in
// turn, and the outside games.
class DisplayMatrixSample : public ::testing::TestWithParam<ScreenScaler> {};

TEST_P(DisplayMatrixSample, EveryDealEndsAsTheRulesSayWithNothingMisread) {
  const ScreenScaler scaler = GetParam();
  const auto index = static_cast<size_t>(scaler);
  const uint32_t looks[] = {4, 8, 11, 12};
  const std::pair<int32_t, int32_t> sizes[] = {{801, 701}, {803, 703}, {777, 666}, {800, 700}};
  const std::pair<double, double> origins[] = {{0, 0}, {0.25, 0.5}, {0.5, 0.75}, {0.75, 0.25}};
  std::vector<std::unique_ptr<OutsideCase>> outside;
  for (const char* name : {"landlord-780x680", "landlord-813x707"}) {
    const std::filesystem::path folder = std::filesystem::path(TALLOVIK_OUTSIDE_CASES) / name;
    std::string error;
    outside.push_back(std::make_unique<OutsideCase>());
    ASSERT_TRUE(LoadOutsideCase(folder.string(), *outside.back(), error)) << error;
  }
  std::vector<MatrixCell> cells;
  size_t turn = index;
  for (const int32_t percent : {125, 150}) {
    for (const MappingKind mapping : {MappingKind::kNominal, MappingKind::kFill}) {
      MatrixCell cell;
      cell.Look = looks[turn % 4];
      std::tie(cell.Width, cell.Height) = sizes[(turn / 4 + turn) % 4];
      const auto [x, y] = origins[turn % 4];
      cell.Percent = percent;
      cell.Display = ScreenDisplay{scaler, {mapping, x, y}};
      cell.Seed = 300 + turn;
      cells.push_back(cell);
      // The outside games, in turn, at the next origin pair.
      MatrixCell game = cell;
      game.Outside = outside[turn % 2].get();
      const auto [gx, gy] = origins[(turn + 1) % 4];
      game.Display.Placement.OriginX = gx;
      game.Display.Placement.OriginY = gy;
      cells.push_back(game);
      ++turn;
    }
  }
  const std::vector<CellResult> results = RunMatrix(cells, 4, 1000, {});
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_NE(results[i].Ending, CellResult::End::kUnexplained)
        << CellText(cells[i]) << ": " << results[i].Why;
    EXPECT_EQ(results[i].MisreadCards, 0) << CellText(cells[i]);
  }
}

// The scaler's name, as a test name may be spelled.
std::string SampleName(const ::testing::TestParamInfo<ScreenScaler>& param) {
  std::string name(ScreenScalerName(param.param));
  for (char& c : name) {
    if (c == '-')
      c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryScaler, DisplayMatrixSample,
                         ::testing::Values(ScreenScaler::kNearest, ScreenScaler::kBilinear,
                                           ScreenScaler::kBilinearCorners, ScreenScaler::kBox,
                                           ScreenScaler::kPixmanNearest,
                                           ScreenScaler::kPixmanBilinear, ScreenScaler::kPixmanBox,
                                           ScreenScaler::kGlLinear, ScreenScaler::kGlNearest,
                                           ScreenScaler::kGdiChainBilinear,
                                           ScreenScaler::kGdiChainBox),
                         SampleName);

}  // namespace
}  // namespace tallovik
