#include "tracking/GameWindow.h"

#include <algorithm>
#include <limits>

#include "cards/TableSize.h"
#include "imaging/IntegerMath.h"
#include "readback/AreaAverage.h"

namespace tallovik {
namespace {

// The table window is looked for under the point this far left of the screen's centre.
constexpr int32_t kProbeLeftOfCentre = 100;

// The occlusion points: 100 right of the window's left edge and 500 left of its right edge, both
// 400 above its bottom edge.
constexpr int64_t kOcclusionLeftInset = 100;
constexpr int64_t kOcclusionRightInset = 500;
constexpr int64_t kOcclusionBottomInset = 400;

int64_t Width(const ScreenRect& rect) {
  return static_cast<int64_t>(rect.Right) - rect.Left;
}
int64_t Height(const ScreenRect& rect) {
  return static_cast<int64_t>(rect.Bottom) - rect.Top;
}

// A band whose bounds do not all fit the 32-bit screen coordinates cannot be captured; it becomes
// the empty rectangle, which every capture turns into an empty picture.
ScreenRect BandOrEmpty(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (!FitsInt32(left) || !FitsInt32(top) || !FitsInt32(right) || !FitsInt32(bottom)) {
    return ScreenRect{};
  }
  return ScreenRect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                    static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
}

// The game rectangle of a window: its corner where the screen shows it, its size in its own
// pixels. At scale 1 it is the screen rectangle itself.
ScreenRect OwnRect(const ScreenRect& screenRect, ScaleRatio scale) {
  return ScreenRect{screenRect.Left, screenRect.Top,
                    SaturatedInt32(screenRect.Left + OwnLength(Width(screenRect), scale)),
                    SaturatedInt32(screenRect.Top + OwnLength(Height(screenRect), scale))};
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
void CaptureBand(ScreenCapture& screen, const ScreenRect& gameRect, ScaleRatio scale,
                 const ScreenRect& band, StretchedBandReader& reader, Bitmap& image,
                 Bitmap& strip) {
  if (IsUsableScale(scale) && IsIdentityScale(scale)) {
    screen.CaptureScreenRect(band, image);
    strip = image;
    return;
  }
  const ScaleRatio s = ReducedScale(scale);
  const int64_t width = Width(band);
  const int64_t height = Height(band);
  ScreenBand screenBand;
  const ScreenRect margins{band.Left - static_cast<int32_t>(kUnstretchMargin),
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
        static_cast<int32_t>(height),
        gameRect.Left,
        gameRect.Top};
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
WindowHandle WindowAt(const WindowLookup& windows, const ScreenRect& gameRect, ScaleRatio scale,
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

std::pair<int32_t, int32_t> ProbePoint(int32_t screenWidth, int32_t screenHeight) {
  return {screenWidth / 2 - kProbeLeftOfCentre, screenHeight / 2};
}

std::pair<int64_t, int64_t> OcclusionPoint(const ScreenRect& gameRect, int32_t which) {
  const int64_t y = static_cast<int64_t>(gameRect.Bottom) - kOcclusionBottomInset;
  if (which == 0)
    return {gameRect.Left + kOcclusionLeftInset, y};
  return {gameRect.Right - kOcclusionRightInset, y};
}

WindowHandle FindGameWindow(const WindowLookup& windows, ScreenRect& rect, ScaleRatio& scale) {
  WindowHandle underProbe = kNoWindow;
  return FindGameWindow(windows, rect, scale, underProbe);
}

WindowHandle FindGameWindow(const WindowLookup& windows, ScreenRect& rect, ScaleRatio& scale,
                            WindowHandle& underProbe) {
  underProbe = kNoWindow;
  // The width is asked first, then the height: a recording logs the questions in that order.
  const int32_t screenWidth = windows.ScreenWidth();
  const int32_t screenHeight = windows.ScreenHeight();
  const auto [x, y] = ProbePoint(screenWidth, screenHeight);
  const WindowHandle window = windows.WindowFromPoint(x, y);
  if (!windows.IsWindow(window) || !windows.IsWindowVisible(window))
    return kNoWindow;
  underProbe = window;
  // Filled even when the size then fails: the caller keeps the rejected window's rectangle.
  rect = ScreenRect{};
  if (!GetGameRect(windows, window, rect, scale))
    return kNoWindow;
  return HasTableSize(rect) ? window : kNoWindow;
}

bool HasTableSize(const ScreenRect& rect) {
  return IsTableWindowSize(Width(rect), Height(rect));
}

WindowHandle FindGameWindow(const WindowLookup& windows, ScreenRect& rect) {
  ScaleRatio scale;
  return FindGameWindow(windows, rect, scale);
}

bool GetGameRect(const WindowLookup& windows, WindowHandle window, ScreenRect& rect,
                 ScaleRatio& scale) {
  ScreenRect screenRect = rect;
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
ScreenRect HandBandRect(const ScreenRect& gameRect) {
  const int64_t width = Width(gameRect);
  const int64_t height = Height(gameRect);
  return BandOrEmpty(gameRect.Left + PercentOf(width, 12), gameRect.Top + PercentOf(height, 77),
                     gameRect.Left + PercentOf(width, 96),
                     static_cast<int64_t>(gameRect.Bottom) - 10);
}

// From 9 % to 92 % of the width and from 39 % to 51 % of the height, where the opponents' plays
// lie.
ScreenRect PlayBandRect(const ScreenRect& gameRect) {
  const int64_t width = Width(gameRect);
  const int64_t height = Height(gameRect);
  return BandOrEmpty(gameRect.Left + PercentOf(width, 9), gameRect.Top + PercentOf(height, 39),
                     gameRect.Left + PercentOf(width, 92), gameRect.Top + PercentOf(height, 51));
}

bool MapBandToScreen(const ScreenRect& gameRect, ScaleRatio scale, const ScreenRect& band,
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
  screenBand.Rect =
      ScreenRect{static_cast<int32_t>(screenLeft), static_cast<int32_t>(screenTop),
                 static_cast<int32_t>(screenRight), static_cast<int32_t>(screenBottom)};
  screenBand.OffsetX = static_cast<int32_t>(left - FloorDiv(left, d) * d);
  screenBand.OffsetY = static_cast<int32_t>(top - FloorDiv(top, d) * d);
  return true;
}

bool MapPointToScreen(const ScreenRect& gameRect, ScaleRatio scale, int64_t x, int64_t y,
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

void CaptureHandStrip(ScreenCapture& screen, const ScreenRect& gameRect, ScaleRatio scale,
                      StretchedBandReader& reader, Bitmap& image1, Bitmap& handStrip) {
  CaptureBand(screen, gameRect, scale, HandBandRect(gameRect), reader, image1, handStrip);
}

void CapturePlayStrip(ScreenCapture& screen, const ScreenRect& gameRect, ScaleRatio scale,
                      StretchedBandReader& reader, Bitmap& image2, Bitmap& playStrip) {
  CaptureBand(screen, gameRect, scale, PlayBandRect(gameRect), reader, image2, playStrip);
}

void CaptureHandStrip(ScreenCapture& screen, const ScreenRect& gameRect, ScaleRatio scale,
                      Bitmap& image1, Bitmap& handStrip) {
  StretchedBandReader reader;
  CaptureHandStrip(screen, gameRect, scale, reader, image1, handStrip);
}

void CapturePlayStrip(ScreenCapture& screen, const ScreenRect& gameRect, ScaleRatio scale,
                      Bitmap& image2, Bitmap& playStrip) {
  StretchedBandReader reader;
  CapturePlayStrip(screen, gameRect, scale, reader, image2, playStrip);
}

void CaptureHandStrip(ScreenCapture& screen, const ScreenRect& gameRect, Bitmap& image1,
                      Bitmap& handStrip) {
  CaptureHandStrip(screen, gameRect, ScaleRatio{}, image1, handStrip);
}

void CapturePlayStrip(ScreenCapture& screen, const ScreenRect& gameRect, Bitmap& image2,
                      Bitmap& playStrip) {
  CapturePlayStrip(screen, gameRect, ScaleRatio{}, image2, playStrip);
}

std::pair<int32_t, int32_t> OcclusionPointOnScreen(const ScreenRect& screenRect, ScaleRatio scale,
                                                   int32_t which) {
  if (!IsUsableScale(scale) || IsIdentityScale(scale)) {
    const auto [x, y] = OcclusionPoint(screenRect, which);
    return {SaturatedInt32(x), SaturatedInt32(y)};
  }
  scale = ReducedScale(scale);
  const ScreenRect gameRect = OwnRect(screenRect, scale);
  const auto [x, y] = OcclusionPoint(gameRect, which);
  std::pair<int32_t, int32_t> point{SaturatedInt32(x), SaturatedInt32(y)};
  MapPointToScreen(gameRect, scale, x, y, point.first, point.second);
  return point;
}

bool PassesOcclusionTest(const WindowLookup& windows, WindowHandle gameWindow,
                         const ScreenRect& gameRect, ScaleRatio scale) {
  // Both points are looked at before either is compared.
  const auto [leftX, leftY] = OcclusionPoint(gameRect, 0);
  const auto [rightX, rightY] = OcclusionPoint(gameRect, 1);
  const WindowHandle atLeft = WindowAt(windows, gameRect, scale, leftX, leftY);
  const WindowHandle atRight = WindowAt(windows, gameRect, scale, rightX, rightY);
  // No window is never "in front": empty desktop at both points must not pass for the table.
  if (gameWindow == kNoWindow)
    return false;
  return atLeft == gameWindow && atRight == gameWindow;
}

bool PassesOcclusionTest(const WindowLookup& windows, WindowHandle gameWindow,
                         const ScreenRect& gameRect) {
  return PassesOcclusionTest(windows, gameWindow, gameRect, ScaleRatio{});
}

bool ShowsAsTable(const WindowLookup& windows, WindowHandle window, ScreenRect& rect,
                  ScaleRatio& scale) {
  ScreenRect found{};
  ScaleRatio foundScale;
  if (!GetGameRect(windows, window, found, foundScale) || !HasTableSize(found) ||
      !PassesOcclusionTest(windows, window, found, foundScale)) {
    return false;
  }
  rect = found;
  scale = foundScale;
  return true;
}

}  // namespace tallovik
