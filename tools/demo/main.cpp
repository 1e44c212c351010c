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
#include "display/DisplayScaler.h"
#include "display/ScaleRatio.h"
#include "png/BoardPng.h"
#include "png/PngFile.h"
#include "recognition/CardPictures.h"
#include "recording/FolderOutput.h"
#include "recording/RecordedTicks.h"
#include "recording/Recorder.h"
#include "simulation/displays/DisplayStretcher.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/RandomGame.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/runner/BoardWatch.h"
#include "simulation/runner/StepCheck.h"
#include "simulation/runner/TableRunner.h"
#include "tools/common/BoardText.h"
#include "tools/common/CommandLine.h"
#include "tools/common/GameSheet.h"
#include "tools/common/displays/DisplayOptions.h"
#include "tracking/Tracker.h"

namespace {

using namespace tallovik;

// Turns the arguments into one Options value, builds a timeline of table steps from it, and plays
// that timeline on a simulated desktop while a tracker reads the table. The same timeline feeds
// both the table being played and the expected boards, so what was read can be compared with what
// was dealt. Each board change is printed as it happens and, with --sheet, added to a picture of
// the game. A recorder can stand between the tracker and the desktop, so it has to exist before
// the tracker is built. Recording, pictures and verdict are reported after the run, and a failure
// in one of them makes the exit status 1.
constexpr const char* kShortUsage =
    "usage: tallovik-demo [--builtin | --seed N [--deals N]] [--size WxH] [--board-png FILE]\n"
    "                     [--scale PERCENT [--scaler NAME] [--mapping M] [--origin X,Y]]\n"
    "                     [--record FOLDER] [--sheet FILE]";
// What --help adds below the usage line.
constexpr const char* kHelpTop =
    "Plays a game of Dou Di Zhu on a simulated desktop, reads it through Tallovik's tracking,\n"
    "shows the board after each change, writes the final board picture and checks the board\n"
    "against the simulator's ground truth.\n"
    "  --builtin         the built-in deal (the default)\n"
    "  --seed N          a random game from seed N (0 .. 2^64-1) instead\n"
    "  --deals N         deals in the random game, 1 .. 100 (default 1)\n"
    "  --size WxH        the table window's size, 701..899 x 601..799 (default 800x700)\n";
// The display options (--scale, --scaler, --mapping, --origin; a stretched table stands on a 4K
// screen) come between the two parts.
constexpr const char* kHelpRest =
    "  --board-png FILE  where the final board picture goes (default tallovik-board.png)\n"
    "  --record FOLDER   also record what the tracking asks of the desktop, as Tallovik.exe\n"
    "                    --record does, into FOLDER (new or empty); tallovik-replay replays it\n"
    "  --sheet FILE      also write the whole game as one picture to FILE (PNG): for every\n"
    "                    board change the time, the table then and the board after it\n"
    "  --help            this text\n"
    "Exit status: 0 when the board equals the ground truth, 1 when it does not or the picture\n"
    "cannot be written, 2 for bad arguments.\n";

constexpr const char* kDefaultBoardPng = "tallovik-board.png";
// Bounds --deals and appears in its error message. The help text spells out the 100 by hand, so
// the two must change together.
constexpr int32_t kMaxDeals = 100;

// The defaults describe a run without arguments. Seed and Deals matter only while Random is true.
// An empty Record or Sheet means that output was not asked for, which is why the parser refuses
// empty names for them.
struct Options {
  bool Help = false;
  bool Random = false;
  uint64_t Seed = 0;
  int32_t Deals = 1;
  // Kept apart from Deals because an explicit "--deals 1" looks the same as the default value.
  bool DealsGiven = false;
  int32_t Width = kDefaultTableWidth;
  int32_t Height = kDefaultTableHeight;
  std::string BoardPng = kDefaultBoardPng;
  std::string Record;
  std::string Sheet;
  DisplayChoice Display;
};

// Reads the arguments in one pass, each option taking its own value from the reader. Returns false
// with `error` filled at the first bad one. A repeated option overwrites the earlier value.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
  ArgumentReader arguments(argc, argv);
  std::string_view arg;
  while (arguments.Next(arg)) {
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--builtin") {
      // The last of --builtin and --seed wins: "--seed 5 --builtin" plays the built-in deal, and
      // the stored seed is then ignored.
      options.Random = false;
    } else if (arg == "--seed") {
      if (!arguments.Seed(options.Seed))
        return error = std::string("--seed needs ") + kSeedRange, false;
      options.Random = true;
    } else if (arg == "--deals") {
      if (!arguments.Number(options.Deals, 1, kMaxDeals))
        return error = "--deals needs a number from 1 to " + std::to_string(kMaxDeals), false;
      options.DealsGiven = true;
    } else if (const DisplayOptionRead read =
                   ReadDisplayOption(arg, arguments, false, options.Display, error);
               read != DisplayOptionRead::kNotDisplayOption) {
      // ReadDisplayOption has already put the reason into `error`. A value read well needs nothing
      // more here, so the loop goes on to the next argument.
      if (read == DisplayOptionRead::kBad)
        return false;
    } else if (arg == "--size") {
      if (!arguments.TableSize(options.Width, options.Height))
        return error = "--size needs WxH with W 701..899 and H 601..799, e.g. 800x700", false;
    } else if (arg == "--board-png") {
      if (!arguments.Text(options.BoardPng) || options.BoardPng.empty())
        return error = "--board-png needs a file name", false;
    } else if (arg == "--sheet") {
      if (!arguments.Text(options.Sheet) || options.Sheet.empty())
        return error = "--sheet needs a file name", false;
    } else if (arg == "--record") {
      if (!arguments.Text(options.Record) || options.Record.empty())
        return error = "--record needs a folder", false;
    } else {
      return error = "unknown argument '" + std::string(arg) + "'", false;
    }
  }
  // Checked after the loop so that the order of the options does not matter: "--deals 3 --seed 5"
  // is accepted, while "--deals 3" alone is refused.
  if (options.DealsGiven && !options.Random)
    return error = "--deals goes with --seed (the built-in game is one deal)", false;
  return true;
}

