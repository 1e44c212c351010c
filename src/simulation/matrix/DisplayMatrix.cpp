/*
 * Runs simulated and recorded card games through the tracker under many screen displays and
 * tallies how well the board is read. A plan is spread into cells, each naming a table source (a
 * drawn look with a seeded deal, or a recorded game held by pointer), a scale and a display.
 * RunMatrix hands the cells to parallel workers, which put the source behind a DisplayedFeed, run
 * a fresh tracker over it and judge the resulting board. MatrixTable then pairs cells and results
 * by index, so both vectors must keep the same order. Recorded games must outlive the cells that
 * point to them.
 */
#include "simulation/matrix/DisplayMatrix.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "png/PngFile.h"
#include "simulation/game/RandomGame.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/looks/TableLooks.h"
#include "simulation/matrix/DisplayedFeed.h"
#include "simulation/replay/FrameFolder.h"
#include "simulation/replay/Replay.h"
#include "simulation/runner/StepCheck.h"
#include "simulation/runner/TableRunner.h"
#include "simulation/soak/ParallelRuns.h"
#include "simulation/soak/Soak.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

// "unseen=4,...,1 left=0,... right=0,..." after "final ", as the replay's last line has it.
bool ParseFinalLine(const std::string& line, BoardReadout& board) {
  // The groups must come in the order unseen, left, right. Counts are written into the board as
  // they are read, so a line refused halfway leaves it partly filled.
  const std::string prefix = "final ";
  if (line.compare(0, prefix.size(), prefix) != 0)
    return false;
  size_t at = prefix.size();
  for (auto [name, counts] : {std::pair{"unseen=", &board.Unseen}, std::pair{"left=", &board.Left},
                              std::pair{"right=", &board.Right}}) {
    const std::string key = name;
    if (line.compare(at, key.size(), key) != 0)
      return false;
    at += key.size();
    for (size_t k = 0; k < counts->size(); ++k) {
      // A count is one or two digits; the limit also keeps stoi in range. An empty field, as in
      // "4,,4", stops with end == at and is refused.
      size_t end = at;
      while (end < line.size() && line[end] >= '0' && line[end] <= '9')
        ++end;
      if (end == at || end - at > 2)
        return false;
      (*counts)[k] = std::stoi(line.substr(at, end - at));
      // Counts within a group are parted by a comma, and the last of a group is followed by a
      // space. The very last count may instead end the line.
      const char next = k + 1 < counts->size() ? ',' : ' ';
      if (end < line.size() && line[end] != next)
        return false;
      at = end + 1;
    }
  }
  // Stepping past the last count leaves `at` one beyond the end of the line, or exactly at the end
  // after one trailing space. Further text is refused.
  return at >= line.size();
}

// A recorded game's frames from memory, in the window's own pixels.
class OutsideFrames : public TableFeed {
 public:
  // Keeps a reference, not a copy, so the recorded game must outlive the feed.
  explicit OutsideFrames(const OutsideCase& game) : game_(game) {}
  int32_t FrameCount() const override { return static_cast<int32_t>(game_.Frames.size()); }
  int64_t FrameStartMs(int32_t index) const override {
    return game_.FrameMs.at(static_cast<size_t>(index));
  }
  // The requested size is ignored: frames go out as recorded, and NativeSize tells the caller what
  // size that is.
  Bitmap FramePicture(int32_t index, int32_t, int32_t) override {
    return game_.Frames.at(static_cast<size_t>(index));
  }
  std::pair<int32_t, int32_t> NativeSize() const override { return {game_.Width, game_.Height}; }

 private:
  const OutsideCase& game_;
};

RunnerOptions OptionsAt(ScaleRatio scale) {
  RunnerOptions options;
  options.TableScale = scale;
  options.ScreenWidth = kStretchedTableScreenWidth;
  options.ScreenHeight = kStretchedTableScreenHeight;
  return options;
}

// Sets only the reason. Ending and MisreadCards keep their defaults, which is how callers report a
// cell that gave no board to judge.
CellResult Unexplained(std::string why) {
  CellResult result;
  result.Why = std::move(why);
  return result;
}

