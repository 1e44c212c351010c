#pragma once

#include <string>

#include "platform/sim/WindowStretcher.h"
#include "simulation/displays/ScreenDisplay.h"

namespace tallovik {

// A simulated desktop's window shown through `display` (ShowRegion): the whole picture, or again
// the screen pixels an own change can reach.
class DisplayStretcher : public WindowStretcher {
 public:
  explicit DisplayStretcher(ScreenDisplay display) : display_(display) {}

  void Stretch(const Bitmap& own, ScaleRatio scale, Bitmap& shown) override;
  void Restretch(const Bitmap& own, ScaleRatio scale, const ScreenRect& ownArea,
                 Bitmap& shown) override;

  const ScreenDisplay& Display() const { return display_; }
  // Why the display could not draw a picture (no working EGL), or "" while it drew every one.
  std::string Failure() const override { return failure_; }

 private:
  void Show(const Bitmap& own, ScaleRatio scale, ScreenRect region, Bitmap& shown);

  ScreenDisplay display_;
  std::string failure_;
};

}  // namespace tallovik
