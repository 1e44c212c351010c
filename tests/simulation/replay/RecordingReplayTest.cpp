#include "simulation/replay/RecordingReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "png/PngFile.h"
#include "recording/FolderOutput.h"
#include "recording/RecordedTicks.h"
#include "recording/Recorder.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/DealScript.h"
#include "simulation/game/RandomGame.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/runner/BoardWatch.h"
#include "simulation/runner/TableRunner.h"
#include "support/BuiltInPictures.h"
#include "support/TempFolder.h"

namespace tallovik {
namespace {

namespace fs = std::filesystem;

using testing::BuiltInPictures;
using testing::TempFolder;

// What the live run saw; the replay is measured against it.
struct Recorded {
  std::vector<BoardChange> Changes;
  BoardReadout Final;
};

// The desktop as a program that never asked for the list of windows saw it: the list always
// empty, every other answer the desktop's.
class WithoutWindowList : public WindowLookup {
 public:
  explicit WithoutWindowList(const WindowLookup& desktop) : desktop_(desktop) {}
  int32_t ScreenWidth() const override { return desktop_.ScreenWidth(); }
  int32_t ScreenHeight() const override { return desktop_.ScreenHeight(); }
  WindowHandle WindowFromPoint(int32_t x, int32_t y) const override {
    return desktop_.WindowFromPoint(x, y);
  }
  bool IsWindow(WindowHandle window) const override { return desktop_.IsWindow(window); }
  bool IsWindowVisible(WindowHandle window) const override {
    return desktop_.IsWindowVisible(window);
  }
  bool GetWindowRect(WindowHandle window, ScreenRect& rect) const override {
    return desktop_.GetWindowRect(window, rect);
  }
  ScaleRatio WindowScale(WindowHandle window) const override {
    return desktop_.WindowScale(window);
  }
  void VisibleTopLevelWindows(std::vector<WindowHandle>& windows) const override {
    windows.clear();
  }

 private:
  const WindowLookup& desktop_;
};

struct RecordOptions {
  std::function<void(TableRunner&)> Faults;  // desktop faults scheduled on the runner
  ScaleRatio Scale;                          // a table at another scale stands on a 4K screen
  bool WithoutWindowList = false;
  int64_t RestartAtMs = -1;  // the player restarts the counting there (between two ticks)
};

// Plays `timeline` on the simulated desktop with the recorder between the tracker and the
// desktop, as Tallovik.exe --record does.
Recorded RecordGame(const Timeline& timeline, const std::string& folder,
                    const RecordOptions& options = {}) {
  RunnerOptions runnerOptions;
  runnerOptions.TableScale = options.Scale;
  if (!IsIdentityScale(options.Scale)) {
    runnerOptions.ScreenWidth = 3840;
    runnerOptions.ScreenHeight = 2160;
  }
  TableRunner runner(std::make_unique<ScriptedTable>(timeline), runnerOptions);
  if (options.Faults)
    options.Faults(runner);
  std::string error;
  const std::unique_ptr<FolderOutput> output = FolderOutput::Open(folder, error);
  EXPECT_NE(output, nullptr) << error;
  WithoutWindowList withoutList(runner.Windows());
  const TrackerPlatform desktop{
      options.WithoutWindowList ? static_cast<WindowLookup&>(withoutList) : runner.Windows(),
      runner.Screen(), runner.Clock()};
  Recorder recorder(desktop, runner.Clock(), *output);
  Tracker tracker(recorder.Platform(), BuiltInPictures());
  RecordedTicks ticks(tracker, recorder);
  Recorded recorded;
  BoardWatch watch(ticks, tracker.Board(), runner.Clock(),
                   [&](const BoardChange& c) { recorded.Changes.push_back(c); });
  if (options.RestartAtMs >= 0) {
    runner.RunUntil(watch, options.RestartAtMs);
    recorder.LogRestart();
    tracker.Restart();
  }
  runner.RunUntil(watch, runner.FrameEndMs(runner.FrameCount() - 1));
  EXPECT_TRUE(recorder.IsRecording());
  recorded.Final = ReadBoard(tracker.Board());
  return recorded;
}

// The input of one case. Empty Faults mean an undisturbed game, for which the ground truth holds
// as well.
struct RecordedGame {
  Timeline Steps;
  std::function<void(TableRunner&)> Faults;
  ScaleRatio Scale;
};

// A name other than "faults" and "scaled" gives the plain built-in deal.
RecordedGame GameNamed(const std::string& name) {
  if (name == "faults") {
    // Faults make the tracker ask everything it can: the table gone and back (a new handle),
    // covered, moved, captures refused.
    return {JoinDeals(RandomDeals(5, 2)),
            [](TableRunner& runner) {
              // Gone for 600 ms, which is four of Timer1's 150 ms intervals, so the tracker gets
              // ticks without a table before the new window appears.
              runner.At(4000, [&runner] { runner.CloseTable(); });
              runner.At(4600, [&runner] { runner.ReopenTable(); });
              runner.At(9000, [&runner] { runner.SetCapturesRefused(true); });
              runner.At(9400, [&runner] { runner.SetCapturesRefused(false); });
              runner.At(12000, [&runner] { runner.MoveTable(300, 200); });
              runner.At(15000, [&runner] {
                // Worked out when the event runs, not when it is scheduled: the table moved at
                // 12000 ms, and a point taken earlier would lie at its old place. The cover then
                // stays to the end of the game.
                const auto [x, y] = runner.OcclusionPoint(1);
                runner.CoverPoint(x, y);
              });
            },
            {}};
  }
  if (name == "scaled") {
    // Stretched by the display: the log holds each window's scale and the replay answers it.
    return {BuiltInDeal(500).Steps, {}, ScaleRatio{3, 2}};
  }
  return {BuiltInDeal(500).Steps, {}, {}};
}

// One game a case, so that the three (each some seconds, many under the sanitizers) run side by
// side.
class RecordingReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordingReplay, ReplayGivesTheSameBoardAfterEveryChange) {
  const std::string name = GetParam();
  const RecordedGame game = GameNamed(name);
  TempFolder folder("record-" + name);
  const std::string recording = folder.File("rec");
  const Recorded recorded = RecordGame(game.Steps, recording, {game.Faults, game.Scale});
  ASSERT_FALSE(recorded.Changes.empty());
  if (!game.Faults) {
    EXPECT_EQ(recorded.Final, ExpectedBoards(game.Steps).back());
  }

