/*
 * Checks that a Recorder can stand between its caller and the desktop without changing an answer,
 * while it writes down what was asked and answered. A tick runs from BeginTick through the
 * requests to EndTick, and its log lines reach the output together at the end. Most checks use a
 * simulated desktop and clock and an output held in memory, so that times, sizes and failures are
 * known. When the size limit or a failed write stops the recording, requests are still answered.
 * The last test opens FolderOutput on real folders.
 */
#include "recording/Recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "recording/FolderOutput.h"
#include "support/TempFolder.h"

namespace tallovik {
namespace {

namespace fs = std::filesystem;

// Keeps what is written in memory; writes can be made to fail.
class MemoryOutput : public RecordingOutput {
 public:
  // Counts the attempt even when it fails; a failed write adds nothing to the log.
  bool AppendToLog(const std::string& text) override {
    ++appends;
    if (failLog)
      return false;
    log += text;
    return true;
  }
  // A result of -1 reports failure. Otherwise it is the number of bytes written, fixed at 1000 so
  // that the size limit can be worked out by hand.
  int64_t WritePicture(const std::string& name, const Bitmap& picture) override {
    if (failPictures)
      return -1;
    pictures[name] = picture;
    return pictureBytes;
  }

  std::string log;
  std::map<std::string, Bitmap> pictures;
  int32_t appends = 0;
  int64_t pictureBytes = 1000;
  bool failLog = false;
  bool failPictures = false;
};

class RecorderTest : public ::testing::Test {
 protected:
  RecorderTest() : desktop_(1920, 1080) {
    Bitmap content(800, 700, kWhite);
    // Red in the window's top left corner lets a test see that a captured picture starts exactly
    // there.
    content.FillRect(0, 0, 9, 9, kRed);
    table_ = desktop_.AddWindow(ScreenRect{560, 190, 1360, 890}, content);
    clock_.SetNow(5000);  // the recording counts from its own start
  }

  // One tick that asks for everything a tick can ask.
  void RunTick(Recorder& recorder, int32_t timer) {
    recorder.BeginTick(timer);
    EXPECT_EQ(recorder.ScreenWidth(), 1920);
    EXPECT_EQ(recorder.ScreenHeight(), 1080);
    EXPECT_EQ(recorder.WindowFromPoint(860, 540), table_);
    EXPECT_TRUE(recorder.IsWindow(table_));
    EXPECT_TRUE(recorder.IsWindowVisible(table_));
    ScreenRect rect;
    EXPECT_TRUE(recorder.GetWindowRect(table_, rect));
    EXPECT_EQ(rect, (ScreenRect{560, 190, 1360, 890}));
    // An unknown handle gives false and must leave the rectangle as the call before filled it.
    EXPECT_FALSE(recorder.GetWindowRect(12345, rect));
    EXPECT_EQ(rect, (ScreenRect{560, 190, 1360, 890}));
    EXPECT_EQ(recorder.WindowScale(table_), desktop_.WindowScale(table_));
    // Old handles are put in first to show that the list is replaced and not added to.
    std::vector<WindowHandle> windows{7, 8, 9};
    recorder.VisibleTopLevelWindows(windows);
    EXPECT_EQ(windows, std::vector<WindowHandle>{table_});
    Bitmap band;
    recorder.CaptureScreenRect(ScreenRect{560, 190, 570, 192}, band);
    Bitmap direct;
    desktop_.CaptureScreenRect(ScreenRect{560, 190, 570, 192}, direct);
    EXPECT_EQ(band, direct);
    // The simulated clock moves on by the time slept, so the capture after this is stamped later
    // than the rest of the tick.
    recorder.Sleep(200);
    recorder.CaptureScreenRect(ScreenRect{0, 0, 0, 0}, band);  // refused
    EXPECT_TRUE(band.IsEmpty());
    recorder.EndTick();
  }

