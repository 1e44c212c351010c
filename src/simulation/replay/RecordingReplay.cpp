#include "simulation/replay/RecordingReplay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "imaging/Paste.h"
#include "platform/sim/SimClock.h"
#include "png/PngFile.h"
#include "recording/RecordingLog.h"
#include "simulation/replay/FrameFolder.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

namespace fs = std::filesystem;

struct RecordedLine {
  int32_t Line = 0;  // in the log file, from 1
  LogEntry Entry;
};

std::string At(int32_t line) {
  return std::string(kRecordingLogName) + " line " + std::to_string(line) + ": ";
}

// A picture the log names: a plain file of the folder (no link that could lead out of it) and
// of the capture's size.
bool CheckPicture(const fs::path& folder, const RecordedLine& line, std::string& error) {
  const LogEntry& e = line.Entry;
  const fs::path path = folder / e.Picture;
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) {
    error = At(line.Line) + "picture " + e.Picture + " is missing";
    return false;
  }
  int32_t width = 0;
  int32_t height = 0;
  if (!ReadPngSize(path.string(), width, height)) {
    error = At(line.Line) + "picture " + e.Picture + " is not a readable PNG file";
    return false;
  }
  const int64_t wantWidth = int64_t{e.Rect.Right} - e.Rect.Left;
  const int64_t wantHeight = int64_t{e.Rect.Bottom} - e.Rect.Top;
  if (width != wantWidth || height != wantHeight) {
    error = At(line.Line) + "picture " + e.Picture + " is " + SizeText(width, height) +
            " pixels, the capture asked for " + SizeText(wantWidth, wantHeight);
    return false;
  }
  return true;
}