// Judges the final board alone against the one stored with the recording, with no rules to excuse
// a difference: the cell is equal, or it carries a reason.
CellResult RunOutsideCell(const MatrixCell& cell, const OutsideCase& game,
                          const CardPictures& pictures) {
  const ScaleRatio scale = ScaleFromPercent(cell.Percent);
  auto feed = std::make_unique<DisplayedFeed>(std::make_unique<OutsideFrames>(game), game.Width,
                                              game.Height, scale, cell.Display);
  // Moving the unique_ptr leaves the feed object where it is, so this reference still reaches its
  // Failure text after the runner takes over. It must not be used once the runner is gone.
  const DisplayedFeed& shown = *feed;
  TableRunner runner(std::move(feed), OptionsAt(scale));
  Tracker tracker(runner.Platform(), pictures);
  for (int32_t i = 0; i < runner.FrameCount() && shown.Failure().empty(); ++i)
    runner.RunUntil(tracker, runner.FrameEndMs(i, kReplayLastFrameMs));
  // Checked before the board is read: the loop stops early on a failure, so the board would
  // reflect just part of the game.
  if (!shown.Failure().empty())
    return Unexplained(shown.Failure());
  const BoardReadout board = ReadBoard(tracker.Board());
  CellResult result;
  result.MisreadCards = MisreadCards(board, game.Expected);
  if (board == game.Expected) {
    result.Ending = CellResult::End::kEqual;
  } else {
    result.Why =
        "board " + BoardReadoutText(board) + " but expected " + BoardReadoutText(game.Expected);
  }
  return result;
}

CellResult RunLookCell(const MatrixCell& cell, const CardPictures& pictures) {
  std::string error;
  const std::optional<DrawnLook> drawn = LookFromSeed(cell.Look, error);
  if (!drawn)
    return Unexplained(error);
  std::vector<DealScript> deals = RandomDeals(cell.Seed, 1);
  // The deal must be roughened before it is joined into the timeline. Both steps draw on
  // cell.Seed, so cells with the same seed play the same deal under different displays.
  RoughenDeal(deals[0], cell.Seed * 1000);
  const Timeline timeline = JoinDeals(deals);
  // The judge gets the same size and look as the drawn table, because the number of card edges a
  // play shows, and so which plays count as new, depends on both.
  GroundTruth truth(MakeTableGeometry(cell.Width, cell.Height), drawn->Look);
  std::vector<BoardReadout> rulesBoards;
  for (const TimedTable& step : timeline) {
    truth.See(step.Table);
    rulesBoards.push_back(truth.Board());
  }
  const ScaleRatio scale = ScaleFromPercent(cell.Percent);
  auto feed =
      std::make_unique<DisplayedFeed>(std::make_unique<ScriptedTable>(timeline, drawn->Look),
                                      cell.Width, cell.Height, scale, cell.Display);
  const DisplayedFeed& shown = *feed;
  TableRunner runner(std::move(feed), OptionsAt(scale));
  Tracker tracker(runner.Platform(), pictures);
  const StepCheck check = RunAndCompare(runner, tracker, tracker.Board(), rulesBoards);
  if (!shown.Failure().empty())
    return Unexplained(shown.Failure());
  // A negative index means no step has a board, and Boards must not be indexed with it.
  const int32_t last = check.LastReached(0, timeline.size() - 1);
  if (last < 0)
    return Unexplained("no step of the deal was reached");
  const BoardReadout& board = *check.Boards[static_cast<size_t>(last)];
  CellResult result;
  // Cards are held against the rules' board, not the table's, so a cell explained by the rules has
  // 0 misread cards.
  result.MisreadCards = MisreadCards(board, truth.Board());
  // The rules' board is tested first. If the rules leave one card uncounted, a board that leaves
  // it out too is explained, while a board that does count it lands here although it matches the
  // table.
  if (board != truth.Board()) {
    result.Why =
        "board " + BoardReadoutText(board) + " but rules " + BoardReadoutText(truth.Board());
  } else if (truth.Board() == truth.TableTruth()) {
    result.Ending = CellResult::End::kEqual;
  } else if (truth.Notes().empty()) {
    // The rules' board and the table differ, yet the judge noted no cause, so the cell must not
    // pass as explained.
    result.Why = "differs from the table with no rule to say why";
  } else {
    result.Ending = CellResult::End::kExplained;
  }
  return result;
}

}  // namespace

// Fills Name, size, expected board and frames from a folder. On false, `error` holds the reason
// and `game` may be partly overwritten.
bool LoadOutsideCase(const std::string& folder, OutsideCase& game, std::string& error) {
  std::vector<FrameFile> frames;
  if (!ListFrameFolder(folder, frames, game.Width, game.Height, error))
    return false;
  const std::string expectedPath = folder + "/expected.txt";
  std::ifstream expected(expectedPath);
  std::string line;
  if (!std::getline(expected, line) || !ParseFinalLine(line, game.Expected))
    return error = expectedPath + " does not hold a replay's last line", false;
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string becomes
  // the name.
  game.Name = folder.substr(folder.find_last_of('/') + 1);
  game.FrameMs.clear();
  game.Frames.clear();
  for (const FrameFile& frame : frames) {
    Bitmap picture;
    if (!ReadPngFile(frame.Path, picture))
      return error = "cannot read " + frame.Path, false;
    // Times and pictures are pushed together because OutsideFrames looks both up by the same
    // index.
    game.FrameMs.push_back(frame.AtMs);
    game.Frames.push_back(std::move(picture));
  }
  return true;
}

