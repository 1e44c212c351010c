#include "shell/StatusLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ShellTexts.h"

namespace tallovik {
namespace {

TEST(StatusLine, SaysWhatTheCounterSeesAndWhatARecordingNeedsSaying) {
  struct Case {
    TableSight Sight;
    ProbeWindowSize WrongSize;
    std::optional<RecordingState> Recording;
    std::wstring Text;
  };
  using enum TableSight;
  const std::vector<Case> cases = {
      {NoTable, {}, {}, kNoTableText},
      {NoTable, {1920, 1080}, {}, std::wstring(kNoTableWindowSizeText) + L"1920×1080"},
      {WaitingForDeal, {1920, 1080}, {}, kWaitingForDealText},  // a size only with no table
      {WaitingForDeal, {}, {}, kWaitingForDealText},
      {JoinedMidDeal, {}, {}, kJoinedMidDealText},
      {Counting, {}, {}, kCountingText},
      {Covered, {}, {}, kCoveredText},
      {BoardRestarted, {}, {}, kBoardRestartedText},
      // Recording: all well, it says it records; anything to do, the counter's line.
      {Counting, {}, RecordingState::Recording, kRecordingStatusText},
      {NoTable, {}, RecordingState::Recording, kNoTableText},
      {Covered, {}, RecordingState::Recording, kCoveredText},
      // A stopped recording is said whatever the counter sees.
      {Counting, {}, RecordingState::SizeCapReached, kRecordingCapStatusText},
      {NoTable, {}, RecordingState::WriteFailed, kRecordingFailedStatusText},
  };
  std::wstring text = L"anything before";
  for (const Case& c : cases) {
    ComposeStatusLine(c.Sight, c.WrongSize, c.Recording, text);
    EXPECT_TRUE(text == c.Text) << static_cast<int>(c.Sight);
  }
}

// The line is 264 pixels wide at 96 dpi: about 16 CJK characters at most.
TEST(StatusLine, EveryLineIsShort) {
  for (const wchar_t* text : {kNoTableText, kWaitingForDealText, kJoinedMidDealText, kCountingText,
                              kCoveredText, kBoardRestartedText, kRecordingStatusText,
                              kRecordingCapStatusText, kRecordingFailedStatusText}) {
    EXPECT_LE(std::wstring(text).size(), 3u + 16u);
  }
  std::wstring text;
  ComposeStatusLine(TableSight::NoTable, {99999, 99999}, {}, text);
  EXPECT_LE(text.size(), 3u + 11u + 11u);  // eleven characters, then W×H
}

}  // namespace
}  // namespace tallovik
