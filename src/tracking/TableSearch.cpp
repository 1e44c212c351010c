/*
 * Both lookups work from one window list and accept a window only if ShowsAsTable does in that
 * same call. FollowTable keeps to the window it is given, while Candidate hands out windows in
 * turn. Turns and waits run down per call of Candidate, not by a clock.
 */
#include "tracking/TableSearch.h"

#include <algorithm>

#include "tracking/GameWindow.h"

namespace tallovik {

void TableSearch::List(const WindowLookup& windows) {
  windows.VisibleTopLevelWindows(windows_);
  ++searches_;
}

bool TableSearch::FollowTable(const WindowLookup& windows, WindowHandle table, ScreenRect& rect,
                              ScaleRatio& scale) {
  if (table == kNoWindow)
    return false;
  if (followed_ != table) {
    List(windows);
    // A table missing from the list leaves followed_ as it was, so the next call lists the windows
    // again.
    if (std::find(windows_.begin(), windows_.end(), table) == windows_.end())
      return false;
    followed_ = table;
  } else if (!windows.IsWindowVisible(table)) {
    return false;
  }
  return ShowsAsTable(windows, table, rect, scale);
}

WindowHandle TableSearch::Candidate(const WindowLookup& windows, WindowHandle skip,
                                    ScreenRect& rect, ScaleRatio& scale) {
  // A candidate that is skipped or fails the check loses its remaining turn, and the search
  // follows in this same call.
  if (candidate_ != kNoWindow && candidate_ != skip && turnLeft_ > 0) {
    --turnLeft_;
    if (windows.IsWindowVisible(candidate_) && ShowsAsTable(windows, candidate_, rect, scale))
      return candidate_;
  }
  if (candidate_ == kNoWindow && searchIn_ > 0) {
    --searchIn_;
    return kNoWindow;
  }
  return Search(windows, skip, rect, scale);
}

// Front to back, starting after the last candidate and coming round to it last, so that one
// candidate after another gets its turn and a single one keeps it.
WindowHandle TableSearch::Search(const WindowLookup& windows, WindowHandle skip, ScreenRect& rect,
                                 ScaleRatio& scale) {
  List(windows);
  const auto last = std::find(windows_.begin(), windows_.end(), candidate_);
  const size_t count = windows_.size();
  // With three windows and the candidate at index 2, start is 3 and the modulo visits 0, 1, 2.
  const size_t start =
      last == windows_.end() ? 0 : static_cast<size_t>(last - windows_.begin()) + 1;
  for (size_t i = 0; i < count; ++i) {
    const WindowHandle window = windows_[(start + i) % count];
    if (window != skip && ShowsAsTable(windows, window, rect, scale)) {
      candidate_ = window;
      turnLeft_ = kTurnTicks - 1;
      return window;
    }
  }
  candidate_ = kNoWindow;
  // This call counts as the first of 7: six more return kNoWindow, then the next one searches.
  searchIn_ = kSearchTicks - 1;
  return kNoWindow;
}

void TableSearch::Forget() {
  followed_ = kNoWindow;
  candidate_ = kNoWindow;
  turnLeft_ = 0;
  searchIn_ = 0;
}

}  // namespace tallovik
