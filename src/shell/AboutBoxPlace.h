#pragma once

#include <cstdint>
#include <optional>

#include "display/ScaleRatio.h"
#include "imaging/Rect.h"

namespace tallovik {

// Where the counter reads the screen, for a window of its own to stay clear of: the probe point
// (the table is looked for under it), and of a table window its two occlusion points, its two
// bands and the rest of it. All in screen pixels.
struct ReadPlaces {
  ScreenRect ProbePoint;                         // 1 x 1
  std::optional<ScreenRect> OcclusionPoints[2];  // 1 x 1 each
  std::optional<ScreenRect> Bands[2];            // the hand band, the play band
  std::optional<ScreenRect> Table;
};

// The places of the table with game rectangle `gameRect` shown at `scale` (the tracker's), on a
// primary screen of the given size. A rectangle without a table window's size leaves the table's
// places out; the probe point is always there.
ReadPlaces ReadPlacesOf(int32_t screenWidth, int32_t screenHeight, const ScreenRect& gameRect,
                        ScaleRatio scale);
// With no table known yet: the places of an 800 x 700 table centred on the primary screen, as
// game clients open theirs.
ReadPlaces ReadPlacesOfACentredTable(int32_t screenWidth, int32_t screenHeight);

// How much of the reading a window over `rect` would spoil, worst first: points (the probe point
// or an occlusion point: the table is not found, or no play is read), then pixels of the bands
// (a capture reads the window instead), then pixels of the rest of the table. Compared in that
// order.
struct ReadHarm {
  int64_t Points = 0;
  int64_t BandPixels = 0;
  int64_t TablePixels = 0;

  friend auto operator<=>(const ReadHarm&, const ReadHarm&) = default;
};
ReadHarm HarmOver(const ScreenRect& rect, const ReadPlaces& places);

// The about box's outer rectangle: beside the board, on the work area of the board's monitor,
// clear of every place the counter reads. It tries in turn: below the board (right edges in
// line), left of the board (top edges in line), left of the board and below it, then the work
// area's corners (bottom right, bottom left, top left); each is pushed inside the work area. The
// first that spoils nothing is taken; when every one spoils something (a screen too small for the
// table, the board and the box side by side), the one that spoils least (ReadHarm's order; the
// first of equals).
ScreenRect PlaceAboutBox(const ScreenRect& workArea, const ScreenRect& board, int32_t width,
                         int32_t height, const ReadPlaces& places);

}  // namespace tallovik