  SimDesktop desktop_;
  SimClock clock_;
  WindowHandle table_ = kNoWindow;
};

TEST_F(RecorderTest, PassesEveryRequestThroughAndLogsTheTickWhole) {
  MemoryOutput output;
  Recorder recorder(TrackerPlatform{desktop_, desktop_, clock_}, clock_, output);
  clock_.Advance(150);
  recorder.BeginTick(1);
  recorder.ScreenWidth();
  EXPECT_EQ(output.appends, 0);  // nothing reaches the log before the tick ends
  recorder.EndTick();
  output.log.clear();

  clock_.Advance(100);
  desktop_.SetScale(table_, ScaleRatio{3, 2});
  RunTick(recorder, 2);
  const std::string table = std::to_string(table_);
  // Times count from the recorder's start: 150 + 100 = 250. The sleep is stamped before it
  // happens, and the capture after it at 250 + 200 = 450.
  EXPECT_EQ(output.log,
            "250 2 tick\n"
            "250 2 screen-width = 1920\n"
            "250 2 screen-height = 1080\n"
            "250 2 window-at 860 540 = " +
                table +
                "\n"
                "250 2 is-window " +
                table +
                " = 1\n"
                "250 2 visible " +
                table +
                " = 1\n"
                "250 2 window-rect " +
                table +
                " = 560 190 1360 890\n"
                "250 2 window-rect 12345 = none\n"
                "250 2 window-scale " +
                table +
                " = 3 2\n"
                "250 2 top-windows = " +
                table +
                "\n"
                "250 2 capture 560 190 570 192 = 000001.png table 560 190 1360 890\n"
                "250 2 sleep 200\n"
                "450 2 capture 0 0 0 0 = refused table 560 190 1360 890\n");
  EXPECT_EQ(clock_.Sleeps(), std::vector<int32_t>{200});
  // Checked first because operator[] would add an empty picture under a missing name.
  ASSERT_EQ(output.pictures.count("000001.png"), 1u);
  EXPECT_EQ(output.pictures["000001.png"].Width(), 10);
  EXPECT_EQ(output.pictures["000001.png"].ColorAt(0, 0), kRed);
  EXPECT_EQ(recorder.PicturesWritten(), 1);
  EXPECT_TRUE(recorder.IsRecording());
}

TEST_F(RecorderTest, StopsBeforeATickThatCouldPassTheSizeLimit) {
  MemoryOutput output;
  // The last argument is the limit in bytes. Three ticks come to about 4500, and a fourth would
  // bring the total to about 6000.
  Recorder recorder(TrackerPlatform{desktop_, desktop_, clock_}, clock_, output, 5000);
  int32_t ticks = 0;
  // The bound of 100 ends the loop should the recording fail to stop.
  while (recorder.IsRecording() && ticks < 100) {
    RunTick(recorder, 1);  // the answers go on whether or not it records
    ++ticks;
  }
  EXPECT_EQ(recorder.State(), RecordingState::SizeCapReached);
  // Each tick writes one 1000-byte picture and about 500 bytes of log: three fit in 5000.
  EXPECT_EQ(recorder.PicturesWritten(), 3);
  EXPECT_LE(recorder.BytesWritten(), 5000);
  EXPECT_NE(output.log.rfind(" 0 stop size-cap\n"), std::string::npos);
  const std::string before = output.log;
  RunTick(recorder, 1);
  EXPECT_EQ(output.log, before);
}

TEST_F(RecorderTest, AFailedWriteStopsTheRecordingNotTheAnswers) {
  struct Case {
    const char* Name;
    bool FailPictures;
    bool FailLog;
  };
  for (const Case& c : {Case{"picture", true, false}, Case{"log", false, true}}) {
    SCOPED_TRACE(c.Name);
    MemoryOutput output;
    Recorder recorder(TrackerPlatform{desktop_, desktop_, clock_}, clock_, output);
    RunTick(recorder, 1);
    // One whole tick is kept as the measure of what must survive the failure.
    const std::string whole = output.log;
    output.failPictures = c.FailPictures;
    output.failLog = c.FailLog;
    RunTick(recorder, 1);  // its checks show the answers still pass through
    EXPECT_EQ(recorder.State(), RecordingState::WriteFailed);
    // The log keeps whole ticks only: the failed tick's lines are dropped.
    if (c.FailLog) {
      // The line that reports the stop would go through the same failing log, so nothing at all is
      // added.
      EXPECT_EQ(output.log, whole);
    } else {
      EXPECT_EQ(output.log.substr(0, whole.size()), whole);
      // Lines of this tick carry timer 1 after the time and the stop line carries 0, so finding no
      // " 1 " shows that no line of the failed tick got in.
      EXPECT_EQ(output.log.substr(whole.size()).find(" 1 "), std::string::npos);
      EXPECT_NE(output.log.find("stop write-failed"), std::string::npos);
    }
  }
}

TEST(FolderOutput, OpensOnlyANewOrEmptyFolderAndWritesReadableFiles) {
  testing::TempFolder temp("folder-output");
  std::string error;
  {
    const auto output = FolderOutput::Open(fs::path(temp.Path()) / "new" / "rec", error);
    ASSERT_NE(output, nullptr) << error;
    EXPECT_TRUE(output->AppendToLog("1 1 tick\n"));
    EXPECT_GT(output->WritePicture("000001.png", Bitmap(3, 2, kRed)), 0);
    EXPECT_EQ(output->WritePicture("000001.png", Bitmap(3, 2, kRed)), -1);  // never overwrites
  }
  // The block above ends the output's life before its files are read back.
  std::ifstream log(fs::path(temp.Path()) / "new" / "rec" / "recording.txt");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "tallovik-recording 1\n1 1 tick\n");

  fs::create_directories(fs::path(temp.Path()) / "empty");
  EXPECT_NE(FolderOutput::Open(fs::path(temp.Path()) / "empty", error), nullptr) << error;

  // This folder was new before; now it holds the log and a picture, so a second recording cannot
  // mix with the first.
  EXPECT_EQ(FolderOutput::Open(fs::path(temp.Path()) / "new" / "rec", error), nullptr);
  EXPECT_EQ(error, "it is not empty");
  std::ofstream(fs::path(temp.Path()) / "file") << "x";
  EXPECT_EQ(FolderOutput::Open(fs::path(temp.Path()) / "file", error), nullptr);
  EXPECT_EQ(error, "it is a file, not a folder");
}

}  // namespace
}  // namespace tallovik
