// Tallovik.exe --record on a real (Wine) screen: the program records what it reads of the
// stand-in client into a folder named with spaces and non-ASCII characters; the test command then
// replays that folder on Linux (it compares the replay's final line with expected-final.txt,
// written beside the recording). A folder that is not empty is refused with a message, and the
// program runs without recording.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/BoardReadout.h"
#include "endtoend/win32/ExeHarness.h"
#include "endtoend/win32/Screenshots.h"
#include "shell/ShellTexts.h"
#include "shell/win32/MainWindow.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/table/TableFeed.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::PumpMessagesUntil;
using testing::WaitForVisibleWindow;

TEST(TallovikExeRecording, RecordsARealDealIntoTheFolderNamedOnItsCommandLine) {
  const fs::path root = testing::FreshFolder(L"wine-recording");
  const fs::path folder = root / L"deal r\u00e9cord \u724c";  // a space, an accent, a CJK sign
  ScriptedTable feed(BuiltInDeal().Steps);
  testing::TestWindow client(testing::ClientWindowRect(), feed.FramePicture(0, 800, 700));

  const fs::path runFolder = testing::FreshFolder(L"run-record");
  testing::RunningTallovik program(L"--record \"" + folder.wstring() + L"\" --record-limit 100",
                                   runFolder);
  ASSERT_TRUE(program.Started());
  // The caption says that it records.
  const HWND mainWindow = WaitForVisibleWindow(MainWindow::kClassName, kRecordingCaption);
  ASSERT_NE(mainWindow, nullptr) << "no window captioned as recording";

  testing::PlayDeal(client, feed);
  // The caption and the status line while it records, for a person to read.
  EXPECT_TRUE(testing::SavePng(testing::CaptureWindow(mainWindow),
                               testing::ScreenshotFolder() / "recording.png"));
  PostMessageW(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0);

  EXPECT_TRUE(fs::is_regular_file(folder / "recording.txt"));
  EXPECT_TRUE(fs::is_regular_file(folder / "000001.png"));
  EXPECT_TRUE(fs::is_empty(runFolder));
  // For the replay on Linux: the line it must end with.
  std::ofstream(root / "expected-final.txt", std::ios::binary)
      << "final " << BoardReadoutText(ExpectedBoards(feed.Steps()).back()) << "\n";
}

TEST(TallovikExeRecording, RefusesAFolderThatIsNotEmptyAndRunsWithoutRecording) {
  const fs::path folder = testing::FreshFolder(L"run-not-empty");
  std::ofstream(folder / "keep.txt") << "mine";
  testing::RunningTallovik program(L"--record \"" + folder.wstring() + L"\"", folder);
  ASSERT_TRUE(program.Started());

  const HWND message = WaitForVisibleWindow(L"#32770", kMainCaption);
  ASSERT_NE(message, nullptr) << "no message about the folder";
  PumpMessagesUntil([] { return false; }, 500ms);  // let it paint
  EXPECT_TRUE(testing::SavePng(testing::CaptureWindow(message),
                               testing::ScreenshotFolder() / "recording-refused.png"));
  PostMessageW(message, WM_COMMAND, IDOK, 0);
  const HWND mainWindow = WaitForVisibleWindow(MainWindow::kClassName, kMainCaption);
  ASSERT_NE(mainWindow, nullptr) << "the program did not go on without recording";
  PumpMessagesUntil([] { return false; }, 1000ms);  // a few ticks
  PostMessageW(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0);

  int32_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename(), "keep.txt");
    ++files;
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace tallovik
