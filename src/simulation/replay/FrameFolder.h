#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/DisplayScaler.h"
#include "display/ScaleRatio.h"
#include "simulation/displays/ScreenDisplay.h"
#include "simulation/game/TableState.h"
#include "simulation/table/TableFeed.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik {

// A recorded table: a folder of PNG pictures of a table window, each named by the virtual time
// in milliseconds from which it shows ("0.png", "1500.png", ...) until the next one's.
struct FrameFile {
  int64_t AtMs = 0;
  std::string Path;
};

// A picture's size as the replays' messages write it: "800 x 700".
std::string SizeText(int64_t width, int64_t height);

// The latest time a frame may name: a day. A recording is watched in virtual time, so a later
// frame would keep a replay ticking for longer than anyone waits.
inline constexpr int64_t kMaxFrameMs = 24 * 60 * 60 * 1000;

// The frames of a folder in time order, all of one size. Files whose name is not a number
// followed by ".png" are not frames and are passed over. Fails, saying why in `error`, when the
// folder cannot be read, holds no frame, two names give the same time, a name's time is past
// kMaxFrameMs, or a frame is not a readable PNG or differs in size from the first.
bool ListFrameFolder(const std::string& folder, std::vector<FrameFile>& frames, int32_t& width,
                     int32_t& height, std::string& error);

// Serves a frame folder to the runner, reading each picture when it comes to be shown.
class RecordedTable : public TableFeed {
 public:
  RecordedTable(std::vector<FrameFile> frames, int32_t width, int32_t height);
  // Null, with the reason in `error`, when ListFrameFolder fails.
  static std::unique_ptr<RecordedTable> Open(const std::string& folder, std::string& error);

  int32_t FrameCount() const override { return static_cast<int32_t>(frames_.size()); }
  int64_t FrameStartMs(int32_t index) const override;
  // The recorded picture whatever the window's size; empty when the file cannot be read now.
  Bitmap FramePicture(int32_t index, int32_t windowWidth, int32_t windowHeight) override;
  std::pair<int32_t, int32_t> NativeSize() const override { return {width_, height_}; }
  bool ShowsScreenPixels() const override { return true; }

 private:
  std::vector<FrameFile> frames_;
  int32_t width_;
  int32_t height_;
};

// Draws every step of the timeline at the given window size (in the window's own pixels) into the
// folder as "<AtMs>.png", making the folder when it is missing. With a scale other than 1 each
// picture is what a display at that scale shows: the window stretched by `scaler` (800 x 700 at
// 3 / 2 is 1200 x 1050). Refuses a window size the renderer does not draw, an
// unusable scale or a stretched picture larger than a PNG frame may be, steps before time 0 (no
// name for them) and a folder that already holds frames (they would mix with the new ones).
bool WriteFrameFolder(const std::string& folder, const Timeline& timeline, int32_t windowWidth,
                      int32_t windowHeight, const TableLook& look, std::string& error,
                      ScaleRatio scale = {}, DisplayScaler scaler = DisplayScaler::kBilinear);

// Writes every frame of the folder `from` as a display at `scale` shows it, stretched by
// `scaler`, into the folder `to` under the same name: a table recorded elsewhere as a stretched
// display would show it. Refuses what ListFrameFolder refuses, an unusable scale, a stretched
// picture larger than a PNG frame may be, and a target folder that already holds frames.
bool StretchFrameFolder(const std::string& from, const std::string& to, ScaleRatio scale,
                        DisplayScaler scaler, std::string& error);

// The same two through any display (a real graphics library's, or a placement other than the
// nominal one from the corner): every picture is what `display` shows on the window's rounded
// screen rectangle. Refuse also what the display cannot draw (no working EGL for its GL
// scalers).
bool WriteFrameFolder(const std::string& folder, const Timeline& timeline, int32_t windowWidth,
                      int32_t windowHeight, const TableLook& look, std::string& error,
                      ScaleRatio scale, const ScreenDisplay& display);
bool StretchFrameFolder(const std::string& from, const std::string& to, ScaleRatio scale,
                        const ScreenDisplay& display, std::string& error);

}  // namespace tallovik