// Milliseconds as seconds with three decimals, for times of zero or more: 65007 gives 65 and 7,
// and the padding makes that "65.007 s".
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

// The two helpers take the boards in opposite order: the description wants before then after, the
// table after then before.
void ShowChange(const BoardChange& change) {
  std::printf("\nat %s: %s\n%s", Seconds(change.AtMs).c_str(),
              DescribeBoardChange(change.Before, change.After).c_str(),
              BoardTable(change.After, change.Before).c_str());
  // Pushes the board out at once, even when the output is a pipe and would otherwise be held back
  // in a buffer.
  std::fflush(stdout);
}

Timeline GameTimeline(const Options& options) {
  return options.Random ? JoinDeals(RandomDeals(options.Seed, options.Deals)) : BuiltInDeal().Steps;
}

RunnerOptions DemoRunnerOptions(const Options& options) {
  // The simulator's own filter from the window's corner as the desktop has always drawn it, any
  // other display through its stretcher.
  const ScreenDisplay& display = options.Display.Display;
  // Empty when the scaler is not one of the simulator's own filters. The kBilinear used in its
  // place below goes only into options that also get a stretcher, since an empty value sets one.
  const std::optional<DisplayScaler> own = OwnScaler(display.Scaler);
  RunnerOptions runnerOptions =
      OptionsAtScale(options.Display.Scale, own.value_or(DisplayScaler::kBilinear));
  // One of the simulator's own filters still needs the stretcher when its placement is anything
  // but nominal from the corner.
  if (!own || !IsCornerNominal(display.Placement))
    runnerOptions.Stretcher = std::make_shared<DisplayStretcher>(display);
  runnerOptions.TableWidth = options.Width;
  runnerOptions.TableHeight = options.Height;
  return runnerOptions;
}

