#include "tracking/GameWindow.h"

#include <algorithm>
#include <limits>

#include "imaging/AreaAverage.h"

namespace tallovik {
namespace {

// A table window is 701..899 pixels wide and 601..799 high, bounds included.
constexpr int64_t kMinTableWidth = 701;
constexpr int64_t kMaxTableWidth = 899;
constexpr int64_t kMinTableHeight = 601;
constexpr int64_t kMaxTableHeight = 799;

// The table window is looked for under the point this far left of the screen's centre.
constexpr int32_t kProbeLeftOfCentre = 100;

// The occlusion points: 100 right of the window's left edge and 500 left of its right edge, both
// 400 above its bottom edge.
constexpr int64_t kOcclusionLeftInset = 100;
constexpr int64_t kOcclusionRightInset = 500;
constexpr int64_t kOcclusionBottomInset = 400;

bool FitsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

int64_t Width(const TRect& rect) {
  return static_cast<int64_t>(rect.Right) - rect.Left;
}
int64_t Height(const TRect& rect) {
  return static_cast<int64_t>(rect.Bottom) - rect.Top;
}

// A fraction of a side: side x percent div 100, truncated toward zero. The product is formed in
// 64 bits, where it cannot overflow for any 32-bit window.
int64_t Percent(int64_t side, int64_t percent) {
  return side * percent / 100;
}

// A band whose bounds do not all fit the 32-bit screen coordinates cannot be captured; it becomes
// the empty rectangle, which every capture turns into an empty picture.
TRect BandOrEmpty(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (!FitsInt32(left) || !FitsInt32(top) || !FitsInt32(right) || !FitsInt32(bottom)) {
    return TRect{};
  }
  return TRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
               static_cast<int32_t>(bottom)};
}

// A coordinate formed in 64 bits, saturated to the 32-bit plane: a window so far out that its
// own-pixel bounds would not fit is no table, and its bands then hold no pixels.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The game rectangle of a window: its corner where the screen shows it, its size in its own
// pixels. At scale 1 it is the screen rectangle itself.
TRect OwnRect(const TRect& screenRect, ScaleRatio scale) {
  return TRect{screenRect.Left, screenRect.Top,
               Saturated(screenRect.Left + OwnLength(Width(screenRect), scale)),
               Saturated(screenRect.Top + OwnLength(Height(screenRect), scale))};
}

// Own pixels captured beyond a band on each side when the display stretches the window: the
// physical pixels at the band's edge blend in the own pixels up to three beside it (the widest
// filter, Lanczos-3), and those blend their neighbours in turn.
constexpr int64_t kUnstretchMargin = 6;

// A window longer than this is no table; its stretch is not worked out past it.
constexpr int64_t kMaxShownSide = 1 << 20;

// Captures a band into its colour picture, then makes the working copy an exact copy of it; a
// refused capture leaves both empty. At scale 1 the band is the screen rectangle, taken as it
// is, bit for bit. A display that enlarges the window blurs it with its smooth stretch, so the
// own pixels are solved back from the physical ones; one that shrinks it has dropped detail that
// nothing brings back, and the physical pixels are only averaged down.
void CaptureBand(ScreenCapture& screen, const TRect& gameRect, ScaleRatio scale, const TRect& band,
                 StretchedBandReader& reader, Bitmap& image, Bitmap& strip) {
  if (IsUsableScale(scale) && IsIdentityScale(scale)) {
    screen.CaptureScreenRect(band, image);
    strip = image;
    return;
  }
  const ScaleRatio s = ReducedScale(scale);
  const int64_t width = Width(band);
  const int64_t height = Height(band);
  ScreenBand screenBand;
  const TRect margins{band.Left - static_cast<int32_t>(kUnstretchMargin),
                      band.Top - static_cast<int32_t>(kUnstretchMargin),
                      band.Right + static_cast<int32_t>(kUnstretchMargin),
                      band.Bottom + static_cast<int32_t>(kUnstretchMargin)};
  const bool enlarged = IsUsableScale(s) && s.Numerator > s.Denominator;
  if (width <= 0 || height <= 0 || !FitsInt32(int64_t{band.Left} - kUnstretchMargin) ||
      !FitsInt32(int64_t{band.Top} - kUnstretchMargin) ||
      !FitsInt32(int64_t{band.Right} + kUnstretchMargin) ||
      !FitsInt32(int64_t{band.Bottom} + kUnstretchMargin) ||
      !MapBandToScreen(gameRect, s, enlarged ? margins : band, screenBand)) {
    image.Reset(0, 0);  // nothing to capture, or nowhere on the screen it could be
    strip = image;
    return;
  }
  // A refused capture is empty, and neither reduction makes anything of an empty picture.
  if (enlarged) {
    const int64_t ownWidth = Width(gameRect);
    const int64_t ownHeight = Height(gameRect);
    const StretchedBand stretched{
        s,
        static_cast<int32_t>(std::min<int64_t>(ownWidth, kMaxShownSide)),
        static_cast<int32_t>(std::min<int64_t>(ownHeight, kMaxShownSide)),
        static_cast<int32_t>(std::min<int64_t>(PhysicalLength(ownWidth, s), kMaxShownSide)),
        static_cast<int32_t>(std::min<int64_t>(PhysicalLength(ownHeight, s), kMaxShownSide)),
        int64_t{screenBand.Rect.Left} - gameRect.Left,
        int64_t{screenBand.Rect.Top} - gameRect.Top,
        int64_t{band.Left} - gameRect.Left,
        int64_t{band.Top} - gameRect.Top,
        static_cast<int32_t>(width),
        static_cast<int32_t>(height)};
    screen.CaptureScreenRect(screenBand.Rect, reader.Capture());
    reader.Read(stretched, image);
  } else {
    Bitmap physical;
    screen.CaptureScreenRect(screenBand.Rect, physical);
    AreaAverage(physical, s, screenBand.OffsetX, screenBand.OffsetY, static_cast<int32_t>(width),
                static_cast<int32_t>(height), image);
  }
  strip = image;
}

// The window the user sees at a point of the game rectangle given in 64 bits; a point outside
// the 32-bit plane, or with an unusable scale, shows no window. At scale 1 the point is the
// screen point.
WindowHandle WindowAt(const WindowLookup& windows, const TRect& gameRect, ScaleRatio scale,
                      int64_t x, int64_t y) {
  if (IsUsableScale(scale) && IsIdentityScale(scale)) {
    if (!FitsInt32(x) || !FitsInt32(y))
      return kNoWindow;
    return windows.WindowFromPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
  }
  int32_t screenX = 0;
  int32_t screenY = 0;
  if (!MapPointToScreen(gameRect, scale, x, y, screenX, screenY))
    return kNoWindow;
  return windows.WindowFromPoint(screenX, screenY);
}

}  // namespace

