// tallovik-table: draws the simulated game client's table window for a scripted game, as a PNG
// picture of one moment, as a frame folder of the whole game, or as a list of its steps.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/ScaleRatio.h"
#include "platform/sim/DisplayStretch.h"
#include "png/PngFile.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/RandomGame.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/looks/TableLooks.h"
#include "simulation/replay/FrameFolder.h"
#include "simulation/table/TableRenderer.h"
#include "tools/common/CommandLine.h"
#include "tools/common/displays/DisplayOptions.h"

namespace {

using namespace tallovik;

constexpr const char* kUsageTop =
    "usage: tallovik-table [options] --out FILE.png   one moment of the game as a picture\n"
    "       tallovik-table [options] --frames DIR     every step as DIR/<ms>.png\n"
    "       tallovik-table [options] --list           the steps, one line each\n"
    "options:\n"
    "  --builtin       the built-in deal (the default)\n"
    "  --seed N        a random game from seed N instead\n"
    "  --deals N       deals in the random game (default 1)\n"
    "  --step K        the moment shown by --out: step K (default: the last)\n"
    "  --at MS         the moment shown by --out: the step shown at MS milliseconds\n"
    "  --size WxH      the table window's size (default 800x700; 701..899 x 601..799)\n";
// The display options (--scale, --scaler, --mapping, --origin) come between these two parts.
constexpr const char* kUsageRest =
    "  --stretch DIR   with --frames and --scale: the frames of DIR (a frame folder drawn\n"
    "                  anywhere) as that display shows them\n"
    "  --plain-bombs   four of a kind and the joker pair without their glare\n"
    "  --look N        look N of the table (0 the default; others draw rank glyphs from real\n"
    "                  typefaces on other paper and felt)\n"
    "a moment written out instead of a game (cards as 10H QS SJ BJ ..., for --out):\n"
    "  --hand CARDS --raised CARDS --left CARDS --right CARDS --own CARDS --bottom CARDS\n";

// One command line. Out, Frames and List choose what is produced, and ParseArguments lets exactly
// one of them through; the rest says which game or moment is drawn, and how.
struct Options {
  bool Random = false;
  // Used only while Random is set; 0 is a seed like any other and does not mean "none".
  uint64_t Seed = 0;
  int32_t Deals = 1;
  // -1 here and in AtMs means "not given". The parser takes only 0 and above, so no argument can
  // be mistaken for it.
  int64_t Step = -1;
  int64_t AtMs = -1;
  int32_t Width = kDefaultTableWidth;
  int32_t Height = kDefaultTableHeight;
  TableLook Look;
  DisplayChoice Display;
  std::string StretchFrom;
  std::string Out;
  std::string Frames;
  bool List = false;
  // A moment written on the command line.
  bool Written = false;
  // Filled by the card options and drawn only when Written is set; lists that were not given stay
  // empty.
  TableState Table;
};

// Reads the arguments, then checks that they go together. False means that `error` says why, and
// main prints it with the usage.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
  ArgumentReader arguments(argc, argv);
  std::string_view arg;
  while (arguments.Next(arg)) {
    std::string text;
    if (arg == "--builtin") {
      // --builtin and --seed undo each other, so the later one on the line decides.
      options.Random = false;
    } else if (arg == "--seed") {
      if (!arguments.Seed(options.Seed))
        return error = std::string("--seed needs ") + kSeedRange, false;
      options.Random = true;
    } else if (arg == "--deals") {
      if (!arguments.Number(options.Deals, 1, 100))
        return error = "--deals needs a number from 1 to 100", false;
    } else if (arg == "--step") {
      if (!arguments.Number(options.Step, int64_t{0}, INT64_MAX))
        return error = "--step needs a number", false;
    } else if (arg == "--at") {
      if (!arguments.Number(options.AtMs, int64_t{0}, INT64_MAX))
        return error = "--at needs milliseconds", false;
    } else if (arg == "--size") {
      if (!arguments.TableSize(options.Width, options.Height))
        return error = "--size needs WxH with W 701..899 and H 601..799", false;
    } else if (std::vector<Card>* cards = arg == "--hand"     ? &options.Table.Hand
                                          : arg == "--raised" ? &options.Table.Raised
                                          : arg == "--left"   ? &options.Table.LeftPlay
                                          : arg == "--right"  ? &options.Table.RightPlay
                                          : arg == "--own"    ? &options.Table.OwnPlay
                                          : arg == "--bottom" ? &options.Table.BottomShown
                                                              : nullptr) {
      // All six card options share this branch: `cards` points at the list the option fills,
      // LeftPlay for --left for instance, and is null for any other argument, which then goes on
      // down the chain. The cards are one argument, so several of them need quotes in a shell.
      if (!arguments.Text(text) || !ParseCards(text, *cards)) {
        return error = std::string(arg) + " needs card names such as \"10H QS SJ\"", false;
      }
      // One card option is enough to turn the whole run into a written moment.
      options.Written = true;
    } else if (const DisplayOptionRead read =
                   ReadDisplayOption(arg, arguments, false, options.Display, error);
               read != DisplayOptionRead::kNotDisplayOption) {
      if (read == DisplayOptionRead::kBad)
        return false;
    } else if (arg == "--stretch") {
      if (!arguments.Text(options.StretchFrom))
        return error = "--stretch needs a folder", false;
    } else if (arg == "--plain-bombs") {
      options.Look.GlareBombs = false;
    } else if (arg == "--look") {
      int32_t look = 0;
      // The upper end is INT32_MAX and the lower 0, so the cast to uint32_t below cannot change
      // the number.
      if (!arguments.Number(look, 0, INT32_MAX))
        return error = "--look needs a number", false;
      // The new look replaces the whole TableLook, including the glare setting. Keeping that over
      // the change lets --plain-bombs work on either side of --look.
      const bool glare = options.Look.GlareBombs;
      const std::optional<DrawnLook> drawn = LookFromSeed(static_cast<uint32_t>(look), error);
      if (!drawn)
        return false;
      options.Look = drawn->Look;
      options.Look.GlareBombs = glare;
    } else if (arg == "--out") {
      if (!arguments.Text(options.Out))
        return error = "--out needs a file name", false;
    } else if (arg == "--frames") {
      if (!arguments.Text(options.Frames))
        return error = "--frames needs a folder", false;
    } else if (arg == "--list") {
      options.List = true;
    } else {
      return error = "unknown argument " + std::string(arg), false;
    }
  }
  // Counts the outputs asked for: "--out a.png --list" makes 2 and is refused, as is none at all.
  const int modes =
      (options.Out.empty() ? 0 : 1) + (options.Frames.empty() ? 0 : 1) + (options.List ? 1 : 0);
  if (modes != 1)
    return error = "give exactly one of --out, --frames and --list", false;
  // A written moment is a single picture with no steps, so there is nothing to list or to write as
  // frames.
  if (options.Written && options.Out.empty())
    return error = "a written moment needs --out", false;
  return true;
}

