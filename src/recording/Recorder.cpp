/*
 * Passes window lookups, captures and waits through to the desktop and logs them while recording
 * goes on. A lookup stamps its entry first, asks inner_, adds the answer and hands the entry to
 * Log, which buffers it during a tick and writes it at once between ticks. That choice rests on
 * timer_, so BeginTick and EndTick must bracket a tick. After a Stop the callers still get the
 * desktop's answers.
 */
#include "recording/Recorder.h"

#include <algorithm>
#include <cstdio>

namespace tallovik {

Recorder::Recorder(TrackerPlatform inner, const ElapsedTime& time, RecordingOutput& output,
                   int64_t limitBytes)
    : inner_(inner),
      time_(time),
      output_(output),
      limitBytes_(limitBytes),
      startMs_(time.NowMs()) {}

void Recorder::BeginTick(int32_t timer) {
  timer_ = timer;
  tickLines_.clear();
  if (!IsRecording())
    return;
  // With a limit of 500,000,000, 499,000,000 bytes written and a largest tick of 1,200,000, the
  // sum is 500,200,000 and the tick is not recorded. Until a tick has been measured the largest is
  // 0, so the bytes written count alone.
  if (bytes_ + largestTickBytes_ > limitBytes_) {
    Stop(RecordingState::SizeCapReached, "size-cap");
    return;
  }
  // Pictures add to bytes_ during the tick and the log lines at its end, so the difference from
  // this mark covers both.
  tickStartBytes_ = bytes_;
  Log(Entry(LogKind::Tick));
}

void Recorder::EndTick() {
  if (IsRecording() && !tickLines_.empty()) {
    const std::string lines = std::move(tickLines_);
    if (Write(lines))
      largestTickBytes_ = std::max(largestTickBytes_, bytes_ - tickStartBytes_);
  }
  tickLines_.clear();
  // Entries logged after this, such as a restart, go straight to the output.
  timer_ = 0;
}

void Recorder::LogRestart() {
  Log(Entry(LogKind::Restart));
}

LogEntry Recorder::Entry(LogKind kind) const {
  LogEntry entry;
  entry.AtMs = std::max<int64_t>(0, time_.NowMs() - startMs_);
  entry.Timer = timer_;
  entry.Kind = kind;
  return entry;
}

void Recorder::Log(const LogEntry& entry) const {
  if (!IsRecording())
    return;
  const std::string line = FormatLogLine(entry) + "\n";
  if (timer_ != 0)
    tickLines_ += line;
  else
    Write(line);
}

bool Recorder::Write(const std::string& text) const {
  if (!output_.AppendToLog(text)) {
    Stop(RecordingState::WriteFailed, "write-failed");
    return false;
  }
  bytes_ += static_cast<int64_t>(text.size());
  return true;
}

void Recorder::Stop(RecordingState why, const char* reason) const {
  // Set before anything else, so that Log drops whatever the rest of the tick still asks for.
  state_ = why;
  tickLines_.clear();  // a tick cut short would not replay
  LogEntry entry = Entry(LogKind::Stop);
  entry.Timer = 0;
  entry.Reason = reason;
  // Said once, if it can still be written; the state says it either way.
  const std::string line = FormatLogLine(entry) + "\n";
  // Appended directly, because Write would call Stop again when this fails too.
  if (output_.AppendToLog(line))
    bytes_ += static_cast<int64_t>(line.size());
}

int32_t Recorder::ScreenWidth() const {
  LogEntry entry = Entry(LogKind::ScreenWidth);
  const int32_t width = inner_.Windows.ScreenWidth();
  // Going through uint32_t keeps a negative size from filling the upper 32 bits: -1 is logged as
  // 4294967295.
  entry.Value = static_cast<uint64_t>(static_cast<uint32_t>(width));
  Log(entry);
  return width;
}

int32_t Recorder::ScreenHeight() const {
  LogEntry entry = Entry(LogKind::ScreenHeight);
  const int32_t height = inner_.Windows.ScreenHeight();
  entry.Value = static_cast<uint64_t>(static_cast<uint32_t>(height));
  Log(entry);
  return height;
}

WindowHandle Recorder::WindowFromPoint(int32_t x, int32_t y) const {
  LogEntry entry = Entry(LogKind::WindowAt);
  entry.X = x;
  entry.Y = y;
  const WindowHandle window = inner_.Windows.WindowFromPoint(x, y);
  entry.Value = window;
  Log(entry);
  return window;
}

bool Recorder::IsWindow(WindowHandle window) const {
  LogEntry entry = Entry(LogKind::IsWindow);
  entry.Window = window;
  const bool is = inner_.Windows.IsWindow(window);
  entry.Value = is ? 1 : 0;
  Log(entry);
  return is;
}

bool Recorder::IsWindowVisible(WindowHandle window) const {
  LogEntry entry = Entry(LogKind::IsVisible);
  entry.Window = window;
  const bool visible = inner_.Windows.IsWindowVisible(window);
  entry.Value = visible ? 1 : 0;
  Log(entry);
  return visible;
}

bool Recorder::GetWindowRect(WindowHandle window, ScreenRect& rect) const {
  LogEntry entry = Entry(LogKind::WindowRect);
  entry.Window = window;
  const bool found = inner_.Windows.GetWindowRect(window, rect);
  entry.Found = found;
  if (found) {
    entry.Answer = rect;
    // Kept for the captures that follow, which log it as their table. A failed lookup leaves the
    // earlier rectangle standing.
    tableRect_ = rect;
  }
  Log(entry);
  return found;
}

ScaleRatio Recorder::WindowScale(WindowHandle window) const {
  LogEntry entry = Entry(LogKind::WindowScale);
  entry.Window = window;
  const ScaleRatio scale = inner_.Windows.WindowScale(window);
  entry.Scale = scale;
  Log(entry);
  return scale;
}

void Recorder::VisibleTopLevelWindows(std::vector<WindowHandle>& windows) const {
  LogEntry entry = Entry(LogKind::TopWindows);
  inner_.Windows.VisibleTopLevelWindows(windows);
  if (IsRecording())
    entry.TopWindows = windows;
  Log(entry);
}

void Recorder::CaptureScreenRect(const ScreenRect& screenRect, Bitmap& dest) {
  LogEntry entry = Entry(LogKind::Capture);
  entry.Rect = screenRect;
  entry.Table = tableRect_;
  inner_.Screen.CaptureScreenRect(screenRect, dest);
  if (!IsRecording())
    return;
  if (!dest.IsEmpty()) {
    char name[32];
    std::snprintf(name, sizeof(name), "%06d.png", pictures_ + 1);
    // The picture is written at once, not held back like the lines, and its number is used up only
    // on success: the first is 000001.png. An empty bitmap skips this and is logged as refused.
    const int64_t written = output_.WritePicture(name, dest);
    if (written < 0) {
      Stop(RecordingState::WriteFailed, "write-failed");
      return;
    }
    ++pictures_;
    bytes_ += written;
    entry.Picture = name;
  }
  Log(entry);
}

void Recorder::Sleep(int32_t milliseconds) {
  LogEntry entry = Entry(LogKind::Sleep);
  entry.SleepMs = milliseconds;
  // Logged before waiting, so the line stands even while the wait runs.
  Log(entry);
  inner_.SleepClock.Sleep(milliseconds);
}

}  // namespace tallovik
