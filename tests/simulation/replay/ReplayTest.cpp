/*
 * Plays a known deal through files: a timeline is written as a folder of PNG frames, the folder is
 * replayed, and the board read from the result is compared with the one computed from the same
 * timeline. The replay reports board changes through a callback while it runs and fills a result
 * with the frame count, sizes, end time and final board. Failures come back as false plus an error
 * text, so the refusal tests look for a telling part of that text.
 */
#include "simulation/replay/Replay.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardRenderer.h"
#include "board/LockIcon.h"
#include "png/BoardPng.h"
#include "png/PngFile.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/replay/FrameFolder.h"
#include "support/BitmapAsserts.h"
#include "support/BuiltInPictures.h"
#include "support/TempFolder.h"

namespace tallovik {
namespace {

namespace fs = std::filesystem;

using testing::TempFolder;

using testing::BuiltInPictures;

TEST(Replay, FramesWrittenBySimulatorReplayToTheGroundTruth) {
  // The first frame comes late: until then the window shows nothing.
  const Timeline timeline = BuiltInDeal(1000).Steps;
  TempFolder folder("builtin");
  std::string error;
  ASSERT_TRUE(WriteFrameFolder(folder.Path(), timeline, 899, 799, TableLook{}, error)) << error;

  std::vector<BoardChange> changes;
  ReplayResult result;
  ASSERT_TRUE(ReplayFrameFolder(
      folder.Path(), BuiltInPictures(), [&](const BoardChange& c) { changes.push_back(c); }, result,
      error))
      << error;
  EXPECT_EQ(result.FrameCount, static_cast<int32_t>(timeline.size()));
  EXPECT_EQ(result.FrameWidth, 899);
  EXPECT_EQ(result.FrameHeight, 799);
  // No later frame ends the last one, so the replay has to go on for at least kReplayLastFrameMs
  // after it appears.
  EXPECT_GE(result.EndMs, timeline.back().AtMs + kReplayLastFrameMs);

  const BoardReadout board = ReadBoard(result.FinalBoard);
  EXPECT_EQ(board, ExpectedBoards(timeline).back());
  // The groups add up to 4, 13 and 17 cards. That makes 34, the 54 cards of the pack less the 17
  // of the own hand and the 3 bottom cards.
  EXPECT_EQ(ReplayFinalLine(board),
            "final unseen=0,1,0,3,0,0,0,0,0,0,0,0,0,0,0 left=0,0,2,0,0,0,0,0,4,3,3,0,1,0,0 "
            "right=1,2,0,0,0,2,1,3,0,1,1,3,1,1,1");
  // Own hand, bottom cards, then the opponents' plays: one change each.
  ASSERT_EQ(changes.size(), 11u);
  EXPECT_EQ(changes.back().After, board);
  // With only the own hand counted, the unseen cards add up to 54 - 17 = 37 and both opponents'
  // rows are still zero.
  EXPECT_EQ(ReplayChangeLine(changes.front()),
            std::to_string(changes.front().AtMs) +
                " ms unseen=1,4,2,3,0,2,1,3,4,4,4,4,3,1,1 left=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 "
                "right=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

// Placed away from the screen's centre, on the primary screen or on a monitor left of it, the
// table is found there and read to the same board.
TEST(Replay, FramesReplayWhereverTheTableIsPlaced) {
  const Timeline timeline = BuiltInDeal(1000).Steps;
  TempFolder folder("placed");
  std::string error;
  ASSERT_TRUE(WriteFrameFolder(folder.Path(), timeline, 800, 700, TableLook{}, error)) << error;
  // One folder serves both rounds, as only the place on the screen differs. At 800 pixels wide,
  // the second table spans x from -1100 to -300, entirely left of the primary screen's origin.
  for (const WindowPlace place : {WindowPlace{40, 40}, WindowPlace{-1100, -50}}) {
    SCOPED_TRACE(std::to_string(place.Left) + ", " + std::to_string(place.Top));
    ReplayResult result;
    ASSERT_TRUE(
        ReplayFrameFolder(folder.Path(), BuiltInPictures(), {}, result, error, {}, {}, place))
        << error;
    EXPECT_EQ(ReadBoard(result.FinalBoard), ExpectedBoards(timeline).back());
  }
}

TEST(Replay, StretchedFramesReplayToTheSameBoardAsUnstretchedOnes) {
  // The table as a 150 % display shows it: 800 x 700 drawn as 1200 x 1050 screen pixels.
  const Timeline timeline = BuiltInDeal(1000).Steps;
  TempFolder plain("plain");
  TempFolder stretched("stretched");
  std::string error;
  ASSERT_TRUE(WriteFrameFolder(plain.Path(), timeline, 800, 700, TableLook{}, error)) << error;
  ASSERT_TRUE(
      WriteFrameFolder(stretched.Path(), timeline, 800, 700, TableLook{}, error, ScaleRatio{3, 2}))
      << error;
  // Only the text of each board is kept, without its time, so the two runs must pass through the
  // same boards in the same order but may report them at different moments.
  std::vector<std::string> plainLines;
  std::vector<std::string> stretchedLines;
  ReplayResult plainResult;
  ReplayResult stretchedResult;
  ASSERT_TRUE(ReplayFrameFolder(
      plain.Path(), BuiltInPictures(),
      [&](const BoardChange& c) { plainLines.push_back(BoardReadoutText(c.After)); }, plainResult,
      error))
      << error;
  ASSERT_TRUE(ReplayFrameFolder(
      stretched.Path(), BuiltInPictures(),
      [&](const BoardChange& c) { stretchedLines.push_back(BoardReadoutText(c.After)); },
      stretchedResult, error, {}, ScaleRatio{3, 2}))
      << error;
  EXPECT_EQ(stretchedResult.FrameWidth, 1200);
  EXPECT_EQ(stretchedResult.FrameHeight, 1050);
  EXPECT_EQ(stretchedLines, plainLines);
  EXPECT_EQ(ReadBoard(stretchedResult.FinalBoard), ExpectedBoards(timeline).back());
  // The same frames taken for 100 % are no table (1200 x 1050), and the plain ones taken for
  // 150 % are too small (533 x 467).
  EXPECT_FALSE(ReplayFrameFolder(stretched.Path(), BuiltInPictures(), {}, stretchedResult, error));
  // Both results are reused for the refused replays, which is why the checks on the good runs come
  // first.
  EXPECT_NE(error.find("1200 x 1050"), std::string::npos) << error;
  EXPECT_FALSE(ReplayFrameFolder(plain.Path(), BuiltInPictures(), {}, plainResult, error, {},
                                 ScaleRatio{3, 2}));
  EXPECT_NE(error.find("800 x 700 pixels on the screen"), std::string::npos) << error;
}

// One recording that must be refused. Name labels the failure and the temporary folder, Make fills
// that folder, and Says is a part of the error text that has to appear.
struct BadRecording {
  const char* Name;
  std::function<void(const TempFolder&)> Make;
  const char* Says;
};

TEST(Replay, BadRecordingsAreRefusedWithTheReason) {
  // Some of the lambdas below hold this bitmap by reference and run only in the loop, so it must
  // live as long as the cases do.
  const Bitmap table(800, 700, kWhite);
  const std::vector<BadRecording> cases = {
      {"no_frames", [](const TempFolder& f) { std::ofstream(f.File("readme.txt")) << "empty"; },
       "no frames"},
      {"sizes_differ",
       [&](const TempFolder& f) {
         WritePngFile(f.File("0.png"), table);
         // 801 x 700 would be a valid table size by itself, which leaves the mismatch with the
         // first frame as the reason to refuse.
         WritePngFile(f.File("100.png"), Bitmap(801, 700, kWhite));
       },
       "the first frame 800 x 700"},
      {"not_a_table_size",
       [](const TempFolder& f) {
         // Both frames have the same size, so the refusal comes from the size range and not from a
         // difference between frames.
         WritePngFile(f.File("0.png"), Bitmap(640, 480, kWhite));
         WritePngFile(f.File("100.png"), Bitmap(640, 480, kWhite));
       },
       "the frames are 640 x 480 pixels; a table window is 701..899 x 601..799"},
      {"not_a_png",
       [&](const TempFolder& f) {
         WritePngFile(f.File("0.png"), table);
         std::ofstream(f.File("100.png")) << "not a picture";
       },
       "not a readable PNG"},
      // The header is whole, so the frame passes the listing; its picture is cut short.
      {"truncated_png",
       [&](const TempFolder& f) {
         WritePngFile(f.File("0.png"), RenderTable(BuiltInDeal().Steps.back().Table, 800, 700));
         WritePngFile(f.File("100.png"), RenderTable(BuiltInDeal().Steps[5].Table, 800, 700));
         // A PNG keeps its width and height in the first 33 bytes, so 300 bytes leave them
         // readable. The full picture has to be larger than that, since resize_file would
         // otherwise pad the file instead of cutting it.
         fs::resize_file(f.File("100.png"), 300);
       },
       "100.png cannot be read"},
  };
  for (const BadRecording& c : cases) {
    SCOPED_TRACE(c.Name);
    TempFolder folder(c.Name);
    c.Make(folder);
    ReplayResult result;
    std::string error;
    EXPECT_FALSE(ReplayFrameFolder(folder.Path(), BuiltInPictures(), {}, result, error));
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
  }
  ReplayResult result;
  std::string error;
  // A folder that does not exist gets its own message, distinct from the one for a folder without
  // frames.
  EXPECT_FALSE(
      ReplayFrameFolder("/nonexistent/tallovik/frames", BuiltInPictures(), {}, result, error));
  EXPECT_NE(error.find("cannot read the folder /nonexistent/tallovik/frames"), std::string::npos)
      << error;
}

TEST(Replay, BoardPictureIsThePanelAsRendered) {
  TempFolder folder("board");
  CountBoard board;
  BuildBoard(board, BuiltInPictures().RankPictures, BuiltInPictures().SmallJoker,
             BuiltInPictures().BigJoker);
  KindCounts counts{};
  // Counts other than zero make the compared picture show more than an empty side.
  counts[0] = 2;
  counts[13] = 1;
  ApplyCountsToBoard(board, counts, Side::Left);

  std::string error;
  ASSERT_TRUE(WriteBoardPng(board, folder.File("board.png"), error)) << error;
  // The file is decoded again and compared by pixels, so the test does not depend on how the PNG
  // is compressed.
  Bitmap written;
  ASSERT_TRUE(ReadPngFile(folder.File("board.png"), written));
  Bitmap panel;
  RenderBoardPanel(board, LockIconPicture(), panel);
  EXPECT_TRUE(testing::SameBitmap(panel, written));

  // The subfolder was never created, and the writer must report that as an error.
  EXPECT_FALSE(WriteBoardPng(board, folder.File("missing/board.png"), error));
  EXPECT_NE(error.find("cannot write the board picture"), std::string::npos) << error;
}

}  // namespace
}  // namespace tallovik
