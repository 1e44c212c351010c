#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardReadout.h"
#include "imaging/Bitmap.h"
#include "recognition/CardPictures.h"
#include "simulation/displays/ScreenDisplay.h"

namespace tallovik {

// A recorded game drawn by another renderer (a frame folder and its expected.txt, the replay's
// last line), held in memory so that every cell replays it without reading files.
struct OutsideCase {
  std::string Name;  // the folder's own name
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<int64_t> FrameMs;
  std::vector<Bitmap> Frames;
  BoardReadout Expected;
};
// False, saying why, when the folder is not a frame folder of a table window or its expected.txt
// is missing or not a replay's last line.
bool LoadOutsideCase(const std::string& folder, OutsideCase& game, std::string& error);

// One cell of the matrix: a game shown by a display at a scale, replayed as a recording of that
// display. The game is a random deal (seed `Seed`, roughened as the soak's) in look `Look` at
// Width x Height, or, with `Outside` set, that recorded game at its own size.
struct MatrixCell {
  uint32_t Look = 0;
  const OutsideCase* Outside = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Percent = 100;
  ScreenDisplay Display;
  uint64_t Seed = 1;
};
// "look 4 801x701" or the outside case's name, then the display and the scale.
std::string CellText(const MatrixCell& cell);

// How the cell's deal ended, judged as the soak judges one: the board equal to the table's truth,
// or to what the counting rules let a correct counter show (explained), or neither. Misread cards
// are cards the board counts that the table did not show so: plays it gives a side beyond what
// the rules give it, and cards it takes off the unseen column beyond that. An outside case is
// held against its expected board (nothing there is explained).
struct CellResult {
  enum class End : uint8_t { kEqual, kExplained, kUnexplained };
  End Ending = End::kUnexplained;
  int32_t MisreadCards = 0;
  std::string Why;  // for a cell that did not end equal
};
CellResult RunMatrixCell(const MatrixCell& cell, const CardPictures& pictures);

// Misread cards of a board held against the one it should show (see CellResult).
int32_t MisreadCards(const BoardReadout& board, const BoardReadout& expected);

// What the matrix spans. Every look at every size, every outside case at its own, each at every
// scale through every scaler, mapping and origin pair.
struct MatrixPlan {
  std::vector<uint32_t> Looks;
  std::vector<std::pair<int32_t, int32_t>> Sizes;
  std::vector<const OutsideCase*> Outside;
  std::vector<int32_t> Percents;
  std::vector<ScreenScaler> Scalers;
  std::vector<MappingKind> Mappings;
  std::vector<std::pair<double, double>> Origins;
  uint64_t FirstSeed = 1;
};
// Looks 4, 8, 11 and 12 at 801x701, 803x703, 777x666 and 800x700, at 110, 125, 150, 175, 200 and
// 250 %, through the real libraries and the simulator's four smooth filters (nearest, bilinear,
// bilinear-corners, box), both mappings, origins (0, 0), (1/4, 1/2), (1/2, 3/4) and (3/4, 1/4):
// each axis meets all four. No outside case (they are loaded from files).
MatrixPlan FullMatrixPlan();
// The cells, looks first; a look's cells take seeds from FirstSeed on, one game per look and size
// that every display of it shares.
std::vector<MatrixCell> MatrixCells(const MatrixPlan& plan);

// How far a run has come.
struct MatrixProgress {
  int32_t Done = 0;
  int32_t All = 0;
  int32_t Unexplained = 0;
};
// Every cell on `jobs` threads; the results in the cells' order, the same for any number of jobs.
// `onProgress` is called on the calling thread about every `progressEveryMs` and once at the end.
std::vector<CellResult> RunMatrix(const std::vector<MatrixCell>& cells, int32_t jobs,
                                  int32_t progressEveryMs,
                                  const std::function<void(const MatrixProgress&)>& onProgress);

// The figures as a table: one row per scaler and mapping, one column per scale, each
// "read/deals" (equal or explained), then the unexplained deals and misread cards of the row,
// and the totals.
std::string MatrixTable(const std::vector<MatrixCell>& cells,
                        const std::vector<CellResult>& results);

}  // namespace tallovik
