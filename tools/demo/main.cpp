// tallovik-demo: plays a game on a simulated desktop through the real tracker, shows the board in
// the terminal after each change, writes the final board picture to a PNG file, and says whether
// the board came out as the simulator's ground truth.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardReadout.h"
#include "recognition/CardPictures.h"
#include "simulation/BoardText.h"
#include "simulation/BoardWatch.h"
#include "simulation/BuiltInDeal.h"
#include "simulation/CommandLine.h"
#include "simulation/GroundTruth.h"
#include "simulation/RandomGame.h"
#include "simulation/StepCheck.h"
#include "simulation/TableGeometry.h"
#include "simulation/TableRunner.h"
#include "simulation/png/BoardPng.h"
#include "tracking/Tracker.h"

namespace {

using namespace tallovik;

constexpr const char* kShortUsage =
    "usage: tallovik-demo [--builtin | --seed N [--deals N]] [--size WxH] [--board-png FILE]";
// What --help adds below the usage line.
constexpr const char* kHelp =
    "Plays a game of Dou Di Zhu on a simulated desktop, reads it through Tallovik's tracking,\n"
    "shows the board after each change, writes the final board picture and checks the board\n"
    "against the simulator's ground truth.\n"
    "  --builtin         the built-in deal (the default)\n"
    "  --seed N          a random game from seed N (0 .. 2^64-1) instead\n"
    "  --deals N         deals in the random game, 1 .. 100 (default 1)\n"
    "  --size WxH        the table window's size, 701..899 x 601..799 (default 800x700)\n"
    "  --board-png FILE  where the final board picture goes (default tallovik-board.png)\n"
    "  --help            this text\n"
    "Exit status: 0 when the board equals the ground truth, 1 when it does not or the picture\n"
    "cannot be written, 2 for bad arguments.\n";

constexpr const char* kDefaultBoardPng = "tallovik-board.png";
constexpr int32_t kMaxDeals = 100;

struct Options {
  bool Help = false;
  bool Random = false;
  uint64_t Seed = 0;
  int32_t Deals = 1;
  bool DealsGiven = false;
  int32_t Width = kDefaultTableWidth;
  int32_t Height = kDefaultTableHeight;
  std::string BoardPng = kDefaultBoardPng;
};

bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
  ArgumentReader arguments(argc, argv);
  std::string_view arg;
  while (arguments.Next(arg)) {
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--builtin") {
      options.Random = false;
    } else if (arg == "--seed") {
      if (!arguments.Seed(options.Seed))
        return error = std::string("--seed needs ") + kSeedRange, false;
      options.Random = true;
    } else if (arg == "--deals") {
      if (!arguments.Number(options.Deals, 1, kMaxDeals))
        return error = "--deals needs a number from 1 to " + std::to_string(kMaxDeals), false;
      options.DealsGiven = true;
    } else if (arg == "--size") {
      if (!arguments.TableSize(options.Width, options.Height))
        return error = "--size needs WxH with W 701..899 and H 601..799, e.g. 800x700", false;
    } else if (arg == "--board-png") {
      if (!arguments.Text(options.BoardPng) || options.BoardPng.empty())
        return error = "--board-png needs a file name", false;
    } else {
      return error = "unknown argument '" + std::string(arg) + "'", false;
    }
  }
  if (options.DealsGiven && !options.Random)
    return error = "--deals goes with --seed (the built-in game is one deal)", false;
  return true;
}

std::string Seconds(int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%03lld s", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  return text;
}

std::string GameName(const Options& options) {
  if (!options.Random)
    return "the built-in deal";
  return "a random game from seed " + std::to_string(options.Seed) + " (" +
         std::to_string(options.Deals) + (options.Deals == 1 ? " deal)" : " deals)");
}

void ShowChange(const BoardChange& change) {
  std::printf("\nat %s: %s\n%s", Seconds(change.AtMs).c_str(),
              DescribeBoardChange(change.Before, change.After).c_str(),
              BoardTable(change.After, change.Before).c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    std::fprintf(stderr, "tallovik-demo: %s\n%s\n(--help says more)\n", error.c_str(), kShortUsage);
    return 2;
  }
  if (options.Help) {
    std::printf("%s\n%s", kShortUsage, kHelp);
    return 0;
  }

  const Timeline timeline =
      options.Random ? JoinDeals(RandomDeals(options.Seed, options.Deals)) : BuiltInDeal().Steps;
  const std::vector<BoardReadout> truth = ExpectedBoards(timeline);
  RunnerOptions runnerOptions;
  runnerOptions.TableWidth = options.Width;
  runnerOptions.TableHeight = options.Height;
  TableRunner runner(std::make_unique<ScriptedTable>(timeline), runnerOptions);
  const CardPictures pictures = MakeCardPictures();
  Tracker tracker(runner.Platform(), pictures);
  BoardWatch watch(tracker, tracker.Board(), runner.Clock(), ShowChange);

  std::printf("Tallovik demo: %s, %zu table steps over %s of virtual time,\n",
              GameName(options).c_str(), timeline.size(),
              Seconds(timeline.empty() ? 0 : timeline.back().AtMs).c_str());
  std::printf(
      "read by the real tracking on a simulated %d x %d desktop with the table window at %d x "
      "%d.\n",
      runnerOptions.ScreenWidth, runnerOptions.ScreenHeight, options.Width, options.Height);
  std::printf("The board starts with every card unseen.\n");

  // The board is held against the truth at the end of every step the run stops in.
  const StepCheck check = RunAndCompare(runner, watch, tracker.Board(), truth);

  const BoardReadout board = ReadBoard(tracker.Board());
  std::printf("\nEnd of the game at %s: %d board changes.\n", Seconds(runner.NowMs()).c_str(),
              watch.ChangeCount());
  int status = 0;
  if (WriteBoardPng(tracker.Board(), options.BoardPng, error)) {
    std::printf("Board picture written to %s\n", options.BoardPng.c_str());
  } else {
    std::fprintf(stderr, "tallovik-demo: %s\n", error.c_str());
    status = 1;
  }

  const BoardReadout& finalTruth = truth.empty() ? FullBoard() : truth.back();
  if (board == finalTruth && check.AllEqual()) {
    std::printf(
        "The board equals the simulator's ground truth, at the end and after each of "
        "the %d table steps checked.\n",
        check.Compared);
    return status;
  }
  if (board == finalTruth) {
    std::printf("The final board equals the simulator's ground truth, ");
  } else {
    std::printf(
        "The final board differs from the simulator's ground truth:\n  board %s\n  truth %s\n",
        BoardReadoutText(board).c_str(), BoardReadoutText(finalTruth).c_str());
  }
  if (!check.AllEqual()) {
    std::printf("%s%d of the %d table steps checked differed; the first: ",
                board == finalTruth ? "but " : "and ", check.Differing, check.Compared);
    std::printf("%s\n", FirstDifferenceText(check, timeline, truth).c_str());
  }
  return 1;
}
