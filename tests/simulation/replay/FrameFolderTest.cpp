/*
 * Checks the format that keeps a game as a folder of PNG pictures, one a frame, each named by the
 * millisecond at which it appears. A short game is written, opened again and played on the
 * simulated desktop, where it must look as it does when drawn straight from the timeline. The
 * other tests build folders by hand: bad ones must be refused with a reason in the error text, and
 * files that are not frames must be passed over.
 */
#include "simulation/replay/FrameFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "png/PngFile.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/runner/TableRunner.h"
#include "support/BitmapAsserts.h"
#include "support/TempFolder.h"

namespace tallovik {
namespace {

namespace fs = std::filesystem;

using testing::TempFolder;

TEST(FrameFolder, WrittenGameReadsBackFrameForFrameAndPlaysOnTheRunner) {
  TempFolder folder("roundtrip");
  Timeline timeline = BuiltInDeal(500).Steps;
  // The frame count, the loop bound and the last index 7 below all rest on this eight.
  timeline.resize(8);
  std::string error;
  ASSERT_TRUE(WriteFrameFolder(folder.Path(), timeline, 701, 601, TableLook{}, error)) << error;
  // A second game into the same folder would mix with the first.
  EXPECT_FALSE(WriteFrameFolder(folder.Path(), timeline, 701, 601, TableLook{}, error));
  EXPECT_NE(error.find("already holds frames"), std::string::npos) << error;

  std::unique_ptr<RecordedTable> recorded = RecordedTable::Open(folder.Path(), error);
  ASSERT_NE(recorded, nullptr) << error;
  ASSERT_EQ(recorded->FrameCount(), 8);
  EXPECT_EQ(recorded->NativeSize(), (std::pair<int32_t, int32_t>{701, 601}));
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(recorded->FrameStartMs(i), timeline[static_cast<size_t>(i)].AtMs);
    // Asked for 0 x 0, a recorded table still gives the picture at its own 701 x 601.
    EXPECT_TRUE(testing::SameBitmap(RenderTable(timeline[static_cast<size_t>(i)].Table, 701, 601),
                                    recorded->FramePicture(i, 0, 0)))
        << "frame " << i;
  }