// Reads and checks the whole log; see ReplayRecording.
bool LoadRecording(const fs::path& folder, std::vector<RecordedLine>& lines, std::string& error) {
  std::ifstream file(folder / kRecordingLogName, std::ios::binary);
  if (!file) {
    error = "cannot read " + (folder / kRecordingLogName).string();
    return false;
  }
  std::string text;
  int32_t number = 0;
  int32_t tickTimer = 0;  // the timer of the tick the lines belong to, 0 before the first
  bool stopped = false;
  while (std::getline(file, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r')
      text.pop_back();  // a log that went through a Windows editor
    if (number == 1) {
      if (text != kRecordingHeader) {
        error = At(number) + "not a recording log (it begins '" + kRecordingHeader + "')";
        return false;
      }
      continue;
    }
    RecordedLine line{number, {}};
    std::string why;
    if (!ParseLogLine(text, line.Entry, why)) {
      error = At(number) + why;
      return false;
    }
    const LogEntry& e = line.Entry;
    if (stopped) {
      error = At(number) + "a line after the recording's stop";
      return false;
    }
    if (!lines.empty() && e.AtMs < lines.back().Entry.AtMs) {
      error = At(number) + "the time " + std::to_string(e.AtMs) + " ms goes back from " +
              std::to_string(lines.back().Entry.AtMs) + " ms on line " +
              std::to_string(lines.back().Line);
      return false;
    }
    if (e.Kind == LogKind::Tick)
      tickTimer = e.Timer;
    else if (e.Timer != 0 && e.Timer != tickTimer) {
      error = At(number) + "a request of Timer" + std::to_string(e.Timer) +
              " outside a tick of that timer";
      return false;
    }
    stopped = e.Kind == LogKind::Stop;
    if (e.Kind == LogKind::Capture && !e.Picture.empty() && !CheckPicture(folder, line, error))
      return false;
    lines.push_back(std::move(line));
  }
  if (number == 0) {
    error = At(1) + "the log is empty";
    return false;
  }
  if (std::none_of(lines.begin(), lines.end(),
                   [](const RecordedLine& l) { return l.Entry.Kind == LogKind::Tick; })) {
    error = std::string(kRecordingLogName) + " holds no tick";
    return false;
  }
  return true;
}

// The desktop as the recording saw it: each request of the tick being replayed gets the answer
// on the log's next line, when that line holds the same request. The first request that differs
// (or that the tick does not hold) is kept as the error, and from then on every request gets a
// "nothing there" answer so the tick ends quietly.
class RecordedAnswers : public WindowLookup, public ScreenCapture, public Clock {
 public:
  RecordedAnswers(fs::path folder, const std::vector<RecordedLine>& lines, SimClock& clock)
      : folder_(std::move(folder)),
        lines_(lines),
        clock_(clock),
        recordsScale_(Records(lines, LogKind::WindowScale)),
        recordsTopWindows_(Records(lines, LogKind::TopWindows)) {}

  // Serves the tick whose "tick" line is lines[tick].
  void BeginTick(size_t tick) {
    tickLine_ = tick;
    next_ = tick + 1;
    end_ = next_;
    while (end_ < lines_.size() && lines_[end_].Entry.Kind != LogKind::Tick &&
           lines_[end_].Entry.Timer != 0) {
      ++end_;
    }
  }
  // False, with the error, when the tick asked for something else than the recording holds or
  // left recorded requests unasked.
  bool EndTick(std::string& error) {
    if (error_.empty() && next_ < end_) {
      error_ = At(lines_[next_].Line) + "the recording holds '" +
               FormatRequest(lines_[next_].Entry) + "', the tracker ended its tick before it";
    }
    error = error_;
    return error_.empty();
  }
  int32_t PicturesRead() const { return picturesRead_; }

  int32_t ScreenWidth() const override {
    const LogEntry* e = Take(Asked(LogKind::ScreenWidth));
    return e ? static_cast<int32_t>(e->Value) : 0;
  }
  int32_t ScreenHeight() const override {
    const LogEntry* e = Take(Asked(LogKind::ScreenHeight));
    return e ? static_cast<int32_t>(e->Value) : 0;
  }
  WindowHandle WindowFromPoint(int32_t x, int32_t y) const override {
    LogEntry asked = Asked(LogKind::WindowAt);
    asked.X = x;
    asked.Y = y;
    const LogEntry* e = Take(asked);
    return e ? static_cast<WindowHandle>(e->Value) : kNoWindow;
  }
  bool IsWindow(WindowHandle window) const override {
    const LogEntry* e = Take(AskedOf(LogKind::IsWindow, window));
    return e && e->Value != 0;
  }
  bool IsWindowVisible(WindowHandle window) const override {
    const LogEntry* e = Take(AskedOf(LogKind::IsVisible, window));
    return e && e->Value != 0;
  }
  bool GetWindowRect(WindowHandle window, ScreenRect& rect) const override {
    const LogEntry* e = Take(AskedOf(LogKind::WindowRect, window));
    if (!e || !e->Found)
      return false;
    rect = e->Answer;
    return true;
  }
  ScaleRatio WindowScale(WindowHandle window) const override {
    // A recording made where no window was ever scaled does not hold the question.
    if (!recordsScale_)
      return ScaleRatio{};
    const LogEntry* e = Take(AskedOf(LogKind::WindowScale, window));
    return e ? e->Scale : ScaleRatio{};
  }
  void VisibleTopLevelWindows(std::vector<WindowHandle>& windows) const override {
    windows.clear();
    // A recording made before the tracking asked for the windows does not hold the question;
    // with none, the tracking asks nothing further of them.
    if (!recordsTopWindows_)
      return;
    if (const LogEntry* e = Take(Asked(LogKind::TopWindows)))
      windows = e->TopWindows;
  }
  void CaptureScreenRect(const ScreenRect& screenRect, Bitmap& dest) override {
    dest = Bitmap{};
    LogEntry asked = Asked(LogKind::Capture);
    asked.Rect = screenRect;
    const LogEntry* e = Take(asked);
    if (!e || e->Picture.empty())
      return;
    if (!ReadPngFile((folder_ / e->Picture).string(), dest)) {
      error_ = At(lines_[next_ - 1].Line) + "picture " + e->Picture + " cannot be read";
      dest = Bitmap{};
      return;
    }
    ++picturesRead_;
  }
  void Sleep(int32_t milliseconds) override {
    LogEntry asked = Asked(LogKind::Sleep);
    asked.SleepMs = milliseconds;
    if (Take(asked))
      clock_.Sleep(milliseconds);
  }

 private:
  static bool Records(const std::vector<RecordedLine>& lines, LogKind kind) {
    return std::any_of(lines.begin(), lines.end(),
                       [kind](const RecordedLine& l) { return l.Entry.Kind == kind; });
  }
  static LogEntry Asked(LogKind kind) {
    LogEntry e;
    e.Kind = kind;
    return e;
  }
  static LogEntry AskedOf(LogKind kind, WindowHandle window) {
    LogEntry e = Asked(kind);
    e.Window = window;
    return e;
  }

  // The recorded line for `asked`, or null (and the error noted) when the tick holds another
  // request there or none.
  const LogEntry* Take(const LogEntry& asked) const {
    if (!error_.empty())
      return nullptr;
    const std::string request = FormatRequest(asked);
    if (next_ >= end_) {
      error_ = At(lines_[tickLine_].Line) + "the tick holds no more requests, the tracker asked '" +
               request + "' as well";
      return nullptr;
    }
    const RecordedLine& line = lines_[next_];
    const std::string recorded = FormatRequest(line.Entry);
    if (recorded != request) {
      error_ = At(line.Line) + "the recording holds '" + recorded + "', the tracker asked '" +
               request + "'";
      return nullptr;
    }
    ++next_;
    clock_.SetNow(std::max(clock_.NowMs(), line.Entry.AtMs));
    return &line.Entry;
  }

  fs::path folder_;
  const std::vector<RecordedLine>& lines_;
  SimClock& clock_;
  bool recordsScale_;
  bool recordsTopWindows_;
  size_t tickLine_ = 0;
  mutable size_t next_ = 0;
  size_t end_ = 0;
  mutable std::string error_;
  int32_t picturesRead_ = 0;
};

}  // namespace

