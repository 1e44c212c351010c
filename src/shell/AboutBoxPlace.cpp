/*
 * Chooses where the about box goes so that it covers as little as possible of what the tracking
 * reads from the screen. ReadPlacesOf turns the table window's rectangle and scale into screen
 * rectangles, or ReadPlacesOfACentredTable assumes a table in mid-screen. PlaceAboutBox then
 * builds six positions, has HarmOver measure each against those places and returns the least
 * harmful.
 */
#include "shell/AboutBoxPlace.h"

#include <algorithm>
#include <array>

#include "tracking/GameWindow.h"

namespace tallovik {
namespace {

// Between the board and the box, so that their frames do not touch.
constexpr int32_t kGap = 4;
// The size game clients open their table window at.
constexpr int32_t kCommonTableWidth = 800;
constexpr int32_t kCommonTableHeight = 700;

// Right and Bottom lie outside a rectangle, so one pixel spans x to x + 1 and has an area of 1.
ScreenRect Pixel(int32_t x, int32_t y) {
  return ScreenRect{x, y, x + 1, y + 1};
}

int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b) {
  const int64_t width = int64_t{std::min(a.Right, b.Right)} - std::max(a.Left, b.Left);
  const int64_t height = int64_t{std::min(a.Bottom, b.Bottom)} - std::max(a.Top, b.Top);
  // Both sides are tested because two negative ones would multiply to a positive area. Rectangles
  // that only touch have a side of 0 and do not overlap.
  return width > 0 && height > 0 ? width * height : 0;
}

// Shifted, size kept, to lie inside `area`: its left and top edges win where it does not fit.
ScreenRect PushInside(int64_t left, int64_t top, int32_t width, int32_t height,
                      const ScreenRect& area) {
  // In an area from 0 to 1920, a box 300 wide at 1700 moves to 1620. One 2000 wide would get -80,
  // which the outer max lifts back to 0; swapping min and max would lose that.
  left = std::max<int64_t>(std::min<int64_t>(left, int64_t{area.Right} - width), area.Left);
  top = std::max<int64_t>(std::min<int64_t>(top, int64_t{area.Bottom} - height), area.Top);
  return ScreenRect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                    static_cast<int32_t>(left + width), static_cast<int32_t>(top + height)};
}

}  // namespace

ReadPlaces ReadPlacesOf(int32_t screenWidth, int32_t screenHeight, const ScreenRect& gameRect,
                        ScaleRatio scale) {
  ReadPlaces places;
  const auto [probeX, probeY] = ProbePoint(screenWidth, screenHeight);
  places.ProbePoint = Pixel(probeX, probeY);
  // Without a usable table only the probe point is known. The other places stay unset, and
  // HarmOver skips them.
  if (!HasTableSize(gameRect) || !IsUsableScale(scale))
    return places;
  for (int32_t which = 0; which < 2; ++which) {
    const auto [x, y] = OcclusionPoint(gameRect, which);
    int32_t screenX = 0;
    int32_t screenY = 0;
    if (MapPointToScreen(gameRect, scale, x, y, screenX, screenY))
      places.OcclusionPoints[which] = Pixel(screenX, screenY);
  }
  // The order fixes the meaning of Bands: 0 is the hand band, 1 the play band.
  const std::array<ScreenRect, 2> bands{HandBandRect(gameRect), PlayBandRect(gameRect)};
  for (size_t i = 0; i < bands.size(); ++i) {
    ScreenBand band;
    if (MapBandToScreen(gameRect, scale, bands[i], band))
      places.Bands[i] = band.Rect;
  }
  ScreenBand table;
  if (MapBandToScreen(gameRect, scale, gameRect, table))
    places.Table = table.Rect;
  return places;
}

ReadPlaces ReadPlacesOfACentredTable(int32_t screenWidth, int32_t screenHeight) {
  // On a 1920 by 1080 screen the table spans 560 to 1360 across and 190 to 890 down.
  const int32_t left = (screenWidth - kCommonTableWidth) / 2;
  const int32_t top = (screenHeight - kCommonTableHeight) / 2;
  return ReadPlacesOf(screenWidth, screenHeight,
                      ScreenRect{left, top, left + kCommonTableWidth, top + kCommonTableHeight},
                      ScaleRatio{});
}

// Each point is one pixel, so Points counts the covered ones, 3 at most, while the other two
// fields are areas.
ReadHarm HarmOver(const ScreenRect& rect, const ReadPlaces& places) {
  ReadHarm harm;
  harm.Points += OverlapArea(rect, places.ProbePoint);
  for (const std::optional<ScreenRect>& point : places.OcclusionPoints) {
    if (point)
      harm.Points += OverlapArea(rect, *point);
  }
  for (const std::optional<ScreenRect>& band : places.Bands) {
    if (band)
      harm.BandPixels += OverlapArea(rect, *band);
  }
  if (places.Table)
    harm.TablePixels = OverlapArea(rect, *places.Table);
  return harm;
}

ScreenRect PlaceAboutBox(const ScreenRect& workArea, const ScreenRect& board, int32_t width,
                         int32_t height, const ReadPlaces& places) {
  const int64_t besideLeft = int64_t{board.Left} - kGap - width;
  const int64_t belowTop = int64_t{board.Bottom} + kGap;
  // In order of preference: below the board with right edges aligned, left of it, below and left,
  // then the work area's bottom right, bottom left and top left corners. For a board ending at
  // 1900 across and 300 down, a box 400 wide first tries 1500, 304. PushInside may shift a
  // position, so the gap holds only where there is room.
  const std::array<ScreenRect, 6> candidates{
      PushInside(int64_t{board.Right} - width, belowTop, width, height, workArea),
      PushInside(besideLeft, board.Top, width, height, workArea),
      PushInside(besideLeft, belowTop, width, height, workArea),
      PushInside(int64_t{workArea.Right} - width, int64_t{workArea.Bottom} - height, width, height,
                 workArea),
      PushInside(workArea.Left, int64_t{workArea.Bottom} - height, width, height, workArea),
      PushInside(workArea.Left, workArea.Top, width, height, workArea),
  };
  const ScreenRect* best = &candidates[0];
  ReadHarm bestHarm = HarmOver(*best, places);
  for (const ScreenRect& candidate : candidates) {
    const ReadHarm harm = HarmOver(candidate, places);
    // Strictly less, so on a tie the earlier position stays.
    if (harm < bestHarm) {
      best = &candidate;
      bestHarm = harm;
    }
  }
  return *best;
}

}  // namespace tallovik
