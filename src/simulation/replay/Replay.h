#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "board/BoardReadout.h"
#include "board/CountBoard.h"
#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"
#include "recognition/CardPictures.h"
#include "simulation/runner/BoardWatch.h"

namespace tallovik {

// How long the last frame stays shown: long enough for the ticks to settle on it (a play is read
// on its second sighting, and the longest fixed wait is 500 ms). The recorded table window stands
// on the runner's usual screen, or on its 4K one when stretched.
inline constexpr int64_t kReplayLastFrameMs = 3000;

// Hears each board change with the moment the tracker read it from (a picture: the table window,
// or the two captured bands of a recording) and the board as it shows then; for a game sheet.
using MomentListener =
    std::function<void(const BoardChange& change, const Bitmap& moment, const CountBoard& board)>;

struct ReplayResult {
  int32_t FrameCount = 0;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  int64_t EndMs = 0;      // virtual time when the replay stopped
  CountBoard FinalBoard;  // the tracker's board then
};

// Runs a fresh tracker over a recorded table (a frame folder: "<ms>.png" pictures of the table
// window, each shown from its time until the next one's) on a simulated desktop: the window
// centred on the screen, so the point the tracker looks for it under lies in it and nothing
// covers the points its play tick checks, with the counter's own window at its start-up place.
// `onChange` hears every change of the board as the run makes it. False, with the reason in
// `error`, when the folder is missing or unreadable, holds no frames, its frames differ in size
// or have a size no table window has, or a frame cannot be read when it comes to be shown
// (`onChange` may have heard changes before that).
// `onMoment`, when given, hears each change too, with the table window as the screen showed it.
// With a scale other than 1 the frames are what a display at that scale showed of the table:
// their size divided by the scale (rounded to nearest) must be a table window's, the desktop
// reports that scale for the window, and the screen is a 4K one so the largest table fits.
// With `place` the window stands with its top-left corner there instead, anywhere: away from the
// probe point, or left of the primary screen, where a second monitor as large as it then lies.
struct WindowPlace {
  int32_t Left = 0;
  int32_t Top = 0;
};
bool ReplayFrameFolder(const std::string& folder, const CardPictures& pictures,
                       const BoardWatch::Listener& onChange, ReplayResult& result,
                       std::string& error, const MomentListener& onMoment = {},
                       ScaleRatio scale = {}, std::optional<WindowPlace> place = {});

// The replay tool's lines: "<ms> ms unseen=... left=... right=..." for a change, and
// "final unseen=N,...,N left=N,...,N right=N,...,N" for the board at the end.
std::string ReplayChangeLine(const BoardChange& change);
std::string ReplayFinalLine(const BoardReadout& board);

}  // namespace tallovik
