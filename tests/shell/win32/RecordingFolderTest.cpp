// The recording folder of Tallovik.exe on the Windows disk.
#include "shell/win32/RecordingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "imaging/Bitmap.h"
#include "shell/ShellTexts.h"
#include "support/TempFolder.h"

namespace tallovik {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as they are on disk, so a "\r\n" in the log would not compare
// equal to "\n".
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RecordingFolder, OpensOnlyANewOrEmptyFolderAndNeverOverwrites) {
  const testing::TempFolder temp("recording-folder");
  const fs::path root = fs::path(temp.Path());
  // Two missing levels, a space and a CJK sign, and a trailing separator.
  const fs::path nested = root / L"new" / L"牌 rec";
  std::wstring why;
  {
    // The inner block destroys the output before the files are read back below.
    const auto output = RecordingFolder::Open(nested.wstring() + L"\\", why);
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->AppendToLog("1 1 tick\n"));
    EXPECT_GT(output->WritePicture("000001.png", Bitmap(3, 2, kRed)), 0);
    // A name already taken gives -1 and leaves the first picture as it was.
    EXPECT_EQ(output->WritePicture("000001.png", Bitmap(1, 1, kRed)), -1);
  }
  // The header line is written by RecordingFolder itself, ahead of the text appended above.
  EXPECT_EQ(ReadFile(nested / "recording.txt"), "tallovik-recording 1\n1 1 tick\n");
  EXPECT_GT(fs::file_size(nested / "000001.png"), 1u);  // the first picture, untouched

  fs::create_directories(root / "empty");
  EXPECT_NE(RecordingFolder::Open((root / "empty").wstring(), why), nullptr);

  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // used.
  std::ofstream(root / "file") << "x";
  // The nested folder is refused now because it holds the log and picture from the first block;
  // "below" cannot be made because its parent is a file.
  const struct {
    fs::path Folder;
    const wchar_t* Why;
  } refused[] = {
      {nested, kFolderNotEmptyText},
      {root / "file", kFolderIsAFileText},
      {root / "file" / "below", kFolderNotMadeText},
  };
  for (const auto& c : refused) {
    // Cleared so that the text of the previous case cannot pass for this one.
    why.clear();
    EXPECT_EQ(RecordingFolder::Open(c.Folder.wstring(), why), nullptr) << c.Folder.string();
    EXPECT_EQ(why, c.Why) << c.Folder.string();
  }
  EXPECT_EQ(ReadFile(root / "file"), "x");
}

}  // namespace
}  // namespace tallovik
