#include "shell/ShellCore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardReadout.h"
#include "board/BoardRenderer.h"
#include "board/LockIcon.h"
#include "recording/Recorder.h"
#include "shell/ShellTexts.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/runner/BoardWatch.h"
#include "simulation/runner/TableRunner.h"
#include "support/BitmapAsserts.h"

namespace tallovik {
namespace {

// The window layer's part, as the runner's message loop drives it: every tick through the core,
// counting the ticks after which the window would have to repaint.
class WindowLayerStandIn : public TickHandlers {
 public:
  explicit WindowLayerStandIn(ShellCore& core) : core_(core) {}
  void Timer1Timer() override { repaints_ += core_.RunTick(ShellTimer::Timer1) ? 1 : 0; }
  void Timer2Timer() override { repaints_ += core_.RunTick(ShellTimer::Timer2) ? 1 : 0; }
  bool IsTimer2Enabled() const override { return core_.IsTimer2Enabled(); }
  int32_t Repaints() const { return repaints_; }

 private:
  ShellCore& core_;
  int32_t repaints_ = 0;
};

// Drives the core and notes each new status line.
class StatusWatch : public TickHandlers {
 public:
  StatusWatch(ShellCore& core, std::vector<std::wstring>& shown, int64_t& changes)
      : core_(core), shown_(shown), changes_(changes) {}
  void Timer1Timer() override { Run(ShellTimer::Timer1); }
  void Timer2Timer() override { Run(ShellTimer::Timer2); }
  bool IsTimer2Enabled() const override { return core_.IsTimer2Enabled(); }

 private:
  void Run(ShellTimer timer) {
    core_.RunTick(timer);
    if (core_.StatusChanges() != changes_) {
      changes_ = core_.StatusChanges();
      shown_.emplace_back(core_.StatusText());
    }
  }
  ShellCore& core_;
  std::vector<std::wstring>& shown_;
  int64_t& changes_;
};

Bitmap RenderedPanel(const CountBoard& board) {
  Bitmap panel;
  RenderBoardPanel(board, LockIconPicture(), panel);
  return panel;
}

TEST(ShellCore, PanelFollowsTheBoardAndAsksForARepaintOnlyWhenItChanged) {
  const Timeline timeline = BuiltInDeal().Steps;
  TableRunner runner(std::make_unique<ScriptedTable>(timeline));
  ShellCore core(runner.Platform(), MakeCardPictures());
  const Bitmap startPanel = core.BoardPanel();
  EXPECT_TRUE(testing::SameBitmap(RenderedPanel(core.TheTracker().Board()), startPanel));
  EXPECT_FALSE(core.IsTimer2Enabled());

  WindowLayerStandIn window(core);
  BoardWatch watch(window, core.TheTracker().Board(), runner.Clock(), {});
  runner.RunFrames(watch, [](int32_t) {});
  EXPECT_EQ(ExpectedBoards(timeline).back(), ReadBoard(core.TheTracker().Board()));
  EXPECT_TRUE(testing::SameBitmap(RenderedPanel(core.TheTracker().Board()), core.BoardPanel()));
  // One repaint for each tick after which the board reads differently, and none otherwise.
  EXPECT_GT(watch.ChangeCount(), 3);
  EXPECT_EQ(window.Repaints(), watch.ChangeCount());
}

// The status line through a deal: the slogan until the first tick, then what the counter sees,
// each change once.
TEST(ShellCore, StatusLineChangesOnlyWhenWhatTheCounterSeesChanges) {
  TableRunner runner(std::make_unique<ScriptedTable>(BuiltInDeal().Steps));
  ShellCore core(runner.Platform(), MakeCardPictures());
  EXPECT_TRUE(core.StatusText() == kStatusText);
  EXPECT_TRUE(std::wstring_view(core.CaptionText()) == kMainCaption);
  std::vector<std::wstring> shown;
  int64_t changes = core.StatusChanges();
  StatusWatch watch(core, shown, changes);
  runner.RunFrames(watch, [](int32_t) {});
  EXPECT_EQ(shown, (std::vector<std::wstring>{kWaitingForDealText, kCountingText}));
  EXPECT_EQ(core.StatusChanges(), 2);

  // A restart puts the board back and says the counter waits.
  EXPECT_TRUE(core.Restart());
  EXPECT_TRUE(core.StatusText() == kWaitingForDealText);
  EXPECT_EQ(ReadBoard(core.TheTracker().Board()), FullBoard());
}

// Keeps the log in memory and takes the pictures unseen.
class LogInMemory : public RecordingOutput {
 public:
  bool AppendToLog(const std::string& text) override {
    log += text;
    return true;
  }
  int64_t WritePicture(const std::string&, const Bitmap&) override { return 1; }
  std::string log;
};

TEST(ShellCore, TellsItsRecorderWhichTickRunsAndRecordsNoDroppedTick) {
  TableRunner runner(std::make_unique<ScriptedTable>(BuiltInDeal().Steps));
  LogInMemory output;
  Recorder recorder(runner.Platform(), runner.Clock(), output);
  ShellCore core(recorder.Platform(), MakeCardPictures(), &recorder);
  EXPECT_EQ(core.TheRecorder(), &recorder);
  runner.Clock().Advance(150);
  EXPECT_FALSE(core.RunTick(ShellTimer::Timer2));  // off: dropped, and nothing recorded
  EXPECT_EQ(output.log, "");
  core.RunTick(ShellTimer::Timer1);
  EXPECT_EQ(output.log.rfind("150 1 tick\n150 1 screen-width = 1920\n", 0), 0u) << output.log;
}

}  // namespace
}  // namespace tallovik
