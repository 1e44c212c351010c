#include "shell/ShellCore.h"

#include <optional>
#include <utility>

#include "board/BoardRenderer.h"
#include "board/LockIcon.h"
#include "shell/ShellTexts.h"
#include "shell/StatusLine.h"
#include "tracking/GameWindow.h"

namespace tallovik {
namespace {

// Tells the recorder, if any, that a tick of `timer` runs for as long as this lives.
class RecordedTick {
 public:
  RecordedTick(Recorder* recorder, int32_t timer) : recorder_(recorder) {
    if (recorder_ != nullptr)
      recorder_->BeginTick(timer);
  }
  ~RecordedTick() {
    if (recorder_ != nullptr)
      recorder_->EndTick();
  }
  RecordedTick(const RecordedTick&) = delete;
  RecordedTick& operator=(const RecordedTick&) = delete;

 private:
  Recorder* recorder_;
};

}  // namespace

ShellCore::ShellCore(TrackerPlatform platform, const CardPictures& pictures, Recorder* recorder)
    : tracker_(platform, pictures),
      recorder_(recorder),
      lockIcon_(LockIconPicture()),
      status_(kStatusText) {
  RenderBoardPanel(tracker_.Board(), lockIcon_, panel_);
  // Room for the longest line, so that composing one never allocates.
  constexpr size_t kLongestLine = 64;
  status_.reserve(kLongestLine);
  nextStatus_.reserve(kLongestLine);
}

const wchar_t* ShellCore::CaptionText() const {
  return recorder_ != nullptr && recorder_->IsRecording() ? kRecordingCaption : kMainCaption;
}

bool ShellCore::Restart() {
  if (recorder_ != nullptr)
    recorder_->LogRestart();
  tracker_.Restart();
  return Refresh();
}

bool ShellCore::RunTick(ShellTimer timer) {
  if (timer == ShellTimer::Timer1) {
    RecordedTick tick(recorder_, 1);
    tracker_.Timer1Timer();
    ++timer1Ticks_;
  } else if (timer == ShellTimer::Timer2 && tracker_.IsTimer2Enabled()) {
    RecordedTick tick(recorder_, 2);
    tracker_.Timer2Timer();
    ++timer2Ticks_;
  } else {
    return false;
  }
  return Refresh();
}

// The status line and the panel after a change of the tracker: each swapped in only when it
// differs. Rendering the small panel is cheaper than a repaint; comparing spares the window one.
bool ShellCore::Refresh() {
  std::optional<RecordingState> recording;
  if (recorder_ != nullptr)
    recording = recorder_->State();
  ComposeStatusLine(tracker_.Sight(), tracker_.WrongSizeUnderProbe(), recording, nextStatus_);
  if (nextStatus_ != status_) {
    std::swap(status_, nextStatus_);
    ++statusChanges_;
  }
  RenderBoardPanel(tracker_.Board(), lockIcon_, nextPanel_);
  if (nextPanel_ == panel_)
    return false;
  std::swap(panel_, nextPanel_);
  return true;
}

ReadPlaces ShellCore::TablePlaces(int32_t screenWidth, int32_t screenHeight) const {
  const DealState& deal = tracker_.Deal();
  if (HasTableSize(deal.GameRect))
    return ReadPlacesOf(screenWidth, screenHeight, deal.GameRect, deal.GameScale);
  return ReadPlacesOfACentredTable(screenWidth, screenHeight);
}

}  // namespace tallovik
