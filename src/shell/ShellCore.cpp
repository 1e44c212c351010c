#include "shell/ShellCore.h"

#include <utility>

#include "board/BoardRenderer.h"
#include "board/LockIcon.h"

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
    : tracker_(platform, pictures), recorder_(recorder), lockIcon_(LockIconPicture()) {
  RenderBoardPanel(tracker_.Board(), lockIcon_, panel_);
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
  // Rendering the small panel is cheaper than a repaint; comparing spares the window one.
  RenderBoardPanel(tracker_.Board(), lockIcon_, nextPanel_);
  if (nextPanel_ == panel_)
    return false;
  std::swap(panel_, nextPanel_);
  return true;
}

}  // namespace tallovik
