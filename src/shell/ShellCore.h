#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "imaging/Bitmap.h"
#include "recognition/CardPictures.h"
#include "recording/Recorder.h"
#include "shell/AboutBoxPlace.h"
#include "tracking/Tracker.h"

namespace tallovik {

// The two timers of the main window. Timer1 runs the hand tick from start to end; Timer2 runs
// the play tick while the tracker has it on.
enum class ShellTimer : uint32_t { Timer1 = 1, Timer2 = 2 };

// Everything the main window shows and drives, free of any window system: the program's one
// tracker and the board panel's picture as the window paints it. A window layer asks for a tick
// when a timer fires, switches Timer2 to follow IsTimer2Enabled() afterwards, and repaints the
// panel when a tick changed it.
class ShellCore {
 public:
  // With a recorder, `platform` is the recorder's, and the core tells it where each tick begins
  // and ends.
  ShellCore(TrackerPlatform platform, const CardPictures& pictures, Recorder* recorder = nullptr);

  // Runs the tick of `timer`. A Timer2 tick that arrives while Timer2 is off (a timer message
  // already queued when the hand tick switched it off) is dropped. Returns whether the board
  // panel's picture changed.
  bool RunTick(ShellTimer timer);

  // Back to waiting for a new deal with every card unseen, as the player asks for it between
  // ticks (a recording notes it, so that its replay does the same). Returns whether the board
  // panel's picture changed.
  bool Restart();

  // The status line: what the counter sees (and the recording, if any), in the player's words.
  // It changes only when that changes; StatusChanges() counts the changes, so that a window layer
  // sets the line's text only then.
  std::wstring_view StatusText() const { return status_; }
  int64_t StatusChanges() const { return statusChanges_; }
  // The window's caption: it says when the program records.
  const wchar_t* CaptionText() const;

  bool IsTimer2Enabled() const { return tracker_.IsTimer2Enabled(); }
  // The board panel with its pictures and the lock picture; its status-bar band is
  // left for the window layer.
  const Bitmap& BoardPanel() const { return panel_; }
  // For the tests: the ticks run so far by each timer (dropped ones not counted), and the
  // tracker.
  int64_t TicksRun(ShellTimer timer) const {
    return timer == ShellTimer::Timer1 ? timer1Ticks_ : timer2Ticks_;
  }
  const Tracker& TheTracker() const { return tracker_; }
  // Where the counter reads the screen now, on a primary screen of the given size: the probe
  // point, and the table the deal state last saw, or with none an 800 x 700 table centred on the
  // screen. A window of the program's own keeps clear of them.
  ReadPlaces TablePlaces(int32_t screenWidth, int32_t screenHeight) const;
  // The recorder, or null when the program does not record.
  const Recorder* TheRecorder() const { return recorder_; }

 private:
  bool Refresh();

  Tracker tracker_;
  Recorder* recorder_;
  Bitmap lockIcon_;
  Bitmap panel_;
  Bitmap nextPanel_;  // rendered after each tick and swapped in when it differs
  std::wstring status_;
  std::wstring nextStatus_;  // composed after each tick and swapped in when it differs
  int64_t statusChanges_ = 0;
  int64_t timer1Ticks_ = 0;
  int64_t timer2Ticks_ = 0;
};

}  // namespace tallovik
