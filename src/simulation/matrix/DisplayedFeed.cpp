/*
 * Draws each frame of an inner feed at that feed's own size, whatever window size the caller
 * names, then returns it as the display shows it.
 */
#include "simulation/matrix/DisplayedFeed.h"

namespace tallovik {

DisplayedFeed::DisplayedFeed(std::unique_ptr<TableFeed> own, int32_t ownWidth, int32_t ownHeight,
                             ScaleRatio scale, ScreenDisplay display)
    : own_(std::move(own)),
      ownWidth_(ownWidth),
      ownHeight_(ownHeight),
      scale_(scale),
      display_(display),
      shownSize_{ShownLengthOf(ownWidth, scale), ShownLengthOf(ownHeight, scale)} {}

Bitmap DisplayedFeed::FramePicture(int32_t index, int32_t, int32_t) {
  const Bitmap picture = own_->FramePicture(index, ownWidth_, ownHeight_);
  Bitmap shown;
  std::string error;
  // The first failure is the one kept; later ones leave its text alone.
  if (!ShowWindow(display_, picture, scale_, shownSize_.first, shownSize_.second, shown, error) &&
      failure_.empty()) {
    failure_ = error;
  }
  return shown;
}

}  // namespace tallovik
