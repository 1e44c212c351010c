/*
 * Keeps table recordings as folders of PNG pictures named by their time in milliseconds: lists and
 * checks them, serves them as a feed, and writes them from a timeline or from another folder.
 * Reading and writing share one name parser, so whatever listing takes for a frame also bars a
 * folder as a target. The writers work out the shown size before they make the folder, then
 * stretch and save one frame at a time. Listing, opening and writing report failure through
 * `error`; a picture that cannot be served comes back empty.
 */
#include "simulation/replay/FrameFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/sim/DisplayStretch.h"
#include "png/PngFile.h"
#include "simulation/game/TableGeometry.h"

namespace tallovik {
namespace {

namespace fs = std::filesystem;

// TooLate is kept apart from NotAFrame because listing passes over the one and fails on the other.
enum class NameKind { NotAFrame, Frame, TooLate };

// Digits of a frame name beyond leading zeros: nine already exceed a day, and every such number
// fits 64 bits.
constexpr size_t kMaxSignificantDigits = 9;

// "<digits>.png", lower case; leading zeros allowed. A time past kMaxFrameMs is TooLate.
NameKind ParseFrameName(const std::string& name, int64_t& ms) {
  const std::string suffix = ".png";
  // A bare ".png" must stop here: it has no digits, and the digit test below is true for an empty
  // string, so it would pass as time 0.
  if (name.size() <= suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return NameKind::NotAFrame;
  }
  const std::string digits = name.substr(0, name.size() - suffix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return NameKind::NotAFrame;
  }
  // In a name of zeros alone the search finds nothing and gives npos; the minimum turns that into
  // the length, so the loop adds no digit and "000.png" is time 0.
  const size_t firstSignificant = std::min(digits.find_first_not_of('0'), digits.size());
  // Counting digits before adding them up keeps the sum from overflowing on a very long name.
  // 86400000.png has eight and is the last time allowed; 86400001.png passes this test and is
  // caught by the comparison at the end.
  if (digits.size() - firstSignificant > kMaxSignificantDigits)
    return NameKind::TooLate;
  ms = 0;
  for (size_t i = firstSignificant; i < digits.size(); ++i)
    ms = ms * 10 + (digits[i] - '0');
  return ms > kMaxFrameMs ? NameKind::TooLate : NameKind::Frame;
}

}  // namespace

std::string SizeText(int64_t width, int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

bool ListFrameFolder(const std::string& folder, std::vector<FrameFile>& frames, int32_t& width,
                     int32_t& height, std::string& error) {
  frames.clear();
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    error = "cannot read the folder " + folder + ": " + ec.message();
    return false;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) {
      error = "cannot read the folder " + folder + ": " + ec.message();
      return false;
    }
    // A directory is passed over even when its name reads as a frame's.
    if (!it->is_regular_file(ec))
      continue;
    const std::string name = it->path().filename().string();
    int64_t ms = 0;
    const NameKind kind = ParseFrameName(name, ms);
    if (kind == NameKind::NotAFrame)
      continue;
    if (kind == NameKind::TooLate) {
      // Replaying up to it would run the ticks through all of that time.
      error = "frame " + it->path().string() + " names a time more than a day (" +
              std::to_string(kMaxFrameMs) + " ms) into the recording";
      return false;
    }
    frames.push_back(FrameFile{ms, it->path().string()});
  }
  if (frames.empty()) {
    error = "no frames (files named <milliseconds>.png) in " + folder;
    return false;
  }
  std::sort(frames.begin(), frames.end(),
            [](const FrameFile& a, const FrameFile& b) { return a.AtMs < b.AtMs; });
  // Different names can give one time, as "5.png" and "005.png" do. Sorting has put equal times
  // side by side, so comparing neighbours finds every such pair.
  for (size_t i = 1; i < frames.size(); ++i) {
    if (frames[i].AtMs == frames[i - 1].AtMs) {
      error = "frames " + frames[i - 1].Path + " and " + frames[i].Path + " name the same time";
      return false;
    }
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    int32_t w = 0;
    int32_t h = 0;
    if (!ReadPngSize(frames[i].Path, w, h)) {
      error = "frame " + frames[i].Path + " is not a readable PNG file";
      return false;
    }
    // The earliest frame sets the size the others must match, and it is also what the caller
    // receives.
    if (i == 0) {
      width = w;
      height = h;
    } else if (w != width || h != height) {
      error = "frame " + frames[i].Path + " is " + SizeText(w, h) + ", the first frame " +
              SizeText(width, height);
      return false;
    }
  }
  return true;
}

// Takes the list as given, without checking it; Open is the way in that passes a sorted list of
// frames of one size.
RecordedTable::RecordedTable(std::vector<FrameFile> frames, int32_t width, int32_t height)
    : frames_(std::move(frames)), width_(width), height_(height) {}

std::unique_ptr<RecordedTable> RecordedTable::Open(const std::string& folder, std::string& error) {
  std::vector<FrameFile> frames;
  int32_t width = 0;
  int32_t height = 0;
  if (!ListFrameFolder(folder, frames, width, height, error))
    return nullptr;
  return std::make_unique<RecordedTable>(std::move(frames), width, height);
}

int64_t RecordedTable::FrameStartMs(int32_t index) const {
  // The runner asks only for indexes below FrameCount(); anything else is its bug.
  if (index < 0 || index >= FrameCount())
    std::abort();
  return frames_[static_cast<size_t>(index)].AtMs;
}

// Decodes the file anew on each call and keeps nothing, so a long recording does not fill the
// memory.
Bitmap RecordedTable::FramePicture(int32_t index, int32_t, int32_t) {
  Bitmap picture;
  if (index < 0 || index >= FrameCount())
    return picture;
  if (!ReadPngFile(frames_[static_cast<size_t>(index)].Path, picture))
    return Bitmap{};
  return picture;
}

