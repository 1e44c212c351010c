#pragma once

#include <string>

#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"
#include "imaging/Rect.h"

namespace tallovik {

// How a simulated display stretches a window shown at a scale when it is not by the desktop's own
// filters: a compositor's or a graphics library's, which the simulation supplies. The window's
// screen rectangle is the rounded one (each edge at round(own edge x scale)); the stretcher lays
// the window's own pixels over it as its display does, at whatever ratio and sub-pixel origin
// that display places them.
class WindowStretcher {
 public:
  virtual ~WindowStretcher() = default;
  // Every pixel of `shown` (already of the window's size on the screen) from its content `own`.
  virtual void Stretch(const Bitmap& own, ScaleRatio scale, Bitmap& shown) = 0;
  // After the content changed within `ownArea` (own pixels, Right and Bottom outside): at least
  // every pixel of `shown` that may show a pixel of it, to the bytes a whole Stretch gives; the
  // others hold what the last stretch wrote.
  virtual void Restretch(const Bitmap& own, ScaleRatio scale, const ScreenRect& ownArea,
                         Bitmap& shown) = 0;
  // Why a picture could not be drawn (a graphics library that did not start), or "" while every
  // one was: the run that used it then says so rather than read a blank window.
  virtual std::string Failure() const { return {}; }
};

}  // namespace tallovik
