#include "shell/RecordingOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallovik {
namespace {

TEST(RecordingOptions, ReadsRecordAndItsLimitAndNothingElse) {
  struct Case {
    std::vector<std::wstring> Arguments;
    bool Record;
    const wchar_t* Folder;
    int64_t LimitBytes;
  };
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
    EXPECT_EQ(options.Folder.wstring(), c.Folder);
    EXPECT_EQ(options.LimitBytes, c.LimitBytes);
  }

  const std::vector<std::pair<std::vector<std::wstring>, std::wstring>> bad = {
      {{L"--record"}, L"--record needs a folder"},
      {{L"--record", L""}, L"--record needs a folder"},
      {{L"--record", L"a", L"--record", L"b"}, L"--record is given twice"},
      {{L"--record", L"a", L"--record-limit", L"0"}, L"--record-limit needs a size in megabytes"},
      {{L"--record", L"a", L"--record-limit", L"1000001"}, L"--record-limit needs a size"},
      {{L"--record", L"a", L"--record-limit", L"-5"}, L"--record-limit needs a size"},
      {{L"--record", L"a", L"--record-limit"}, L"--record-limit needs a size"},
      {{L"--record-limit", L"5"}, L"--record-limit goes with --record"},
      {{L"/record", L"a"}, L"unknown argument '/record'"},
  };
  for (const auto& [arguments, says] : bad) {
    RecordingOptions options;
    std::wstring error;
    EXPECT_FALSE(ParseRecordingOptions(arguments, options, error));
    EXPECT_EQ(error.rfind(says, 0), 0u) << std::string(error.begin(), error.end());
  }
}

}  // namespace
}  // namespace tallovik
