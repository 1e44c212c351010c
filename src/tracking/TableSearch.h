#pragma once

#include <cstdint>
#include <vector>

#include "display/ScaleRatio.h"
#include "imaging/Rect.h"
#include "platform/WindowHandle.h"
#include "platform/WindowLookup.h"

namespace tallovik {

// Finds and follows table windows away from the probe point. A window becomes known there only
// through the list of visible top-level windows; once known it is followed with the cheaper
// questions about the window itself. So the list is asked for at most once a search, and a search
// runs only when there is no window to watch or a watched window's turn is over.
//
// While the counter waits for a hand it watches one candidate at a time: the first window, front
// to back, that shows as a table (a table window's size at its own scale, both occlusion points
// showing it). A candidate keeps its turn for kTurnTicks hand ticks; then the search goes on from
// the window after it, so that of several table-sized windows (a browser beside the table, two
// tables) each is watched in turn, and a table showing a hand is found within a turn per window.
// With no candidate found, the next search waits kSearchTicks hand ticks.
class TableSearch {
 public:
  static constexpr int32_t kTurnTicks = 7;    // about a second of hand ticks
  static constexpr int32_t kSearchTicks = 7;  // the same between searches that found nothing

  // The deal's table, away from the probe point: true, with its game rectangle and scale, while
  // it shows as a table where it stands now. The first time the list of windows says whether it
  // is visible; after that the window itself.
  bool FollowTable(const WindowLookup& windows, WindowHandle table, ScreenRect& rect,
                   ScaleRatio& scale);

  // The window to watch for a hand this tick, never `skip` (the window under the probe point,
  // read already), with its game rectangle and scale; kNoWindow when none shows as a table.
  WindowHandle Candidate(const WindowLookup& windows, WindowHandle skip, ScreenRect& rect,
                         ScaleRatio& scale);

  // Forgets every window it knows, as at start.
  void Forget();

  // Searches so far: how often the list was asked for.
  int64_t Searches() const { return searches_; }

 private:
  void List(const WindowLookup& windows);
  WindowHandle Search(const WindowLookup& windows, WindowHandle skip, ScreenRect& rect,
                      ScaleRatio& scale);

  std::vector<WindowHandle> windows_;  // the last list, front first; its capacity is kept
  WindowHandle followed_ = kNoWindow;  // the deal's table, once the list has shown it
  WindowHandle candidate_ = kNoWindow;
  int32_t turnLeft_ = 0;
  int32_t searchIn_ = 0;
  int64_t searches_ = 0;
};

}  // namespace tallovik
