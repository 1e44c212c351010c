// tallovik-replay FOLDER [--board-png FILE]: runs the real tracking over a recording made by
// Tallovik.exe --record, or over a folder of "<ms>.png" pictures of the table window, and prints
// one line per board change, then "final unseen=... left=... right=..." as the last line.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "display/ScaleRatio.h"
#include "png/BoardPng.h"
#include "png/PngFile.h"
#include "recognition/CardPictures.h"
#include "simulation/replay/RecordingReplay.h"
#include "simulation/replay/Replay.h"
#include "tools/common/CommandLine.h"
#include "tools/common/GameSheet.h"

namespace {

using namespace tallovik;

// Kept short because it is printed after each command line error as well as at the top of --help,
// where the two longer texts follow it.
constexpr const char* kShortUsage =
    "usage: tallovik-replay [--scale PERCENT] [--place X Y] FOLDER [--board-png FILE] "
    "[--sheet FILE]";
// What --help adds below the usage line, with --scale between its two parts.
constexpr const char* kHelpTop =
    "Reads a recorded game table through Tallovik's tracking. FOLDER is either a recording made\n"
    "by 'Tallovik.exe --record FOLDER' (its log recording.txt and the captured pictures; every\n"
    "tick is replayed with the recorded answers, and a request the recording does not hold stops\n"
    "the replay), or holds PNG pictures of the table window, all of one size (701..899 x\n"
    "601..799), each named by the time in milliseconds from which it shows (0.png, 1500.png,\n"
    "...). Prints one line per board change (the time and\n"
    "the board's counts per kind: A, 2 .. 10, J, Q, K, small joker, big joker), then\n"
    "'final unseen=... left=... right=...'. With --scale the frames show the table stretched.\n";
constexpr const char* kHelpRest =
    "  --place X Y       the table window's top-left corner on the screen, for a table away\n"
    "                    from the screen's centre; left of 0, on a second monitor left of the\n"
    "                    primary one (default: centred)\n"
    "  --board-png FILE  also write the final board picture to FILE\n"
    "  --sheet FILE      also write the whole game as one picture to FILE (PNG): for every\n"
    "                    board change the time, what was read and the board after it\n"
    "  --help            this text\n";

// What one command line asks for. An empty BoardPng or Sheet means that picture was not asked for,
// and main goes by that alone when it decides what to write.
struct Options {
  bool Help = false;
  std::string Folder;
  std::string BoardPng;
  std::string Sheet;
  ScaleRatio Scale;
  // Unset unless --place was given, so main can tell a chosen place from the centred default and
  // refuse it for a recording.
  std::optional<WindowPlace> Place;
};

// A screen coordinate: digits, a minus sign first left of or above the primary screen.
bool ParseCoordinate(std::string_view text, int32_t& value) {
  // The limit is tested on the magnitude, so it holds on both sides of 0: "-100000" passes,
  // "100001" does not.
  constexpr int32_t kFar = 100000;
  const bool negative = text.starts_with('-');
  int32_t magnitude = 0;
  // The sign is cut off before the digits are read: "-1920" is parsed as 1920 and negated below.
  // On failure `value` keeps what it held.
  if (!ParseDecimal(negative ? text.substr(1) : text, magnitude) || magnitude > kFar)
    return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

// Fills `options` from arguments in any order. On failure it returns false with the reason in
// `error`, which main prints before the short usage. The order of the branches matters: known
// options come first, then "--", then anything else that looks like an option, and only what is
// left over counts as the folder.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
  ArgumentReader arguments(argc, argv);
  bool folderGiven = false;
  // Set by "--". From then on each argument is a folder name, so `-- -old` reads the folder "-old"
  // instead of failing as an unknown option.
  bool optionsEnded = false;
  std::string_view arg;
  while (arguments.Next(arg)) {
    if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      options.Help = true;
    } else if (!optionsEnded && arg == "--board-png") {
      // An empty name is refused because main would take it as "no picture wanted" and silently
      // write nothing.
      if (!arguments.Text(options.BoardPng) || options.BoardPng.empty())
        return error = "--board-png needs a file name", false;
    } else if (!optionsEnded && arg == "--sheet") {
      if (!arguments.Text(options.Sheet) || options.Sheet.empty())
        return error = "--sheet needs a file name", false;
    } else if (!optionsEnded && arg == "--scale") {
      if (!arguments.Scale(options.Scale))
        return error = kScaleOptionError, false;
    } else if (!optionsEnded && arg == "--place") {
      // Filled locally and copied into the options only once both coordinates are good.
      WindowPlace place;
      std::string x;
      std::string y;
      if (!arguments.Text(x) || !arguments.Text(y) || !ParseCoordinate(x, place.Left) ||
          !ParseCoordinate(y, place.Top)) {
        return error = "--place needs the corner's x and y, each within 100000 of 0", false;
      }
      options.Place = place;
    } else if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short to get here and is taken as a folder name.
      return error = "unknown option '" + std::string(arg) + "'", false;
    } else if (folderGiven) {
      return error = "one folder only (also got '" + std::string(arg) + "')", false;
    } else {
      options.Folder = arg;
      folderGiven = true;
    }
  }
  // --help needs no folder, but a bad option on the same line still fails before the help is
  // shown.
  if (!folderGiven && !options.Help)
    return error = "no folder given", false;
  return true;
}

}  // namespace