namespace {

// Makes the folder when it is missing; false, saying why, when it cannot or holds frames already
// (they would mix with the new ones).
bool MakeFrameFolder(const std::string& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the folder " + folder + ": " + ec.message();
    return false;
  }
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    int64_t ms = 0;
    // A name that is TooLate counts as well, since ListFrameFolder would fail on the finished
    // folder because of it. Files with other names may stay.
    if (ParseFrameName(it->path().filename().string(), ms) != NameKind::NotAFrame) {
      error = "the folder " + folder + " already holds frames";
      return false;
    }
  }
  if (ec) {
    error = "cannot read the folder " + folder + ": " + ec.message();
    return false;
  }
  return true;
}

// The size a display at `scale` shows a window of width x height at; false, saying why, when
// that is no size or larger than a PNG frame may be.
bool ShownSize(int32_t width, int32_t height, ScaleRatio scale, int32_t& shownWidth,
               int32_t& shownHeight, std::string& error) {
  // An unusable scale never reaches PhysicalLength; the 0 it gets instead falls under the refusal
  // below. The lengths stay in 64 bits until they are known to fit, so the casts lose nothing.
  const int64_t w = IsUsableScale(scale) ? PhysicalLength(width, scale) : 0;
  const int64_t h = IsUsableScale(scale) ? PhysicalLength(height, scale) : 0;
  if (w < 1 || h < 1 || w > kMaxPngSide || h > kMaxPngSide) {
    error = "a table window of " + SizeText(width, height) + " cannot be shown at that scale";
    return false;
  }
  shownWidth = static_cast<int32_t>(w);
  shownHeight = static_cast<int32_t>(h);
  return true;
}

}  // namespace

// Calls that leave out the scale or the scaler come here, as the overload taking a ScreenDisplay
// has no defaults.
bool WriteFrameFolder(const std::string& folder, const Timeline& timeline, int32_t windowWidth,
                      int32_t windowHeight, const TableLook& look, std::string& error,
                      ScaleRatio scale, DisplayScaler scaler) {
  return WriteFrameFolder(folder, timeline, windowWidth, windowHeight, look, error, scale,
                          ScreenDisplay{FromOwnScaler(scaler), {}});
}

bool WriteFrameFolder(const std::string& folder, const Timeline& timeline, int32_t windowWidth,
                      int32_t windowHeight, const TableLook& look, std::string& error,
                      ScaleRatio scale, const ScreenDisplay& display) {
  if (!IsDrawableWindowSize(windowWidth, windowHeight)) {
    error = "no table window of " + SizeText(windowWidth, windowHeight) + " can be drawn";
    return false;
  }
  int32_t shownWidth = 0;
  int32_t shownHeight = 0;
  if (!ShownSize(windowWidth, windowHeight, scale, shownWidth, shownHeight, error))
    return false;
  // Every step is checked before the folder is made, so a bad time late in the timeline leaves
  // nothing on disk. The limits are those of ListFrameFolder, which can therefore read each name
  // written here.
  for (const TimedTable& step : timeline) {
    if (step.AtMs < 0 || step.AtMs > kMaxFrameMs) {
      error = "a step at " + std::to_string(step.AtMs) + " ms has no frame name";
      return false;
    }
  }
  if (!MakeFrameFolder(folder, error))
    return false;
  const TableRenderer renderer(windowWidth, windowHeight, look);
  for (const TimedTable& step : timeline) {
    const std::string path = (fs::path(folder) / (std::to_string(step.AtMs) + ".png")).string();
    Bitmap picture = renderer.Render(step.Table);
    // At scale 1 the renderer's picture is written untouched and `display` is not consulted.
    // StretchFrameFolder has no such shortcut.
    if (!IsIdentityScale(scale)) {
      Bitmap shown;
      if (!ShowWindow(display, picture, scale, shownWidth, shownHeight, shown, error))
        return false;
      picture = std::move(shown);
    }
    if (!WritePngFile(path, picture)) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

bool StretchFrameFolder(const std::string& from, const std::string& to, ScaleRatio scale,
                        DisplayScaler scaler, std::string& error) {
  return StretchFrameFolder(from, to, scale, ScreenDisplay{FromOwnScaler(scaler), {}}, error);
}

bool StretchFrameFolder(const std::string& from, const std::string& to, ScaleRatio scale,
                        const ScreenDisplay& display, std::string& error) {
  std::vector<FrameFile> frames;
  int32_t width = 0;
  int32_t height = 0;
  int32_t shownWidth = 0;
  int32_t shownHeight = 0;
  // The order matters: listing gives the size that ShownSize needs, and the target is made only
  // once both have succeeded. Stretching a folder onto itself ends at the last step, because it
  // holds the frames just listed.
  if (!ListFrameFolder(from, frames, width, height, error) ||
      !ShownSize(width, height, scale, shownWidth, shownHeight, error) ||
      !MakeFrameFolder(to, error)) {
    return false;
  }
  for (const FrameFile& frame : frames) {
    Bitmap picture;
    Bitmap shown;
    // The name is built from the time, not copied, so leading zeros go: "0015.png" is written as
    // "15.png".
    const std::string path = (fs::path(to) / (std::to_string(frame.AtMs) + ".png")).string();
    if (!ReadPngFile(frame.Path, picture)) {
      error = "cannot read " + frame.Path;
      return false;
    }
    // One shown size serves all frames because ListFrameFolder has refused a folder of mixed
    // sizes.
    if (!ShowWindow(display, picture, scale, shownWidth, shownHeight, shown, error))
      return false;
    if (!WritePngFile(path, shown)) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace tallovik
