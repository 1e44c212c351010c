#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/ScaleRatio.h"
#include "imaging/Rect.h"
#include "platform/WindowHandle.h"

namespace tallovik {

// A recording is a folder holding this log and the pictures it names. The log is plain text,
// one line per event, after a first line that names the format:
//
//   tallovik-recording 1
//   <ms> <timer> <request> [= <answer>]
//
// <ms> counts milliseconds from the start of the recording and never goes back; <timer> is the
// tick the line belongs to (1 or 2; 0 outside a tick). The requests and their answers:
//
//   tick                                   a tick of that timer begins
//   screen-width = W   /  screen-height = H
//   window-at X Y = HANDLE                 0 when no window is there
//   is-window HANDLE = 0|1   /   visible HANDLE = 0|1
//   window-rect HANDLE = L T R B | none    Right and Bottom outside
//   window-scale HANDLE = NUM DEN          physical pixels per pixel of the window's own (a
//                                          log without any such line replays at scale 1)
//   top-windows = HANDLE ...               the visible top-level windows, front to back (none
//                                          at all: nothing after "="; a log without any such
//                                          line replays with none)
//   capture L T R B = NAME.png | refused   then "table L T R B": the table window's rectangle as
//                                          last reported (information for a person)
//   sleep MS                               a fixed wait of the tracking
//   restart                                the player restarted the counting (between ticks)
//   stop REASON                            the recording ended early (size-cap, write-failed)
inline constexpr const char* kRecordingLogName = "recording.txt";
inline constexpr const char* kRecordingHeader = "tallovik-recording 1";

enum class LogKind {
  Tick,
  ScreenWidth,
  ScreenHeight,
  WindowAt,
  IsWindow,
  IsVisible,
  WindowRect,
  WindowScale,
  TopWindows,
  Capture,
  Sleep,
  Restart,
  Stop,
};

struct LogEntry {
  int64_t AtMs = 0;
  int32_t Timer = 0;
  LogKind Kind = LogKind::Tick;
  // The request's arguments: the point (window-at), the window (is-window, visible,
  // window-rect), the screen rectangle asked for (capture), the wait (sleep).
  int32_t X = 0;
  int32_t Y = 0;
  WindowHandle Window = kNoWindow;
  ScreenRect Rect;
  int32_t SleepMs = 0;
  // The answer: a size, handle or flag in Value; a window rectangle in Answer (Found false for
  // "none"); a window's scale; the top-level windows; a capture's picture file name (empty when
  // refused) and the table rectangle.
  uint64_t Value = 0;
  bool Found = false;
  ScreenRect Answer;
  ScaleRatio Scale;
  std::vector<WindowHandle> TopWindows;
  std::string Picture;
  ScreenRect Table;
  std::string Reason;  // stop
};

// The request part alone ("window-at 860 540"): what a replay compares.
std::string FormatRequest(const LogEntry& entry);
// The whole line, without the line break.
std::string FormatLogLine(const LogEntry& entry);
// Parses one line (no line break). False, with what is wrong in `error`, when it does not read
// as a line of the format above. A picture name must be a plain file name ending in ".png" made
// of letters, digits, '-' and '_' (no folder, no "..").
bool ParseLogLine(const std::string& line, LogEntry& entry, std::string& error);
// Whether a recording may name a picture so: see ParseLogLine.
bool IsSafePictureName(const std::string& name);

}  // namespace tallovik