std::string CellText(const MatrixCell& cell) {
  const std::string source =
      cell.Outside != nullptr
          ? cell.Outside->Name
          : "look " + std::to_string(cell.Look) + " " + std::to_string(cell.Width) + "x" +
                std::to_string(cell.Height) + " seed " + std::to_string(cell.Seed);
  return source + ", " + DisplayText(cell.Display) + ", " + std::to_string(cell.Percent) + " %";
}

// Counts cards the board has too many of, per kind. A 7 read as an 8 adds nothing for the 7 and
// one for the 8; a play that was simply missed adds nothing.
int32_t MisreadCards(const BoardReadout& board, const BoardReadout& expected) {
  int32_t misread = 0;
  for (size_t k = 0; k < board.Unseen.size(); ++k) {
    const int32_t played = std::max(0, board.Left[k] - expected.Left[k]) +
                           std::max(0, board.Right[k] - expected.Right[k]);
    const int32_t takenOff = std::max(0, expected.Unseen[k] - board.Unseen[k]);
    // This comes to the larger of the two numbers. A card wrongly given to the left opponent is
    // both played and off the unseen column (played 1, takenOff 1) and counts once, not twice.
    misread += played + std::max(0, takenOff - played);
  }
  return misread;
}

CellResult RunMatrixCell(const MatrixCell& cell, const CardPictures& pictures) {
  return cell.Outside != nullptr ? RunOutsideCell(cell, *cell.Outside, pictures)
                                 : RunLookCell(cell, pictures);
}

// Gives 4 looks x 4 sizes = 16 deals. Each is shown at 6 scales x 2 mappings x 4 origins = 48
// displays per scaler, so a further scaler adds 768 cells.
MatrixPlan FullMatrixPlan() {
  MatrixPlan plan;
  plan.Looks = {4, 8, 11, 12};
  plan.Sizes = {{801, 701}, {803, 703}, {777, 666}, {800, 700}};
  plan.Percents = {110, 125, 150, 175, 200, 250};
  plan.Scalers = {ScreenScaler::kNearest, ScreenScaler::kBilinear, ScreenScaler::kBilinearCorners,
                  ScreenScaler::kBox};
  for (const ScreenScaler scaler : LibraryScreenScalers())
    plan.Scalers.push_back(scaler);
  plan.Mappings = {MappingKind::kNominal, MappingKind::kFill};
  plan.Origins = {{0.0, 0.0}, {0.25, 0.5}, {0.5, 0.75}, {0.75, 0.25}};
  return plan;
}

std::vector<MatrixCell> MatrixCells(const MatrixPlan& plan) {
  std::vector<MatrixCell> cells;
  // Takes the cell by value, so the source fields stay as the caller set them while percent and
  // display are overwritten for each copy pushed.
  const auto everyDisplay = [&](MatrixCell cell) {
    for (const int32_t percent : plan.Percents) {
      for (const ScreenScaler scaler : plan.Scalers) {
        for (const MappingKind mapping : plan.Mappings) {
          for (const auto& [x, y] : plan.Origins) {
            cell.Percent = percent;
            cell.Display = ScreenDisplay{scaler, DisplayPlacement{mapping, x, y}};
            cells.push_back(cell);
          }
        }
      }
    }
  };
  // The seed moves on once per look and size, not per display, so differences between displays of
  // one deal come from the display. Adding a size shifts the seeds of later looks.
  uint64_t seed = plan.FirstSeed;
  for (const uint32_t look : plan.Looks) {
    for (const auto& [width, height] : plan.Sizes) {
      MatrixCell cell;
      cell.Look = look;
      cell.Width = width;
      cell.Height = height;
      cell.Seed = seed++;
      everyDisplay(cell);
    }
  }
  for (const OutsideCase* game : plan.Outside) {
    MatrixCell cell;
    cell.Outside = game;
    cell.Width = game->Width;
    cell.Height = game->Height;
    everyDisplay(cell);
  }
  return cells;
}