WindowHandle FindGameWindow(const WindowLookup& windows, TRect& rect, ScaleRatio& scale) {
  const int32_t x = windows.ScreenWidth() / 2 - kProbeLeftOfCentre;
  const int32_t y = windows.ScreenHeight() / 2;
  const WindowHandle window = windows.WindowFromPoint(x, y);
  if (!windows.IsWindow(window) || !windows.IsWindowVisible(window))
    return kNoWindow;
  // Filled even when the size then fails: the caller keeps the rejected window's rectangle.
  rect = TRect{};
  if (!GetGameRect(windows, window, rect, scale))
    return kNoWindow;
  return HasTableSize(rect) ? window : kNoWindow;
}

bool HasTableSize(const TRect& rect) {
  const int64_t width = Width(rect);
  const int64_t height = Height(rect);
  return width >= kMinTableWidth && width <= kMaxTableWidth && height >= kMinTableHeight &&
         height <= kMaxTableHeight;
}

WindowHandle FindGameWindow(const WindowLookup& windows, TRect& rect) {
  ScaleRatio scale;
  return FindGameWindow(windows, rect, scale);
}

bool GetGameRect(const WindowLookup& windows, WindowHandle window, TRect& rect, ScaleRatio& scale) {
  TRect screenRect = rect;
  if (!windows.GetWindowRect(window, screenRect))
    return false;
  scale = ReducedScale(windows.WindowScale(window));
  if (!IsUsableScale(scale)) {
    rect = screenRect;
    return false;
  }
  rect = OwnRect(screenRect, scale);
  return true;
}

// From 12 % to 96 % of the width, and from 77 % of the height down to 10 pixels above the
// bottom edge, where the own hand lies.
TRect HandBandRect(const TRect& gameRect) {
  const int64_t width = Width(gameRect);
  const int64_t height = Height(gameRect);
  return BandOrEmpty(gameRect.Left + Percent(width, 12), gameRect.Top + Percent(height, 77),
                     gameRect.Left + Percent(width, 96),
                     static_cast<int64_t>(gameRect.Bottom) - 10);
}

// From 9 % to 92 % of the width and from 39 % to 51 % of the height, where the opponents' plays
// lie.
TRect PlayBandRect(const TRect& gameRect) {
  const int64_t width = Width(gameRect);
  const int64_t height = Height(gameRect);
  return BandOrEmpty(gameRect.Left + Percent(width, 9), gameRect.Top + Percent(height, 39),
                     gameRect.Left + Percent(width, 92), gameRect.Top + Percent(height, 51));
}