// With --record: the folder and the recorder that stands between the tracker and the desktop.
struct DemoRecording {
  // Declared before the recorder that is built on it: members are destroyed in reverse order, so
  // the recorder goes first and the folder outlives it.
  std::unique_ptr<FolderOutput> Folder;
  std::unique_ptr<Recorder> Calls;  // every call of the tracker passed through and logged
};

// False, having said why, when the folder cannot take a recording.
bool StartRecording(const Options& options, TableRunner& runner, DemoRecording& recording) {
  // Both pointers stay null without --record, and main takes a null recorder to mean that nothing
  // is recorded.
  if (options.Record.empty())
    return true;
  std::string error;
  recording.Folder = FolderOutput::Open(options.Record, error);
  if (!recording.Folder) {
    std::fprintf(stderr, "tallovik-demo: cannot record into %s: %s\n", options.Record.c_str(),
                 error.c_str());
    return false;
  }
  // Built on the runner's platform and clock, so the runner has to be created before the recording
  // and outlive it, as the order of declarations in main ensures.
  recording.Calls =
      std::make_unique<Recorder>(runner.Platform(), runner.Clock(), *recording.Folder);
  return true;
}

void PrintIntro(const Options& options, const Timeline& timeline,
                const RunnerOptions& runnerOptions) {
  // An empty timeline has no last step to take the time from, so its length is given as 0.
  std::printf("Tallovik demo: %s, %zu table steps over %s of virtual time,\n",
              GameName(options).c_str(), timeline.size(),
              Seconds(timeline.empty() ? 0 : timeline.back().AtMs).c_str());
  std::printf(
      "read by the real tracking on a simulated %d x %d desktop with the table window at %d x "
      "%d.\n",
      runnerOptions.ScreenWidth, runnerOptions.ScreenHeight, options.Width, options.Height);
  std::printf("The board starts with every card unseen.\n");
}

// Says how the recording went; false when it stopped early.
bool ReportRecording(const Options& options, const Recorder& recorder) {
  // A recorder still recording once the game is over has not stopped early, so this is the success
  // case.
  if (recorder.IsRecording()) {
    std::printf("Recorded %d pictures into %s\n", recorder.PicturesWritten(),
                options.Record.c_str());
    return true;
  }
  std::fprintf(
      stderr, "tallovik-demo: the recording into %s stopped early (%s)\n", options.Record.c_str(),
      recorder.State() == RecordingState::SizeCapReached ? "size limit reached" : "a write failed");
  return false;
}

// The game sheet (with --sheet) and the board picture; false when one cannot be written.
bool WritePictures(const Options& options, const GameSheet& sheet, const CountBoard& board) {
  // Remembers a failure instead of returning at once, so the board picture is still attempted when
  // the sheet could not be written.
  bool written = true;
  if (!options.Sheet.empty()) {
    if (WritePngFile(options.Sheet, sheet.Draw())) {
      std::printf("Game sheet written to %s\n", options.Sheet.c_str());
    } else {
      std::fprintf(stderr, "tallovik-demo: cannot write %s\n", options.Sheet.c_str());
      written = false;
    }
  }
  std::string error;
  if (WriteBoardPng(board, options.BoardPng, error)) {
    std::printf("Board picture written to %s\n", options.BoardPng.c_str());
  } else {
    std::fprintf(stderr, "tallovik-demo: %s\n", error.c_str());
    written = false;
  }
  return written;
}

