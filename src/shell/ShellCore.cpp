#include "shell/ShellCore.h"

#include <utility>

#include "board/BoardRenderer.h"
#include "board/LockIcon.h"

namespace tallovik {

ShellCore::ShellCore(TrackerPlatform platform, const CardPictures& pictures)
    : tracker_(platform, pictures), lockIcon_(LockIconPicture()) {
  RenderBoardPanel(tracker_.Board(), lockIcon_, panel_);
}

bool ShellCore::RunTick(ShellTimer timer) {
  if (timer == ShellTimer::Timer1) {
    tracker_.Timer1Timer();
    ++timer1Ticks_;
  } else if (timer == ShellTimer::Timer2 && tracker_.IsTimer2Enabled()) {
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