bool MapBandToScreen(const TRect& gameRect, ScaleRatio scale, const TRect& band,
                     ScreenBand& screenBand) {
  const ScaleRatio s = ReducedScale(scale);
  if (!IsUsableScale(s))
    return false;
  const int64_t n = s.Numerator;
  const int64_t d = s.Denominator;
  // Offsets from the window's corner, the one point both spaces share, in units of 1 / d of a
  // physical pixel (= 1 / n of an own pixel).
  const int64_t left = (static_cast<int64_t>(band.Left) - gameRect.Left) * n;
  const int64_t top = (static_cast<int64_t>(band.Top) - gameRect.Top) * n;
  const int64_t right = (static_cast<int64_t>(band.Right) - gameRect.Left) * n;
  const int64_t bottom = (static_cast<int64_t>(band.Bottom) - gameRect.Top) * n;
  const int64_t screenLeft = gameRect.Left + FloorDiv(left, d);
  const int64_t screenTop = gameRect.Top + FloorDiv(top, d);
  const int64_t screenRight = gameRect.Left + CeilDiv(right, d);
  const int64_t screenBottom = gameRect.Top + CeilDiv(bottom, d);
  if (!FitsInt32(screenLeft) || !FitsInt32(screenTop) || !FitsInt32(screenRight) ||
      !FitsInt32(screenBottom)) {
    return false;
  }
  screenBand.Rect = TRect{static_cast<int32_t>(screenLeft), static_cast<int32_t>(screenTop),
                          static_cast<int32_t>(screenRight), static_cast<int32_t>(screenBottom)};
  screenBand.OffsetX = static_cast<int32_t>(left - FloorDiv(left, d) * d);
  screenBand.OffsetY = static_cast<int32_t>(top - FloorDiv(top, d) * d);
  return true;
}

bool MapPointToScreen(const TRect& gameRect, ScaleRatio scale, int64_t x, int64_t y,
                      int32_t& screenX, int32_t& screenY) {
  const ScaleRatio s = ReducedScale(scale);
  if (!IsUsableScale(s))
    return false;
  // The own pixel's centre, x + 1/2 own pixels from the corner, lies (2x + 1) n / 2d physical
  // pixels from it; the physical pixel holding it is the floor.
  const int64_t physicalX =
      gameRect.Left + FloorDiv((2 * (x - gameRect.Left) + 1) * s.Numerator, 2 * s.Denominator);
  const int64_t physicalY =
      gameRect.Top + FloorDiv((2 * (y - gameRect.Top) + 1) * s.Numerator, 2 * s.Denominator);
  if (!FitsInt32(physicalX) || !FitsInt32(physicalY))
    return false;
  screenX = static_cast<int32_t>(physicalX);
  screenY = static_cast<int32_t>(physicalY);
  return true;
}

void CaptureHandStrip(ScreenCapture& screen, const TRect& gameRect, ScaleRatio scale,
                      StretchedBandReader& reader, Bitmap& image1, Bitmap& handStrip) {
  CaptureBand(screen, gameRect, scale, HandBandRect(gameRect), reader, image1, handStrip);
}

void CapturePlayStrip(ScreenCapture& screen, const TRect& gameRect, ScaleRatio scale,
                      StretchedBandReader& reader, Bitmap& image2, Bitmap& playStrip) {
  CaptureBand(screen, gameRect, scale, PlayBandRect(gameRect), reader, image2, playStrip);
}

void CaptureHandStrip(ScreenCapture& screen, const TRect& gameRect, ScaleRatio scale,
                      Bitmap& image1, Bitmap& handStrip) {
  StretchedBandReader reader;
  CaptureHandStrip(screen, gameRect, scale, reader, image1, handStrip);
}

void CapturePlayStrip(ScreenCapture& screen, const TRect& gameRect, ScaleRatio scale,
                      Bitmap& image2, Bitmap& playStrip) {
  StretchedBandReader reader;
  CapturePlayStrip(screen, gameRect, scale, reader, image2, playStrip);
}

void CaptureHandStrip(ScreenCapture& screen, const TRect& gameRect, Bitmap& image1,
                      Bitmap& handStrip) {
  CaptureHandStrip(screen, gameRect, ScaleRatio{}, image1, handStrip);
}

void CapturePlayStrip(ScreenCapture& screen, const TRect& gameRect, Bitmap& image2,
                      Bitmap& playStrip) {
  CapturePlayStrip(screen, gameRect, ScaleRatio{}, image2, playStrip);
}

bool PassesOcclusionTest(const WindowLookup& windows, WindowHandle gameWindow,
                         const TRect& gameRect, ScaleRatio scale) {
  // Both points are looked at before either is compared.
  const int64_t y = static_cast<int64_t>(gameRect.Bottom) - kOcclusionBottomInset;
  const WindowHandle atLeft =
      WindowAt(windows, gameRect, scale, gameRect.Left + kOcclusionLeftInset, y);
  const WindowHandle atRight =
      WindowAt(windows, gameRect, scale, gameRect.Right - kOcclusionRightInset, y);
  // No window is never "in front": empty desktop at both points must not pass for the table.
  if (gameWindow == kNoWindow)
    return false;
  return atLeft == gameWindow && atRight == gameWindow;
}

bool PassesOcclusionTest(const WindowLookup& windows, WindowHandle gameWindow,
                         const TRect& gameRect) {
  return PassesOcclusionTest(windows, gameWindow, gameRect, ScaleRatio{});
}

}  // namespace tallovik
