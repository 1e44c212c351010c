/*
 * Feeds argument lists to ParseRecordingOptions and checks the options it fills in or, for a
 * refused list, how the error text begins.
 */
#include "shell/RecordingOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ShellTexts.h"

namespace tallovik {
namespace {

TEST(RecordingOptions, ReadsRecordAndItsLimitAndNothingElse) {
  struct Case {
    std::vector<std::wstring> Arguments;
    bool Record;
    const wchar_t* Folder;
    int64_t LimitBytes;
  };
  // The limit is given in millions of bytes: 20 becomes 20'000'000, and with no limit it is
  // 500'000'000. The two options may come in either order. The largest limit, 1000000, gives 10^12
  // bytes, which needs the 64-bit field.
  const std::vector<Case> good = {
      {{}, false, L"", 500'000'000},
      {{L"--record", L"C:\\my games\\rec"}, true, L"C:\\my games\\rec", 500'000'000},
      {{L"--record-limit", L"20", L"--record", L"rec"}, true, L"rec", 20'000'000},
      {{L"--record", L"rec", L"--record-limit", L"1000000"}, true, L"rec", 1'000'000'000'000},
  };
  for (const Case& c : good) {
    RecordingOptions options;
    std::wstring error;
    ASSERT_TRUE(ParseRecordingOptions(c.Arguments, options, error));
    EXPECT_EQ(options.Record, c.Record);
    EXPECT_EQ(options.Folder, c.Folder);
    EXPECT_EQ(options.LimitBytes, c.LimitBytes);
  }

  // Each refusal says what is wrong, in the program's language.
  const std::wstring limitNeedsSize = kRecordLimitNeedsSizeText;
  // Each list is paired with the start of its error. The case of limit 0 also expects the largest
  // limit, 1000000, right after the fixed text; 1000001 is the first value above it.
  const std::vector<std::pair<std::vector<std::wstring>, std::wstring>> bad = {
      {{L"--record"}, kRecordNeedsFolderText},
      {{L"--record", L""}, kRecordNeedsFolderText},
      {{L"--record", L"a", L"--record", L"b"}, kRecordTwiceText},
      {{L"--record", L"a", L"--record-limit", L"0"}, limitNeedsSize + L"1000000"},
      {{L"--record", L"a", L"--record-limit", L"1000001"}, limitNeedsSize},
      {{L"--record", L"a", L"--record-limit", L"-5"}, limitNeedsSize},
      {{L"--record", L"a", L"--record-limit"}, limitNeedsSize},
      {{L"--record-limit", L"5"}, kRecordLimitAloneText},
      {{L"/record", L"a"}, std::wstring(kUnknownArgumentText) + L"/record"},
  };
  for (const auto& [arguments, says] : bad) {
    RecordingOptions options;
    std::wstring error;
    EXPECT_FALSE(ParseRecordingOptions(arguments, options, error));
    // rfind with position 0 can match only at the start, so this is a prefix test, and the rest of
    // the message stays free.
    EXPECT_EQ(error.rfind(says, 0), 0u) << std::string(error.begin(), error.end());
  }
}

}  // namespace
}  // namespace tallovik
