/*
 * Chooses the one status text to show by testing conditions in order of priority, the first match
 * returning. A stopped recording hides everything else, and what the counter sees is the fallback.
 */
#include "shell/StatusLine.h"

#include <array>

#include "shell/ShellTexts.h"

namespace tallovik {
namespace {

// Decimal digits without a temporary string.
void AppendNumber(uint64_t value, std::wstring& text) {
  // The largest 64-bit value has 20 digits, so the buffer holds any input.
  std::array<wchar_t, 20> digits{};
  size_t count = 0;
  // Digits come out lowest first, 807 as 7, 0, 8, and are appended backwards. The body runs once
  // even for zero, giving "0".
  do {
    digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  } while (value > 0 && count < digits.size());
  while (count > 0)
    text += digits[--count];
}

const wchar_t* SightText(TableSight sight) {
  switch (sight) {
    case TableSight::NoTable:
      return kNoTableText;
    case TableSight::WaitingForDeal:
      return kWaitingForDealText;
    case TableSight::JoinedMidDeal:
      return kJoinedMidDealText;
    case TableSight::Counting:
      return kCountingText;
    case TableSight::Covered:
      return kCoveredText;
    case TableSight::BoardRestarted:
      return kBoardRestartedText;
  }
  return kNoTableText;
}

}  // namespace

void ComposeStatusLine(TableSight sight, ProbeWindowSize wrongSize,
                       std::optional<RecordingState> recording, std::wstring& text) {
  text.clear();
  // An empty optional equals no state, so without a recorder all three recording tests fail.
  if (recording == RecordingState::SizeCapReached) {
    text = kRecordingCapStatusText;
    return;
  }
  if (recording == RecordingState::WriteFailed) {
    text = kRecordingFailedStatusText;
    return;
  }
  if (recording == RecordingState::Recording && sight == TableSight::Counting) {
    text = kRecordingStatusText;
    return;
  }
  // Both sides must be positive, which also keeps the unsigned casts below from wrapping.
  if (sight == TableSight::NoTable && wrongSize.Width > 0 && wrongSize.Height > 0) {
    text = kNoTableWindowSizeText;
    AppendNumber(static_cast<uint64_t>(wrongSize.Width), text);
    text += kSizeTimesText;
    AppendNumber(static_cast<uint64_t>(wrongSize.Height), text);
    return;
  }
  text = SightText(sight);
}

}  // namespace tallovik
