/*
 * Reads the command line in one pass, each option taking the argument after it as its value.
 * Results gather in a local copy that reaches the caller only at the end, so a failure leaves the
 * caller's options untouched.
 */
#include "shell/RecordingOptions.h"

#include "shell/ShellTexts.h"

namespace tallovik {
namespace {

// Whole decimal megabytes, 1 .. kMaxRecordLimitMb.
bool ParseMegabytes(const std::wstring& text, int64_t& megabytes) {
  // Seven digits are enough for 1000000 and keep the sum below far from overflowing.
  if (text.empty() || text.size() > 7)
    return false;
  int64_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9')
      return false;
    value = value * 10 + (c - L'0');
  }
  if (value < 1 || value > kMaxRecordLimitMb)
    return false;
  megabytes = value;
  return true;
}

}  // namespace

bool ParseRecordingOptions(const std::vector<std::wstring>& arguments, RecordingOptions& options,
                           std::wstring& error) {
  RecordingOptions parsed;
  bool limitGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& arg = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (arg == L"--record") {
      if (!hasValue || arguments[i + 1].empty()) {
        error = kRecordNeedsFolderText;
        return false;
      }
      if (parsed.Record) {
        error = kRecordTwiceText;
        return false;
      }
      parsed.Record = true;
      // Steps past the folder, which is taken as it stands even if it looks like an option.
      parsed.Folder = arguments[++i];
    } else if (arg == L"--record-limit") {
      int64_t megabytes = 0;
      if (!hasValue || !ParseMegabytes(arguments[i + 1], megabytes)) {
        error = kRecordLimitNeedsSizeText + std::to_wstring(kMaxRecordLimitMb);
        return false;
      }
      ++i;
      // A repeated limit replaces the earlier one.
      parsed.LimitBytes = megabytes * 1'000'000;
      limitGiven = true;
    } else {
      error = kUnknownArgumentText + arg;
      return false;
    }
  }
  // Checked after the loop, so the limit may also come before --record.
  if (limitGiven && !parsed.Record) {
    error = kRecordLimitAloneText;
    return false;
  }
  options = parsed;
  return true;
}

}  // namespace tallovik