bool IsRecordingFolder(const std::string& folder) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(folder) / kRecordingLogName, ec);
}

bool ReplayRecording(const std::string& folder, const CardPictures& pictures,
                     const BoardWatch::Listener& onChange, ReplayResult& result, std::string& error,
                     const MomentListener& onMoment) {
  std::vector<RecordedLine> lines;
  if (!LoadRecording(folder, lines, error))
    return false;

  SimClock clock;
  RecordedAnswers answers(folder, lines, clock);
  Tracker tracker(TrackerPlatform{answers, answers, answers}, pictures);
  // A change is told only once its tick has replayed cleanly.
  std::optional<BoardChange> pending;
  BoardWatch watch(tracker, tracker.Board(), clock,
                   [&](const BoardChange& change) { pending = change; });
  for (size_t i = 0; i < lines.size(); ++i) {
    const RecordedLine& tick = lines[i];
    // The player's restart between ticks is done again; other lines outside ticks (timer 0) were
    // not the tracker's requests.
    if (tick.Entry.Kind == LogKind::Restart && tick.Entry.Timer == 0) {
      tracker.Restart();
      continue;
    }
    if (tick.Entry.Kind != LogKind::Tick)
      continue;
    if (tick.Entry.Timer == 2 && !tracker.IsTimer2Enabled()) {
      error = At(tick.Line) + "the recording runs Timer2 here, the tracker has Timer2 off";
      return false;
    }
    clock.SetNow(std::max(clock.NowMs(), tick.Entry.AtMs));
    answers.BeginTick(i);
    pending.reset();
    if (tick.Entry.Timer == 1)
      watch.Timer1Timer();
    else
      watch.Timer2Timer();
    if (!answers.EndTick(error))
      return false;
    if (pending && onChange)
      onChange(*pending);
    if (pending && onMoment)
      onMoment(*pending, StackBands(tracker.Image2(), tracker.Image1()), tracker.Board());
  }
  result.FrameCount = answers.PicturesRead();
  result.FrameWidth = 0;
  result.FrameHeight = 0;
  result.EndMs = clock.NowMs();
  result.FinalBoard = tracker.Board();
  return true;
}

}  // namespace tallovik
