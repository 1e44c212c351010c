// Writes the fuzzers' seed inputs: parts of drawn tables, real rank glyphs, a whole deal on the
// simulated desktop with the faults the ticks meet, and frames written by the PNG writer.
//   tallovik-fuzz-seeds FOLDER      writes FOLDER/<target>/<name>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "board/BoardRenderer.h"
#include "png/PngFile.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/table/TableRenderer.h"

namespace {

namespace fs = std::filesystem;
using tallovik::Bitmap;

// Writes values as the harnesses' FuzzInput reads them back.
class SeedWriter {
 public:
  SeedWriter& Byte(uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  // `value` in lo..hi, as FuzzInput::Range takes it.
  SeedWriter& Range(int64_t lo, int64_t hi, int64_t value) {
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    const uint64_t raw = static_cast<uint64_t>(value - lo);
    const int bytes = span <= 256 ? 1 : span <= 65536 ? 2 : 4;
    for (int i = bytes - 1; i >= 0; --i)
      Byte(static_cast<uint8_t>(raw >> (8 * i)));
    return *this;
  }
  SeedWriter& Bytes(const std::vector<uint8_t>& more) {
    // One byte at a time: GCC 12 at -O3 takes the range insert for a copy out of bounds.
    for (uint8_t b : more)
      bytes_.push_back(b);
    return *this;
  }
  SeedWriter& Random(uint32_t seed, size_t count) {
    std::mt19937 random(seed);
    for (size_t i = 0; i < count; ++i)
      Byte(static_cast<uint8_t>(random()));
    return *this;
  }
  const std::vector<uint8_t>& Data() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

void Save(const fs::path& folder, const std::string& name, const SeedWriter& seed) {
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(seed.Data().data()),
            static_cast<std::streamsize>(seed.Data().size()));
}

std::vector<uint8_t> PngBytes(const Bitmap& picture, const fs::path& scratch) {
  tallovik::WritePngFile(scratch.string(), picture);
  std::ifstream in(scratch, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  fs::remove(scratch);
  return bytes;
}

// A part of the drawn table (800 x 700), of any size up to 800 x 200: left, top, width - 1,
// height - 1 as the imaging harness reads them.
SeedWriter TablePart(int32_t left, int32_t top, int32_t width, int32_t height) {
  SeedWriter s;
  s.Byte(16)
      .Range(0, 799, left)
      .Range(0, 699, top)
      .Range(0, 799, width - 1)
      .Range(0, 199, height - 1);
  return s;
}

void ImagingSeeds(const fs::path& folder) {
  // The hand band and the play band of an 800 x 700 table, a card's corner, and random pictures.
  Save(folder, "hand-band", TablePart(96, 539, 672, 151).Range(0, 4, 0).Random(1, 64));
  Save(folder, "play-band", TablePart(72, 273, 664, 84).Range(0, 4, 1).Random(2, 64));
  Save(folder, "card-corner", TablePart(150, 560, 40, 60).Range(0, 4, 0).Random(3, 64));
  for (uint32_t i = 0; i < 4; ++i)
    Save(folder, "random-" + std::to_string(i), SeedWriter().Byte(1).Random(10 + i, 300));
}

void RecognitionSeeds(const fs::path& folder) {
  for (int32_t rank = 0; rank < 13; rank += 4) {
    Save(folder, "rank-glyph-" + std::to_string(rank),
         SeedWriter()
             .Byte(1)
             .Range(0, 12, rank)
             .Range(0, 3, 0)
             .Random(static_cast<uint32_t>(20 + rank), 200));
  }
  for (uint32_t i = 0; i < 3; ++i)
    Save(folder, "random-" + std::to_string(i), SeedWriter().Random(40 + i, 400));
}

// The built-in deal from the given step, eight moments 0.45 s apart, unpatched, in an 800 x 700
// window; then the ops that follow.
SeedWriter DealOnTheDesktop(int64_t firstStep = 0) {
  SeedWriter s;
  if (firstStep == 0) {
    s.Byte(1);
  } else {
    const int64_t steps = static_cast<int64_t>(tallovik::BuiltInDeal().Steps.size());
    s.Byte(0).Range(0, steps - 1, firstStep);
  }
  s.Range(1, 8, 8).Range(0, 600, 500);
  for (int i = 0; i < 8; ++i)
    s.Range(0, 64, 0).Range(100, 1000, 450).Range(1, 3, 1);
  s.Byte(2).Range(701, 899, 800).Range(601, 799, 700);
  return s;
}

void TicksSeeds(const fs::path& folder) {
  Save(folder, "deal", DealOnTheDesktop());
  // From the hand shown on: the bottom cards and the opponents' plays.
  Save(folder, "plays", DealOnTheDesktop(4));
  // Run 3 s, then grow the window to 3000 x 2000, run, and back to 800 x 700.
  Save(folder, "grown-mid-deal",
       DealOnTheDesktop()
           .Byte(0)
           .Range(1, 1000, 1000)
           .Byte(0)
           .Range(1, 1000, 1000)
           .Byte(1)
           .Byte(1)
           .Range(-10, 20000, 3000)
           .Range(-10, 140000, 2000)
           .Byte(0)
           .Range(1, 1000, 1000)
           .Byte(1)
           .Byte(2)
           .Range(701, 899, 800)
           .Range(601, 799, 700));
  Save(folder, "hidden-covered-refused",
       DealOnTheDesktop()
           .Byte(0)
           .Range(1, 1000, 900)
           .Byte(3)
           .Byte(0)
           .Range(1, 1000, 500)
           .Byte(3)
           .Byte(5)
           .Range(0, 3, 0)
           .Range(1, 60, 20)
           .Byte(0)
           .Range(1, 1000, 700)
           .Byte(6)
           .Byte(7)
           .Byte(0)
           .Range(1, 1000, 600)
           .Byte(7));
  Save(folder, "closed-moved",
       DealOnTheDesktop()
           .Byte(0)
           .Range(1, 1000, 1000)
           .Byte(4)
           .Byte(0)
           .Range(1, 1000, 400)
           .Byte(4)
           .Byte(2)
           .Byte(1)
           .Range(-1000, 2000, 100)
           .Range(-800, 1200, 50));
}

void FilesSeeds(const fs::path& folder) {
  const fs::path scratch = fs::temp_directory_path() / "tallovik-fuzz-seed.png";
  const Bitmap table = tallovik::RenderTable(tallovik::BuiltInDeal().Steps.back().Table, 701, 601);
  const std::vector<std::vector<uint8_t>> pngs = {PngBytes(table, scratch),
                                                  PngBytes(Bitmap(3, 2, tallovik::kRed), scratch)};
  int index = 0;
  for (const std::vector<uint8_t>& png : pngs) {
    if (png.size() > 65535)
      continue;
    // The picture, then a folder of it as "0.png" and "1500.png" (content: the input's picture),
    // a file named with leading zeros and one with 15 digits.
    SeedWriter s;
    s.Range(0, 65535, static_cast<int64_t>(png.size())).Bytes(png);
    s.Range(0, 6, 4);
    s.Byte(9).Range(0, 4000, 0).Byte(4);
    s.Byte(9).Range(0, 4000, 1500).Byte(4);
    s.Byte(0).Range(1, 30, 3).Range(0, 9999, 2500).Byte(6);
    s.Byte(1).Range(15, 25, 15).Random(5, 15).Byte(5);
    Save(folder, "frames-" + std::to_string(index++), s);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tallovik-fuzz-seeds FOLDER\n");
    return 2;
  }
  const fs::path root = argv[1];
  ImagingSeeds(root / "imaging");
  // The scaled target takes the same pictures (its first byte chooses between one of them and a
  // part of the drawn table).
  ImagingSeeds(root / "scaled");
  RecognitionSeeds(root / "recognition");
  TicksSeeds(root / "ticks");
  FilesSeeds(root / "files");
  std::printf("seeds written to %s\n", root.string().c_str());
  return 0;
}