std::vector<CellResult> RunMatrix(const std::vector<MatrixCell>& cells, int32_t jobs,
                                  int32_t progressEveryMs,
                                  const std::function<void(const MatrixProgress&)>& onProgress) {
  const CardPictures pictures = MakeCardPictures();  // read-only, shared by every worker
  // Sized up front so that workers write to separate elements without a lock and results stay in
  // cell order, whichever finishes first.
  std::vector<CellResult> results(cells.size());
  std::atomic<int32_t> done{0};
  std::atomic<int32_t> unexplained{0};
  RunInParallel(
      cells.size(), jobs, progressEveryMs,
      [&](size_t i) {
        results[i] = RunMatrixCell(cells[i], pictures);
        ++done;
        if (results[i].Ending == CellResult::End::kUnexplained)
          ++unexplained;
      },
      [&] {
        // The callback may be empty. The two counters are loaded one after the other while workers
        // go on, so a progress report can be slightly out of step.
        if (onProgress)
          onProgress(
              MatrixProgress{done.load(), static_cast<int32_t>(cells.size()), unexplained.load()});
      });
  return results;
}

std::string MatrixTable(const std::vector<MatrixCell>& cells,
                        const std::vector<CellResult>& results) {
  // Deals counts cells: one deal shown under 48 displays adds 48.
  struct Figures {
    int32_t Deals = 0;
    int32_t Read = 0;  // equal or explained
    int32_t Equal = 0;
    int32_t Explained = 0;
    int32_t Unexplained = 0;
    int32_t Misread = 0;
    void Add(const CellResult& r) {
      ++Deals;
      Equal += r.Ending == CellResult::End::kEqual ? 1 : 0;
      Explained += r.Ending == CellResult::End::kExplained ? 1 : 0;
      Unexplained += r.Ending == CellResult::End::kUnexplained ? 1 : 0;
      Read = Equal + Explained;
      Misread += r.MisreadCards;
    }
  };
  // Rows in the order the cells first name them; columns by scale.
  std::vector<std::pair<ScreenScaler, MappingKind>> rows;
  std::set<int32_t> percents;
  std::map<std::pair<size_t, int32_t>, Figures> byCell;
  std::map<size_t, Figures> byRow;
  std::map<std::string, Figures> bySource;
  Figures all;
  for (size_t i = 0; i < cells.size() && i < results.size(); ++i) {
    const std::pair row{cells[i].Display.Scaler, cells[i].Display.Placement.Mapping};
    // Rows are only appended, so an index used as a key in byCell and byRow keeps its meaning. The
    // linear search is what preserves first-seen order.
    auto at = std::find(rows.begin(), rows.end(), row);
    if (at == rows.end())
      at = rows.insert(rows.end(), row);
    const auto r = static_cast<size_t>(at - rows.begin());
    percents.insert(cells[i].Percent);
    byCell[{r, cells[i].Percent}].Add(results[i]);
    byRow[r].Add(results[i]);
    // The map sorts by text, so "look 11" is listed before "look 4", and recorded games of the
    // same name share one line.
    bySource[cells[i].Outside != nullptr ? cells[i].Outside->Name
                                         : "look " + std::to_string(cells[i].Look)]
        .Add(results[i]);
    all.Add(results[i]);
  }
  char text[160];
  std::string table = "read = deals whose board equals the table or is explained by the rules\n";
  std::snprintf(text, sizeof text, "%-26s", "scaler, mapping");
  table += text;
  for (const int32_t percent : percents) {
    std::snprintf(text, sizeof text, " %9d%%", percent);
    table += text;
  }
  table += "   unexplained  misread cards\n";
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string name = std::string(ScreenScalerName(rows[r].first)) + ", " +
                             std::string(MappingKindName(rows[r].second));
    std::snprintf(text, sizeof text, "%-26s", name.c_str());
    table += text;
    for (const int32_t percent : percents) {
      // A scaler and mapping without cells at this scale gets an empty entry here and prints as
      // 0/0.
      const Figures& f = byCell[{r, percent}];
      std::snprintf(text, sizeof text, " %10s",
                    (std::to_string(f.Read) + "/" + std::to_string(f.Deals)).c_str());
      table += text;
    }
    std::snprintf(text, sizeof text, "   %11d  %13d\n", byRow[r].Unexplained, byRow[r].Misread);
    table += text;
  }
  for (const auto& [source, f] : bySource) {
    std::snprintf(text, sizeof text,
                  "%-26s %d deals: %d equal, %d explained, %d unexplained, %d misread cards\n",
                  source.c_str(), f.Deals, f.Equal, f.Explained, f.Unexplained, f.Misread);
    table += text;
  }
  std::snprintf(text, sizeof text,
                "all: %d deals: %d equal, %d explained, %d unexplained, %d misread cards\n",
                all.Deals, all.Equal, all.Explained, all.Unexplained, all.Misread);
  table += text;
  return table;
}

}  // namespace tallovik
