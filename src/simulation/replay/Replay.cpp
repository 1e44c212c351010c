#include "simulation/replay/Replay.h"

#include <memory>
#include <utility>
#include <vector>

#include "cards/TableSize.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/replay/FrameFolder.h"
#include "simulation/runner/TableRunner.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

// The recorded frames as the runner asks for them, noting the first one that could not be read
// (a recording's picture is never empty otherwise) so the replay can stop with its name rather
// than read on over a window showing nothing.
class CheckedRecording : public TableFeed {
 public:
  CheckedRecording(std::vector<FrameFile> frames, int32_t width, int32_t height)
      : paths_(PathsOf(frames)), recorded_(std::move(frames), width, height) {}

  int32_t FrameCount() const override { return recorded_.FrameCount(); }
  int64_t FrameStartMs(int32_t index) const override { return recorded_.FrameStartMs(index); }
  std::pair<int32_t, int32_t> NativeSize() const override { return recorded_.NativeSize(); }
  bool ShowsScreenPixels() const override { return recorded_.ShowsScreenPixels(); }
  Bitmap FramePicture(int32_t index, int32_t windowWidth, int32_t windowHeight) override {
    Bitmap picture = recorded_.FramePicture(index, windowWidth, windowHeight);
    if (picture.IsEmpty() && unreadable_.empty() && index >= 0 && index < FrameCount())
      unreadable_ = paths_[static_cast<size_t>(index)];
    return picture;
  }

  // The first frame that could not be read, or "".
  const std::string& Unreadable() const { return unreadable_; }

 private:
  static std::vector<std::string> PathsOf(const std::vector<FrameFile>& frames) {
    std::vector<std::string> paths;
    for (const FrameFile& frame : frames)
      paths.push_back(frame.Path);
    return paths;
  }

  std::vector<std::string> paths_;
  RecordedTable recorded_;
  std::string unreadable_;
};

}  // namespace

bool ReplayFrameFolder(const std::string& folder, const CardPictures& pictures,
                       const BoardWatch::Listener& onChange, ReplayResult& result,
                       std::string& error, const MomentListener& onMoment, ScaleRatio scale,
                       std::optional<WindowPlace> place) {
  std::vector<FrameFile> frames;
  int32_t width = 0;
  int32_t height = 0;
  if (!ListFrameFolder(folder, frames, width, height, error))
    return false;
  if (!IsUsableScale(scale)) {
    error = "no display shows a window at that scale";
    return false;
  }
  const int64_t ownWidth = OwnLength(width, scale);
  const int64_t ownHeight = OwnLength(height, scale);
  if (!IsTableWindowSize(ownWidth, ownHeight)) {
    error = "the frames are " + SizeText(width, height) + " pixels" +
            (IsIdentityScale(scale) ? std::string() : " on the screen") + "; a table window is " +
            std::to_string(kMinTableWidth) + ".." + std::to_string(kMaxTableWidth) + " x " +
            std::to_string(kMinTableHeight) + ".." + std::to_string(kMaxTableHeight);
    return false;
  }
  result.FrameCount = static_cast<int32_t>(frames.size());
  result.FrameWidth = width;
  result.FrameHeight = height;

  auto recording = std::make_unique<CheckedRecording>(std::move(frames), width, height);
  const CheckedRecording& feed = *recording;
  TableRunner runner(std::move(recording), OptionsAtScale(scale));
  if (place) {
    SimDesktop& desktop = runner.Desktop();
    if (place->Left < 0)
      desktop.AddMonitor(ScreenRect{-desktop.ScreenWidth(), 0, 0, desktop.ScreenHeight()});
    runner.MoveTable(place->Left, place->Top);
  }
  Tracker tracker(runner.Platform(), pictures);
  BoardWatch watch(tracker, tracker.Board(), runner.Clock(), [&](const BoardChange& change) {
    if (onChange)
      onChange(change);
    if (onMoment) {
      // What the screen shows of the table window now: the frame the tracker last read.
      Bitmap moment;
      runner.Desktop().CaptureScreenRect(runner.TableRect(), moment);
      onMoment(change, moment, tracker.Board());
    }
  });
  // Frame by frame, so a frame that cannot be read stops the replay where it is met.
  for (int32_t i = 0; i < runner.FrameCount(); ++i) {
    runner.RunUntil(watch, runner.FrameEndMs(i, kReplayLastFrameMs));
    if (!feed.Unreadable().empty()) {
      error = "frame " + feed.Unreadable() + " cannot be read";
      return false;
    }
  }
  result.EndMs = runner.NowMs();
  result.FinalBoard = tracker.Board();
  return true;
}

std::string ReplayChangeLine(const BoardChange& change) {
  return std::to_string(change.AtMs) + " ms " + BoardReadoutText(change.After);
}

std::string ReplayFinalLine(const BoardReadout& board) {
  return "final " + BoardReadoutText(board);
}

}  // namespace tallovik