// Says whether the board equals the ground truth, at the end and after every step checked.
bool JudgeBoard(const BoardReadout& board, const std::vector<BoardReadout>& truth,
                const StepCheck& check, const Timeline& timeline) {
  // Without any table step there is no last truth to read, and the full board, every card unseen,
  // is what the tracker must show.
  const BoardReadout& finalTruth = truth.empty() ? FullBoard() : truth.back();
  // Both tests are needed: a board can be wrong in the middle of the game and still end right.
  if (board == finalTruth && check.AllEqual()) {
    std::printf(
        "The board equals the simulator's ground truth, at the end and after each of "
        "the %d table steps checked.\n",
        check.Compared);
    return true;
  }
  // This line is left open on purpose. A right final board gets this far only when some step
  // differed, so the next block is sure to run and finish the sentence with "but ...".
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
  return false;
}

}  // namespace

// Objects are declared in the order they depend on each other: runner, recording, tracker, tick
// wrapper, watch. Destruction runs the other way, so moving a declaration can leave a later object
// holding something already gone.
int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    std::fprintf(stderr, "tallovik-demo: %s\n%s\n(--help says more)\n", error.c_str(), kShortUsage);
    return 2;
  }
  if (options.Help) {
    std::printf("%s\n%s%s%s", kShortUsage, kHelpTop, DisplayOptionsHelp(false).c_str(), kHelpRest);
    return 0;
  }

  // Done before anything is played, and answered with status 1 because the arguments themselves
  // were well formed.
  if (!DisplayWorksHere(options.Display.Display, error)) {
    std::fprintf(stderr, "tallovik-demo: %s\n", error.c_str());
    return 1;
  }
  const Timeline timeline = GameTimeline(options);
  const std::vector<BoardReadout> truth = ExpectedBoards(timeline);
  const RunnerOptions runnerOptions = DemoRunnerOptions(options);
  TableRunner runner(std::make_unique<ScriptedTable>(timeline), runnerOptions);
  const CardPictures pictures = MakeCardPictures();
  DemoRecording recording;
  if (!StartRecording(options, runner, recording))
    return 1;
  Recorder* recorder = recording.Calls.get();
  // With a recorder the tracker talks to the recorder's platform, which logs its calls and passes
  // them on; otherwise it talks to the runner's directly.
  Tracker tracker(recorder ? recorder->Platform() : runner.Platform(), pictures);
  std::unique_ptr<RecordedTicks> recordedTicks;
  if (recorder)
    recordedTicks = std::make_unique<RecordedTicks>(tracker, *recorder);
  // The watch drives the wrapper when recording and the bare tracker otherwise. The cast gives
  // both branches one common type, without which the conditional would not compile.
  TickHandlers& ticks = recordedTicks ? static_cast<TickHandlers&>(*recordedTicks) : tracker;
  GameSheet sheet;
  BoardWatch watch(ticks, tracker.Board(), runner.Clock(), [&](const BoardChange& change) {
    ShowChange(change);
    if (!options.Sheet.empty()) {
      // The table window as the screen shows it now: the frame the tracker last read.
      Bitmap moment;
      // Captured inside the callback because the desktop moves on as the run continues; taken
      // later, the picture would not match this change. Skipped without --sheet, as nothing would
      // use it.
      runner.Desktop().CaptureScreenRect(runner.TableRect(), moment);
      sheet.Add(change.AtMs, moment, tracker.Board());
    }
  });
  PrintIntro(options, timeline, runnerOptions);

  // The board is held against the truth at the end of every step the run stops in.
  const StepCheck check = RunAndCompare(runner, watch, tracker.Board(), truth);

  std::printf("\nEnd of the game at %s: %d board changes.\n", Seconds(runner.NowMs()).c_str(),
              watch.ChangeCount());
  bool outputsWritten = recorder == nullptr || ReportRecording(options, *recorder);
  // WritePictures stands left of && so that it runs even when the recording has already failed.
  outputsWritten = WritePictures(options, sheet, tracker.Board()) && outputsWritten;
  // Judged last, so the pictures are written even for a wrong board, which is when they help most.
  if (!JudgeBoard(ReadBoard(tracker.Board()), truth, check, timeline))
    return 1;
  return outputsWritten ? 0 : 1;
}