// The window as a display at `scale` shows it on its rounded screen rectangle; empty, with the
// reason in `error`, when the display cannot draw it.
Bitmap Shown(const Bitmap& window, ScaleRatio scale, const ScreenDisplay& display,
             std::string& error) {
  // At 100 % the window is returned just as it was drawn; the display is not asked, so the other
  // display options change nothing there.
  if (IsIdentityScale(scale))
    return window;
  Bitmap shown;
  // Success is read from the picture, not from this call: both callers test IsEmpty and then print
  // `error`.
  ShowWindow(display, window, scale, ShownLengthOf(window.Width(), scale),
             ShownLengthOf(window.Height(), scale), shown, error);
  return shown;
}

// The usage text, the display options' lines in their place.
std::string Usage() {
  // Built on each call, because the display options' lines come from a function and cannot be part
  // of a constant.
  return std::string(kUsageTop) + DisplayOptionsHelp(false) + kUsageRest;
}

// Joins the counts with commas, in the order they are stored and with zeros kept: 4, 0, 1 gives
// "4,0,1". The place in the text is what tells the kind.
std::string Counts(const KindCounts& counts) {
  std::string text;
  for (int32_t n : counts) {
    if (!text.empty())
      text += ',';
    text += std::to_string(n);
  }
  return text;
}

// Prints two lines per step: the cards on the table, then the board a correct counter should show
// for them.
void ListSteps(const Timeline& timeline) {
  // Worked out for the whole timeline at once and read by the same index below, so boards[i] has
  // to belong to timeline[i].
  const std::vector<BoardReadout> boards = ExpectedBoards(timeline);
  for (size_t i = 0; i < timeline.size(); ++i) {
    const TableState& t = timeline[i].Table;
    // The " raised: " label is left out when no card is raised. The strings behind c_str() are
    // temporaries that live until printf returns, so they can be passed directly but not kept.
    std::printf("step %zu at %lld ms: hand[%zu] %s%s%s | left: %s | right: %s | own: %s\n", i,
                static_cast<long long>(timeline[i].AtMs), t.Hand.size(), CardNames(t.Hand).c_str(),
                t.Raised.empty() ? "" : " raised: ", CardNames(t.Raised).c_str(),
                CardNames(t.LeftPlay).c_str(), CardNames(t.RightPlay).c_str(),
                CardNames(t.OwnPlay).c_str());
    std::printf("  board: unseen=%s left=%s right=%s\n", Counts(boards[i].Unseen).c_str(),
                Counts(boards[i].Left).c_str(), Counts(boards[i].Right).c_str());
  }
}

}  // namespace

