#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "display/ScaleRatio.h"
#include "simulation/displays/ScreenDisplay.h"
#include "simulation/table/TableFeed.h"

namespace tallovik {

// A table drawn in its own pixels, as a display showed it and a recording kept it: every frame of
// `own` (drawn at ownWidth x ownHeight) stretched by `display` at `scale` onto the window's
// rounded screen rectangle, and served as screen pixels.
class DisplayedFeed : public TableFeed {
 public:
  DisplayedFeed(std::unique_ptr<TableFeed> own, int32_t ownWidth, int32_t ownHeight,
                ScaleRatio scale, ScreenDisplay display);

  int32_t FrameCount() const override { return own_->FrameCount(); }
  int64_t FrameStartMs(int32_t index) const override { return own_->FrameStartMs(index); }
  // Empty when the display could not draw it (Failure says why).
  Bitmap FramePicture(int32_t index, int32_t windowWidth, int32_t windowHeight) override;
  std::pair<int32_t, int32_t> NativeSize() const override { return shownSize_; }
  bool ShowsScreenPixels() const override { return true; }

  // Why the display could not draw a frame, or "" when it drew every one.
  const std::string& Failure() const { return failure_; }

 private:
  std::unique_ptr<TableFeed> own_;
  int32_t ownWidth_;
  int32_t ownHeight_;
  ScaleRatio scale_;
  ScreenDisplay display_;
  std::pair<int32_t, int32_t> shownSize_;
  std::string failure_;
};

}  // namespace tallovik
