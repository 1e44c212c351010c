// Every input kept under fuzz/regression/<target>/ (each once made a harness crash, hang or break
// a property) and every seed under fuzz/corpus/<target>/ runs through its harness here, in every
// build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Harnesses.h"

namespace tallovik::fuzz {
namespace {

namespace fs = std::filesystem;

using Harness = Findings (*)(const uint8_t*, size_t);

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file())
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Runs every saved input of the target; returns how many there were.
size_t Replay(const std::string& target, Harness harness) {
  size_t count = 0;
  for (const char* kind : {"regression", "corpus"}) {
    for (const fs::path& file : FilesIn(fs::path(TALLOVIK_FUZZ_DIR) / kind / target)) {
      SCOPED_TRACE(file.string());
      std::ifstream in(file, std::ios::binary);
      const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
      const Findings findings = harness(bytes.data(), bytes.size());
      for (const std::string& property : findings.Broken())
        ADD_FAILURE() << "broken property: " << property;
      ++count;
    }
  }
  return count;
}

TEST(FuzzRegression, SavedInputsKeepEveryPropertyInEachHarness) {
  const struct {
    const char* Target;
    Harness Body;
  } targets[] = {{"imaging", FuzzImaging},
                 {"scaled", FuzzScaled},
                 {"recognition", FuzzRecognition},
                 {"ticks", FuzzTicks},
                 {"files", FuzzFiles}};
  for (const auto& t : targets) {
    SCOPED_TRACE(t.Target);
    EXPECT_GT(Replay(t.Target, t.Body), 0u) << "no seeds for " << t.Target;
  }
}

}  // namespace
}  // namespace tallovik::fuzz