  ASSERT_TRUE(IsRecordingFolder(recording));
  std::vector<BoardChange> replayed;
  std::vector<Bitmap> moments;
  ReplayResult result;
  std::string error;
  ASSERT_TRUE(ReplayRecording(
      recording, BuiltInPictures(), [&](const BoardChange& c) { replayed.push_back(c); }, result,
      error,
      [&](const BoardChange& c, const Bitmap& moment, const CountBoard& board) {
        EXPECT_EQ(ReadBoard(board), c.After);
        moments.push_back(moment);
      }))
      << error;
  ASSERT_EQ(replayed.size(), recorded.Changes.size());
  ASSERT_EQ(moments.size(), replayed.size());
  // The first change counts the own hand, before any play band was captured: the moment is
  // the hand band under an empty play band.
  EXPECT_EQ(moments.front().Width(), 672);
  EXPECT_EQ(moments.front().Height(), 6 + 151);
  for (size_t i = 0; i < replayed.size(); ++i) {
    EXPECT_EQ(replayed[i].AtMs, recorded.Changes[i].AtMs) << "change " << i;
    EXPECT_EQ(replayed[i].After, recorded.Changes[i].After) << "change " << i;
  }
  EXPECT_EQ(ReadBoard(result.FinalBoard), recorded.Final);
  EXPECT_GT(result.FrameCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Games, RecordingReplay, ::testing::Values("builtin", "faults", "scaled"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters, digits and underscores, as GoogleTest demands.
                           return std::string(param.param);
                         });

// The board changes a replay of `folder` gives.
std::vector<BoardChange> ReplayedChanges(const std::string& folder) {
  std::vector<BoardChange> replayed;
  ReplayResult result;
  std::string error;
  EXPECT_TRUE(ReplayRecording(
      folder, BuiltInPictures(), [&](const BoardChange& c) { replayed.push_back(c); }, result,
      error))
      << error;
  return replayed;
}

void ExpectSameChanges(const std::vector<BoardChange>& replayed,
                       const std::vector<BoardChange>& recorded) {
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t i = 0; i < replayed.size(); ++i) {
    EXPECT_EQ(replayed[i].AtMs, recorded[i].AtMs) << "change " << i;
    EXPECT_EQ(replayed[i].After, recorded[i].After) << "change " << i;
  }
}

// A recording made before the counter asked for the list of windows holds no top-windows line:
// it replays as the program that made it read the game. Such a log is made here by a desktop
// whose list is empty (with nothing listed the counter asks nothing further), its list lines then
// taken out, on the game whose table is moved and covered.
TEST(OlderRecording, WithoutWindowListLinesReplaysAsBefore) {
  TempFolder folder("record-older");
  const std::string recording = folder.File("rec");
  const RecordedGame game = GameNamed("faults");
  RecordOptions options;
  options.Faults = game.Faults;
  options.WithoutWindowList = true;
  const Recorded recorded = RecordGame(game.Steps, recording, options);
  std::vector<std::string> log;
  {
    std::ifstream in(fs::path(recording) / "recording.txt");
    for (std::string line; std::getline(in, line);) {
      if (line.find(" top-windows =") == std::string::npos)
        log.push_back(line);
    }
  }
  std::ofstream(fs::path(recording) / "recording.txt", std::ios::trunc) << [&] {
    std::string text;
    for (const std::string& line : log)
      text += line + "\n";
    return text;
  }();
  ExpectSameChanges(ReplayedChanges(recording), recorded.Changes);
}

// The player's restart is in the log, and the replay restarts there too.
TEST(RecordedRestart, ReplaysWhereThePlayerRestarted) {
  TempFolder folder("record-restart");
  const std::string recording = folder.File("rec");
  RecordOptions options;
  options.RestartAtMs = 20000;
  const Recorded recorded = RecordGame(BuiltInDeal(500).Steps, recording, options);
  EXPECT_NE(recorded.Final, ExpectedBoards(BuiltInDeal(500).Steps).back());
  ExpectSameChanges(ReplayedChanges(recording), recorded.Changes);
}

// A small recording to damage: the built-in deal's first seconds.
class DamagedRecording : public ::testing::Test {
 protected:
  // Recorded once for the whole suite. The tests share this folder, so they must change copies of
  // it and never the source.
  static void SetUpTestSuite() {
    source_ = std::make_unique<TempFolder>("damage-source");
    Timeline steps = BuiltInDeal().Steps;
    steps.resize(8);
    RecordGame(steps, source_->File("rec"));
  }
  // Gives up the folder at the end of the suite instead of leaving it to the destruction of
  // statics at exit.
  static void TearDownTestSuite() { source_.reset(); }