  // On the runner the window takes the frames' size and shows each from its time until the
  // next one's; before the first it shows only its frame colour.
  TableRunner runner(std::move(recorded));
  // The runner owns the recorded table by now and `recorded` is null, so the checks from here on
  // compare with `timeline`.
  const ScreenRect rect = runner.TableRect();
  EXPECT_EQ(rect.Right - rect.Left, 701);
  EXPECT_EQ(rect.Bottom - rect.Top, 601);
  Bitmap shot;
  runner.Screen().CaptureScreenRect(rect, shot);
  EXPECT_TRUE(testing::SameBitmap(Bitmap(701, 601, SimDesktop::kFrameColor), shot));
  struct Idle : TickHandlers {
    void Timer1Timer() override {}
    void Timer2Timer() override {}
    bool IsTimer2Enabled() const override { return false; }
  } idle;
  // Ascending, as virtual time runs forward; the frames jumped over must not hold back the later
  // ones.
  for (int32_t i : {0, 3, 7}) {
    runner.RunUntil(idle, timeline[static_cast<size_t>(i)].AtMs + 1);
    runner.Screen().CaptureScreenRect(rect, shot);
    EXPECT_TRUE(
        testing::SameBitmap(RenderTable(timeline[static_cast<size_t>(i)].Table, 701, 601), shot))
        << "frame " << i;
  }
}

// One folder to refuse: Make fills a fresh folder, Says is a part of the error text expected.
struct BadFolder {
  const char* Name;
  std::function<void(const TempFolder&)> Make;
  const char* Says;
};

TEST(FrameFolder, BadFoldersAreRefusedWithTheReason) {
  // The lambdas below hold this by reference, so it must live as long as `cases`.
  const Bitmap small(10, 10, kWhite);
  const std::vector<BadFolder> cases = {
      {"no_frames",
       [](const TempFolder& f) { std::ofstream(f.File("notes.txt")) << "no pictures here"; },
       "no frames"},
      {"unreadable_frame",
       [&](const TempFolder& f) {
         // A good first frame, so that the refusal comes from the second file.
         WritePngFile(f.File("0.png"), small);
         std::ofstream(f.File("100.png")) << "not a png";
       },
       "not a readable PNG"},
      {"sizes_differ",
       [&](const TempFolder& f) {
         WritePngFile(f.File("0.png"), small);
         WritePngFile(f.File("100.png"), Bitmap(10, 11, kWhite));
       },
       "the first frame 10 x 10"},
      {"same_time_twice",
       [&](const TempFolder& f) {
         // Two file names but one number: 0 and 000 both mean 0 ms, which would leave the order of
         // the two frames open.
         WritePngFile(f.File("0.png"), small);
         WritePngFile(f.File("000.png"), small);
       },
       "name the same time"},
      // Replayed, these would tick through years of virtual time.
      {"fifteen_digits",
       [&](const TempFolder& f) {
         WritePngFile(f.File("0.png"), small);
         WritePngFile(f.File("123456789012345.png"), small);
       },
       "123456789012345.png names a time more than a day (86400000 ms)"},
      {"a_day_and_a_millisecond",
       [&](const TempFolder& f) { WritePngFile(f.File("86400001.png"), small); },
       "86400001.png names a time more than a day"},
      {"twenty_digits",
       [&](const TempFolder& f) { WritePngFile(f.File("99999999999999999999.png"), small); },
       "more than a day"},
  };
  for (const BadFolder& c : cases) {
    SCOPED_TRACE(c.Name);
    TempFolder folder(c.Name);
    c.Make(folder);
    std::string error;
    EXPECT_EQ(RecordedTable::Open(folder.Path(), error), nullptr);
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(RecordedTable::Open("/nonexistent/tallovik/frames", error), nullptr);
  EXPECT_NE(error.find("cannot read the folder"), std::string::npos) << error;
}

TEST(FrameFolder, OtherFilesAreNotFramesAndFramesGoInTimeOrder) {
  TempFolder folder("order");
  // Written out of time order, and sorting the names as text would put 1500 before 20.
  WritePngFile(folder.File("1500.png"), Bitmap(4, 3, kRed));
  WritePngFile(folder.File("20.png"), Bitmap(4, 3, kWhite));
  // Leading zeros do not count towards the size of a time.
  WritePngFile(folder.File("0000000000000000000086400000.png"), Bitmap(4, 3, kBlack));
  // The 9 x 9 pictures differ from the frames' 4 x 3, so taking one of them for a frame would also
  // break the rule of equal sizes.
  WritePngFile(folder.File("cover.png"), Bitmap(9, 9, kBlack));
  WritePngFile(folder.File("100.PNG"), Bitmap(9, 9, kBlack));
  WritePngFile(folder.File("+200.png"), Bitmap(9, 9, kBlack));
  // A directory is not a frame, even under a frame's name.
  fs::create_directory(folder.File("300.png"));
  std::ofstream(folder.File("300.txt")) << "x";
  std::string error;
  const std::unique_ptr<RecordedTable> recorded = RecordedTable::Open(folder.Path(), error);
  ASSERT_NE(recorded, nullptr) << error;
  ASSERT_EQ(recorded->FrameCount(), 3);
  EXPECT_EQ(recorded->FrameStartMs(0), 20);
  EXPECT_EQ(recorded->FrameStartMs(1), 1500);
  EXPECT_EQ(recorded->FrameStartMs(2), kMaxFrameMs);
  // Red is what was written to 1500.png: the picture moved along with its time when the frames
  // were sorted.
  EXPECT_EQ(recorded->FramePicture(1, 0, 0).ColorAt(0, 0), kRed);
}

}  // namespace
}  // namespace tallovik
