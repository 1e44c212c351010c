#pragma once

#include <cstdint>
#include <string>

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "platform/Clock.h"
#include "platform/ElapsedTime.h"
#include "platform/ScreenCapture.h"
#include "platform/WindowLookup.h"
#include "recording/RecordingLog.h"
#include "recording/RecordingOutput.h"
#include "tracking/Tracker.h"

namespace tallovik {

enum class RecordingState {
  Recording,
  SizeCapReached,  // stopped before a tick that could have taken it past its size limit
  WriteFailed,     // stopped because the log or a picture could not be written
};

// Stands between the tracker and the desktop: every window lookup, capture and fixed wait goes
// through to the desktop unchanged and is logged (see RecordingLog.h), each capture's picture
// saved. A tick's lines reach the log together when the tick ends, so the log holds whole ticks
// only. Recording stops for good when the next tick could take the output past `limitBytes`
// (judged by the largest tick so far: a tick once begun is recorded whole) or when a write
// fails; the answers go on passing through either way.
class Recorder : public WindowLookup, public ScreenCapture, public Clock {
 public:
  static constexpr int64_t kDefaultLimitBytes = 500'000'000;

  // `inner` is the desktop; `time` stamps the lines, counted from now.
  Recorder(TrackerPlatform inner, const ElapsedTime& time, RecordingOutput& output,
           int64_t limitBytes = kDefaultLimitBytes);

  // What the tracker is given instead of the desktop.
  TrackerPlatform Platform() { return {*this, *this, *this}; }

  // Around each tick the message loop runs (timer 1 or 2).
  void BeginTick(int32_t timer);
  void EndTick();
  // The player restarted the counting, between two ticks.
  void LogRestart();

  RecordingState State() const { return state_; }
  bool IsRecording() const { return state_ == RecordingState::Recording; }
  // Bytes of log and pictures written so far, and the pictures among them.
  int64_t BytesWritten() const { return bytes_; }
  int32_t PicturesWritten() const { return pictures_; }

  int32_t ScreenWidth() const override;
  int32_t ScreenHeight() const override;
  WindowHandle WindowFromPoint(int32_t x, int32_t y) const override;
  bool IsWindow(WindowHandle window) const override;
  bool IsWindowVisible(WindowHandle window) const override;
  bool GetWindowRect(WindowHandle window, ScreenRect& rect) const override;
  ScaleRatio WindowScale(WindowHandle window) const override;
  void VisibleTopLevelWindows(std::vector<WindowHandle>& windows) const override;
  void CaptureScreenRect(const ScreenRect& screenRect, Bitmap& dest) override;
  void Sleep(int32_t milliseconds) override;

 private:
  LogEntry Entry(LogKind kind) const;
  // Logging is not part of what a lookup answers, so the const lookups may log.
  void Log(const LogEntry& entry) const;
  bool Write(const std::string& text) const;
  void Stop(RecordingState why, const char* reason) const;

  TrackerPlatform inner_;
  const ElapsedTime& time_;
  RecordingOutput& output_;
  int64_t limitBytes_;
  int64_t startMs_;
  int32_t timer_ = 0;  // the tick running, 0 between ticks
  int64_t tickStartBytes_ = 0;
  int64_t largestTickBytes_ = 0;
  mutable RecordingState state_ = RecordingState::Recording;
  mutable std::string tickLines_;  // the running tick's lines, written when it ends
  mutable int64_t bytes_ = 0;
  mutable int32_t pictures_ = 0;
  mutable ScreenRect tableRect_;  // the last window rectangle reported
};

}  // namespace tallovik