  static std::string Source() { return source_->File("rec"); }

  // Index i of the result is line i + 1 of the file, as messages count lines from 1; index 0 is
  // the header.
  static std::vector<std::string> ReadLog(const std::string& folder) {
    std::ifstream in(fs::path(folder) / "recording.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
  // Replaces the whole log, so lines erased from the vector are gone from the file too.
  static void WriteLog(const std::string& folder, const std::vector<std::string>& lines) {
    std::ofstream out(fs::path(folder) / "recording.txt", std::ios::trunc);
    for (const std::string& line : lines)
      out << line << "\n";
  }
  // The index of the first log line holding `text`.
  static size_t FindLine(const std::vector<std::string>& lines, const std::string& text) {
    // Without a match the test is marked as failed but goes on, with 0 as an index that still
    // exists in a log that is not empty.
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos)
        return i;
    }
    ADD_FAILURE() << "no line holds " << text;
    return 0;
  }

  // Held by pointer so that the folder is made in SetUpTestSuite and not when the program starts.
  static inline std::unique_ptr<TempFolder> source_;
};

// One way to spoil a recording. Changes to files take effect at once, those to the log only when
// the test writes the lines back.
struct Damage {
  const char* Name;
  // Damages the copy's log (lines, 0 = the header) or files; returns the message expected.
  std::function<std::string(const std::string& folder, std::vector<std::string>& log)> Make;
};

TEST_F(DamagedRecording, IsRefusedWithTheFileAndLine) {
  const std::vector<Damage> damages = {
      {"missing_picture",
       [](const std::string& folder, std::vector<std::string>& log) {
         // The log still names the picture; only the file is gone.
         fs::remove(fs::path(folder) / "000002.png");
         return "recording.txt line " + std::to_string(FindLine(log, "000002.png") + 1) +
                ": picture 000002.png is missing";
       }},
      {"unparsable_line",
       [](const std::string&, std::vector<std::string>& log) {
         // The first two bounds, 1 and 2, are numbers; reading stops at the third, x, before the
         // lack of a fourth matters.
         log[3] = "150 1 capture 1 2 x = 000001.png table 0 0 0 0";
         return std::string("recording.txt line 4: 'x' is not a valid rectangle bound");
       }},
      {"wrong_size_picture",
       [](const std::string& folder, std::vector<std::string>& log) {
         // A readable PNG, so only its size can be wrong.
         WritePngFile((fs::path(folder) / "000001.png").string(), Bitmap(10, 10, kWhite));
         return "recording.txt line " + std::to_string(FindLine(log, "000001.png") + 1) +
                ": picture 000001.png is 10 x 10 pixels, the capture asked for 672 x 151";
       }},
      {"time_goes_back",
       [](const std::string&, std::vector<std::string>& log) {
         // Line i opens the second tick and the line above is the last of the first. They become
         // 299 and 300, so time steps back by one millisecond. The replaced texts have three
         // digits each, which keeps the rest of the lines in place.
         const size_t i = FindLine(log, "300 1 tick");
         log[i].replace(0, 3, "299");
         log[i - 1].replace(0, 3, "300");
         return "recording.txt line " + std::to_string(i + 1) +
                ": the time 299 ms goes back from 300 ms on line " + std::to_string(i);
       }},
      {"truncated_png",
       [](const std::string& folder, std::vector<std::string>& log) {
         // 200 bytes keep the PNG signature and header, the first 33 bytes, but not the whole
         // picture: the file exists and starts well, yet cannot be decoded.
         fs::resize_file(fs::path(folder) / "000001.png", 200);
         return "recording.txt line " + std::to_string(FindLine(log, "000001.png") + 1) +
                ": picture 000001.png cannot be read";
       }},
      {"name_leads_out",
       [](const std::string&, std::vector<std::string>& log) {
         // The index is taken before the replacement, since the text searched for is gone
         // afterwards.
         const size_t i = FindLine(log, "000001.png");
         log[i].replace(log[i].find("000001.png"), 10, "../x.png");
         return "recording.txt line " + std::to_string(i + 1) +
                ": '../x.png' is not a picture name of this folder";
       }},
      {"request_differs",
       [](const std::string&, std::vector<std::string>& log) {
         // The tracker still asks for 860, as its question comes from its own code and not from
         // the log; the message shows both sides.
         const size_t i = FindLine(log, "window-at 860 540");
         log[i].replace(log[i].find("860"), 3, "861");
         return "recording.txt line " + std::to_string(i + 1) +
                ": the recording holds 'window-at 861 540', the tracker asked 'window-at 860 540'";
       }},
      {"request_missing",
       [](const std::string&, std::vector<std::string>& log) {
         // The first tick's last request.
         const size_t i = FindLine(log, "300 1 tick") - 1;
         const size_t from = log[i].find(" 1 ") + 3;
         const std::string request = log[i].substr(from, log[i].find(" =") - from);
         log.erase(log.begin() + static_cast<std::ptrdiff_t>(i));
         return "recording.txt line 2: the tick holds no more requests, the tracker asked '" +
                request + "' as well";
       }},
      {"timer2_while_off",
       [](const std::string&, std::vector<std::string>& log) {
         // Inserted right after the header at 0 ms, so the time order holds and only the timer is
         // wrong: the tracker has Timer2 off at the start.
         log.insert(log.begin() + 1, "0 2 tick");
         return std::string("recording.txt line 2: the recording runs Timer2 here");
       }},
      {"not_a_log",
       [](const std::string&, std::vector<std::string>& log) {
         log[0] = "hello";
         return std::string("recording.txt line 1: not a recording log");
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.Name);
    TempFolder copy(std::string("damaged-") + damage.Name);
    fs::copy(Source(), copy.Path(), fs::copy_options::recursive);
    std::vector<std::string> log = ReadLog(copy.Path());
    // The cases index fixed lines such as log[3], which must exist.
    ASSERT_GT(log.size(), 10u);
    // Must come between reading and writing the log: it edits the lines in memory and works out
    // the expected message from them.
    const std::string expected = damage.Make(copy.Path(), log);
    WriteLog(copy.Path(), log);
    ReplayResult result;
    std::string error;
    EXPECT_FALSE(ReplayRecording(copy.Path(), BuiltInPictures(), {}, result, error));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

// A log made before windows had a scale holds no window-scale line: it replays as though every
// window's scale were 1.
TEST_F(DamagedRecording, ALogWithoutScaleLinesReplaysAtScaleOne) {
  // Collects the boards as text, without their times.
  const auto replay = [](const std::string& folder, std::vector<std::string>& lines) {
    ReplayResult result;
    std::string error;
    EXPECT_TRUE(ReplayRecording(
        folder, BuiltInPictures(),
        [&](const BoardChange& c) { lines.push_back(BoardReadoutText(c.After)); }, result, error))
        << error;
  };
  std::vector<std::string> withScale;
  replay(Source(), withScale);
  TempFolder copy("no-scale-lines");
  fs::copy(Source(), copy.Path(), fs::copy_options::recursive);
  std::vector<std::string> log = ReadLog(copy.Path());
  // remove_if only moves the kept lines to the front; the rest of the vector is leftover until the
  // erase below.
  const auto scaleLines = std::remove_if(log.begin(), log.end(), [](const std::string& line) {
    return line.find(" window-scale ") != std::string::npos;
  });
  // If the source held no scale lines, the copy would equal it and the test would show nothing.
  ASSERT_NE(scaleLines, log.end());
  log.erase(scaleLines, log.end());
  WriteLog(copy.Path(), log);
  std::vector<std::string> withoutScale;
  replay(copy.Path(), withoutScale);
  // Two empty lists would be equal as well.
  EXPECT_FALSE(withScale.empty());
  EXPECT_EQ(withoutScale, withScale);
}

}  // namespace
}  // namespace tallovik