// The modes are tried in a fixed order, and each returns when done: a written moment, stretching,
// the list, the frames, and last one picture of a game. Exit codes are 2 for arguments that cannot
// be used, 1 for a failure to draw or write, and 0 for success.
int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    std::fprintf(stderr, "tallovik-table: %s\n%s", error.c_str(), Usage().c_str());
    return 2;
  }
  const ScreenDisplay& display = options.Display.Display;
  // No game is built for a written moment, so --seed, --deals, --step and --at have no effect on
  // it.
  if (options.Written) {
    const Bitmap picture =
        Shown(RenderTable(options.Table, options.Width, options.Height, options.Look),
              options.Display.Scale, display, error);
    if (picture.IsEmpty()) {
      std::fprintf(stderr, "tallovik-table: %s\n", error.c_str());
      return 1;
    }
    if (!WritePngFile(options.Out, picture)) {
      std::fprintf(stderr, "tallovik-table: cannot write %s\n", options.Out.c_str());
      return 1;
    }
    std::printf("-> %s\n", options.Out.c_str());
    return 0;
  }
  // Comes before the game is built, since the frames are read from a folder; the table size and
  // the look do not reach them.
  if (!options.StretchFrom.empty()) {
    // Refused here and not in the parser, but still as a usage error with code 2.
    if (options.Frames.empty()) {
      std::fprintf(stderr, "tallovik-table: --stretch needs --frames\n%s", Usage().c_str());
      return 2;
    }
    if (!StretchFrameFolder(options.StretchFrom, options.Frames, options.Display.Scale, display,
                            error)) {
      std::fprintf(stderr, "tallovik-table: %s\n", error.c_str());
      return 1;
    }
    std::printf("stretched the frames of %s into %s\n", options.StretchFrom.c_str(),
                options.Frames.c_str());
    return 0;
  }
  // The one game behind the three modes that are left. Several random deals are joined into a
  // single timeline, so step numbers run on from one deal to the next.
  const Timeline timeline =
      options.Random ? JoinDeals(RandomDeals(options.Seed, options.Deals)) : BuiltInDeal().Steps;
  if (options.List) {
    ListSteps(timeline);
    return 0;
  }
  if (!options.Frames.empty()) {
    if (!WriteFrameFolder(options.Frames, timeline, options.Width, options.Height, options.Look,
                          error, options.Display.Scale, display)) {
      std::fprintf(stderr, "tallovik-table: %s\n", error.c_str());
      return 1;
    }
    std::printf("wrote %zu frames to %s\n", timeline.size(), options.Frames.c_str());
    return 0;
  }
  // The last step is the default, --at replaces it, and --step wins when both are given. In a game
  // of 10 steps that is step 9 with neither option.
  int64_t step = static_cast<int64_t>(timeline.size()) - 1;
  if (options.AtMs >= 0)
    step = StepAt(timeline, options.AtMs);
  if (options.Step >= 0)
    step = options.Step;
  // Catches a --step beyond the end as well as what StepAt gave. It has to come before the casts
  // to size_t below, which would turn a negative step into a huge index.
  if (step < 0 || step >= static_cast<int64_t>(timeline.size())) {
    std::fprintf(stderr, "tallovik-table: the game has steps 0 to %zu\n", timeline.size() - 1);
    return 2;
  }
  const Bitmap picture = Shown(RenderTable(timeline[static_cast<size_t>(step)].Table, options.Width,
                                           options.Height, options.Look),
                               options.Display.Scale, display, error);
  if (picture.IsEmpty()) {
    std::fprintf(stderr, "tallovik-table: %s\n", error.c_str());
    return 1;
  }
  if (!WritePngFile(options.Out, picture)) {
    std::fprintf(stderr, "tallovik-table: cannot write %s\n", options.Out.c_str());
    return 1;
  }
  // Names the step and its time, so that after --at the caller can see which step was chosen.
  std::printf("step %lld at %lld ms -> %s\n", static_cast<long long>(step),
              static_cast<long long>(timeline[static_cast<size_t>(step)].AtMs),
              options.Out.c_str());
  return 0;
}
