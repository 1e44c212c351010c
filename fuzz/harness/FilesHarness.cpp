// PNG bytes through the reader, and frame folders with odd entries (leading zeros, long numbers,
// signs, upper-case extensions, non-ASCII digits, newlines, folders and symbolic links named like
// frames) through the folder listing, the size check, the decoder and the replay.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzBitmaps.h"
#include "FuzzInput.h"
#include "Harnesses.h"
#include "board/BoardReadout.h"
#include "cards/TableSize.h"
#include "png/PngFile.h"
#include "recognition/CardPictures.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/replay/FrameFolder.h"
#include "simulation/replay/Replay.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik::fuzz {
namespace {

namespace fs = std::filesystem;

// Only recordings this short are replayed: a replay runs the ticks through all of its time.
constexpr int64_t kMaxReplayedMs = 5000;
// Pictures read back after writing, to check the round trip; larger ones are not worth the time.
constexpr int64_t kMaxRoundTripPixels = 256 * 256;

const CardPictures& Pictures() {
  static const CardPictures pictures = MakeCardPictures();
  return pictures;
}

// This process's own scratch folder (fuzzers may run side by side).
fs::path Scratch() {
  // Composes the path and creates nothing; FuzzFiles makes the folder before the checks write into
  // it.
  return fs::temp_directory_path() / ("tallovik-fuzz-files-" + std::to_string(::getpid()));
}

std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// function returns and the next read by path sees them. A null pointer with size 0 leaves an empty
// file.
void WriteBytes(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Two pictures written once per process: a table window's frame and a tiny picture.
const std::vector<uint8_t>& EncodedPicture(bool table) {
  static const std::vector<std::vector<uint8_t>> encoded = [] {
    std::vector<std::vector<uint8_t>> result;
    // The seed file sits beside the scratch folder, not in it, so writing it does not depend on
    // that folder existing.
    const fs::path path = Scratch().string() + "-seed.png";
    for (const Bitmap& b : {RenderedTable(), Bitmap(2, 2)}) {
      WritePngFile(path.string(), b);
      // Read back at once, since the second picture is written over the same path.
      result.push_back(FileBytes(path));
    }
    fs::remove(path);
    return result;
  }();
  return encoded[table ? 0 : 1];
}

void CheckPngBytes(const uint8_t* data, size_t size, Findings& findings) {
  const Bitmap untouched(1, 1, kRed);
  Bitmap picture = untouched;
  const bool read = ReadPngBytes(data, size, picture);
  if (!read) {
    findings.Check(picture == untouched, "a failed read leaves the bitmap as it was");
    return;
  }
  findings.Check(
      !picture.IsEmpty() && picture.Width() <= kMaxPngSide && picture.Height() <= kMaxPngSide,
      "a picture read is 1..4096 a side");
  // Beside the frames folder rather than inside it, so that the listing in CheckFolder does not
  // meet it.
  const fs::path path = Scratch() / "bytes.png";
  WriteBytes(path, data, size);
  int32_t width = 0;
  int32_t height = 0;
  findings.Check(ReadPngSize(path.string(), width, height) && width == picture.Width() &&
                     height == picture.Height(),
                 "the header's size is the decoded picture's");
  Bitmap fromFile;
  findings.Check(ReadPngFile(path.string(), fromFile) && fromFile == picture,
                 "a file reads as its bytes do");
  // The limit is on the area, not on a side: 4096 x 16 is 65536 pixels and is checked, 4096 x 17
  // is 69632 and is skipped.
  if (int64_t{picture.Width()} * picture.Height() <= kMaxRoundTripPixels) {
    const fs::path copy = Scratch() / "copy.png";
    Bitmap back;
    findings.Check(
        WritePngFile(copy.string(), picture) && ReadPngFile(copy.string(), back) && back == picture,
        "a picture written reads back the same");
  }
}

std::string Digits(FuzzInput& in, int32_t count) {
  std::string digits;
  for (int32_t i = 0; i < count; ++i)
    digits += static_cast<char>('0' + in.Byte() % 10);
  return digits;
}

// One byte picks the shape of the name, with remainders 8 and 9 both giving a plain one. An
// exhausted input picks case 0 with the low ends of its ranges, which makes "00.png".
std::string TakeName(FuzzInput& in) {
  switch (in.Byte() % 10) {
    case 0:
      return std::string(static_cast<size_t>(in.Range(1, 30)), '0') +
             std::to_string(in.Range(0, 9999)) + ".png";
    case 1:
      // Up to 18 digits fit a signed 64-bit integer, and from 20 on a number without leading zeros
      // does not, so both sides of an overflow are reached.
      return Digits(in, in.Range(15, 25)) + ".png";
    case 2: {
      // Built up in place: GCC 12 at -O3 takes `"+" + std::string` for an overlapping copy.
      std::string name(1, in.Bool() ? '+' : '-');
      name += std::to_string(in.Range(0, 9999));
      name += ".png";
      return name;
    }
    case 3:
      return std::to_string(in.Range(0, 9999)) + (in.Bool() ? ".PNG" : ".Png");
    case 4:  // Arabic-Indic and full-width digits
      return in.Bool() ? "\xD9\xA1\xD9\xA2.png" : "\xEF\xBC\x91\xEF\xBC\x92.png";
    case 5:
      return in.Bool() ? "12\n.png" : "1\n2.png";
    case 6:
      // One below the limit, the limit itself and one above, to probe both sides of the listing's
      // bound.
      return std::to_string(kMaxFrameMs - 1 + in.Range(0, 2)) + ".png";
    case 7: {  // any bytes but the separator and NUL
      std::string name;
      const int32_t length = in.Range(1, 40);
      for (int32_t i = 0; i < length; ++i) {
        const char c = static_cast<char>(in.Byte());
        if (c != '/' && c != '\0')
          name += c;
      }
      // Joined to the folder, these names would mean the folder itself or its parent rather than a
      // new entry.
      return name.empty() || name == "." || name == ".." ? "x" : name;
    }
    default:
      // These times stay under kMaxReplayedMs, so a folder of such names can go on to the replay.
      return std::to_string(in.Range(0, 4000)) + ".png";
  }
}

// Fills the folder with entries named and made as the input says.
void MakeFolder(FuzzInput& in, const fs::path& folder, const uint8_t* png, size_t pngSize) {
  std::error_code ec;
  const int32_t entries = in.Range(0, 6);
  fs::path firstFile;
  for (int32_t i = 0; i < entries; ++i) {
    const fs::path path = folder / TakeName(in);
    // Looking at the link itself makes a dangling link count as taken. Following it would report
    // the name as absent, and WriteBytes could then write through the link to its target.
    if (fs::exists(fs::symlink_status(path, ec)))
      continue;
    switch (in.Byte() % 8) {
      case 0:
        fs::create_directory(path, ec);
        break;
      case 1:
        fs::create_symlink(firstFile.empty() ? folder / "missing.png" : firstFile, path, ec);
        break;
      case 2:
        fs::create_symlink(path, path, ec);  // a loop
        break;
      case 3:
        fs::create_directory_symlink(folder, path, ec);
        break;
      case 4:
        WriteBytes(path, png, pngSize);
        break;
      case 5:
        WriteBytes(path, nullptr, 0);
        break;
      case 6: {
        const std::vector<uint8_t>& tiny = EncodedPicture(false);
        WriteBytes(path, tiny.data(), tiny.size());
        break;
      }
      default: {
        const std::vector<uint8_t>& table = EncodedPicture(true);
        WriteBytes(path, table.data(), table.size());
        break;
      }
    }
    // Links fail this test, so a later link made in case 1 points to a real file or to the missing
    // name, not to another link recorded here.
    if (firstFile.empty() && fs::is_regular_file(fs::symlink_status(path, ec)))
      firstFile = path;
  }
}

void CheckFolder(const fs::path& folder, Findings& findings) {
  std::vector<FrameFile> frames;
  int32_t width = 0;
  int32_t height = 0;
  std::string error;
  if (!ListFrameFolder(folder.string(), frames, width, height, error)) {
    findings.Check(!error.empty(), "a refused folder says why");
    return;
  }
  // An accepted folder must hold at least one frame; the same flag keeps the later frames.back()
  // calls off an empty list.
  bool listed = !frames.empty();
  for (size_t i = 0; listed && i < frames.size(); ++i) {
    std::error_code ec;
    int32_t w = 0;
    int32_t h = 0;
    // Times must rise strictly, so two frames at the same millisecond break the property, as does
    // a file whose header differs from the size reported for the folder.
    listed = frames[i].AtMs >= 0 && frames[i].AtMs <= kMaxFrameMs &&
             (i == 0 || frames[i].AtMs > frames[i - 1].AtMs) &&
             fs::is_regular_file(frames[i].Path, ec) && ReadPngSize(frames[i].Path, w, h) &&
             w == width && h == height;
  }
  findings.Check(listed, "frames are regular PNG files of one size, at rising times up to a day");
  if (!listed || !IsTableWindowSize(width, height) || frames.back().AtMs > kMaxReplayedMs)
    return;

  ReplayResult result;
  const bool replayed = ReplayFrameFolder(folder.string(), Pictures(), {}, result, error);
  findings.Check(replayed || !error.empty(), "a failed replay says why");
  if (replayed) {
    // With frames at 0 and 3000 ms, FrameCount must be 2 and EndMs at least 3000 +
    // kReplayLastFrameMs.
    findings.Check(result.FrameCount == static_cast<int32_t>(frames.size()) &&
                       result.EndMs >= frames.back().AtMs + kReplayLastFrameMs,
                   "a replay shows every frame and the last one for its while");
  }
}

}  // namespace

// The input opens with a length, then come the picture bytes, and what follows shapes the folder.
// The picture bytes serve twice: in the direct PNG checks and as one kind of folder entry.
Findings FuzzFiles(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  Findings findings;
  const size_t pngSize = std::min(static_cast<size_t>(in.Range(0, 65535)), in.Remaining());
  const uint8_t* png = in.Position();
  in.Skip(pngSize);

  std::error_code ec;
  const fs::path scratch = Scratch();
  // Clears what a run that ended early may have left under the same process id. Links are removed
  // without being followed.
  fs::remove_all(scratch, ec);
  const fs::path folder = scratch / "frames";
  // Must come before CheckPngBytes, which writes its files into the parent folder made here.
  fs::create_directories(folder, ec);

  CheckPngBytes(png, pngSize, findings);
  MakeFolder(in, folder, png, pngSize);
  CheckFolder(folder, findings);
  fs::remove_all(scratch, ec);
  return findings;
}

}  // namespace tallovik::fuzz