// Exit codes: 2 when the command line cannot be used, 1 when the replay or the writing of a
// picture fails, 0 when all went well.
int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    std::fprintf(stderr, "tallovik-replay: %s\n%s\n(--help says more)\n", error.c_str(),
                 kShortUsage);
    return 2;
  }
  if (options.Help) {
    std::printf("%s\n%s%s%s", kShortUsage, kHelpTop, ScaleOptionHelp().c_str(), kHelpRest);
    return 0;
  }

  const CardPictures pictures = MakeCardPictures();
  ReplayResult result;
  const auto printChange = [](const BoardChange& change) {
    std::printf("%s\n", ReplayChangeLine(change).c_str());
    // Flushed per line so that a reader at the other end of a pipe sees each change as it is
    // replayed, not when the buffer fills.
    std::fflush(stdout);
  };
  GameSheet sheet;
  // Stays empty without --sheet, so no moments are gathered for a picture nobody asked for.
  MomentListener addToSheet;
  if (!options.Sheet.empty()) {
    // Holds `sheet` by reference: the sheet has to outlive the replay, and is drawn only after it.
    addToSheet = [&sheet](const BoardChange& change, const Bitmap& moment,
                          const CountBoard& board) { sheet.Add(change.AtMs, moment, board); };
  }
  const bool recording = IsRecordingFolder(options.Folder);
  if (recording && options.Place) {
    std::fprintf(stderr,
                 "tallovik-replay: --place is for frame folders; a recording holds where the "
                 "table was\n");
    return 2;
  }
  // Unlike --place, an explicit --scale 100 passes here, as it cannot be told from the default.
  if (recording && !IsIdentityScale(options.Scale)) {
    std::fprintf(stderr,
                 "tallovik-replay: --scale is for frame folders; a recording holds the "
                 "scale it was made at\n");
    return 2;
  }
  // Both kinds of replay report through the same listeners and fill the same `result`; only the
  // frame folder takes a scale and a place.
  const bool replayed =
      recording ? ReplayRecording(options.Folder, pictures, printChange, result, error, addToSheet)
                : ReplayFrameFolder(options.Folder, pictures, printChange, result, error,
                                    addToSheet, options.Scale, options.Place);
  if (!replayed) {
    std::fprintf(stderr, "tallovik-replay: %s\n", error.c_str());
    return 1;
  }
  // The picture first: the final line is printed only when everything asked for was done.
  if (!options.BoardPng.empty() && !WriteBoardPng(result.FinalBoard, options.BoardPng, error)) {
    std::fprintf(stderr, "tallovik-replay: %s\n", error.c_str());
    return 1;
  }
  if (!options.Sheet.empty() && !WritePngFile(options.Sheet, sheet.Draw())) {
    std::fprintf(stderr, "tallovik-replay: cannot write %s\n", options.Sheet.c_str());
    return 1;
  }
  std::printf("%s\n", ReplayFinalLine(ReadBoard(result.FinalBoard)).c_str());
  return 0;
}
