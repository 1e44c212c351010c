// Tallovik's screen capture against the floor the platform sets: for a hand band and a play band
// of a table window in the middle of the screen, the time of the product's capture (screen to
// Bitmap) beside a bare BitBlt of the same rectangle into a kept memory DC, measured in the same
// run, call by call in turn, and printed as a ratio (the median of the rounds' ratios).
// It reports, never judges: absolute times depend on the machine and the display.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "imaging/Bitmap.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/Win32ScreenCapture.h"
#include "tracking/GameWindow.h"

namespace tallovik {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 31;
constexpr int kCallsPerRound = 10;

// A bare BitBlt of one screen rectangle into a bitmap of its size, every object made once.
class FloorCopy {
 public:
  explicit FloorCopy(const ScreenRect& rect)
      : rect_(rect),
        screenDc_(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr)),
        memoryDc_(CreateCompatibleDC(screenDc_.Get())),
        bitmap_(CreateCompatibleBitmap(screenDc_.Get(), Width(), Height())),
        selected_(memoryDc_.Get(), bitmap_.Get()) {}

  bool Ready() const { return screenDc_ && memoryDc_ && bitmap_ && selected_.Selected(); }
  void Copy() {
    BitBlt(memoryDc_.Get(), 0, 0, Width(), Height(), screenDc_.Get(), rect_.Left, rect_.Top,
           SRCCOPY);
    GdiFlush();  // the copy is done when the call returns, as the product's is
  }

 private:
  int32_t Width() const { return rect_.Right - rect_.Left; }
  int32_t Height() const { return rect_.Bottom - rect_.Top; }

  ScreenRect rect_;
  OwnedDc screenDc_;
  OwnedDc memoryDc_;
  OwnedGdiObject bitmap_;
  SelectedObject selected_;
};

double SecondsOf(const std::function<void()>& call) {
  const auto start = Clock::now();
  call();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Rounds of calls of the product and the floor, one of each in turn so that both meet the same
// load on a busy machine; prints the fastest round's time per call of each and the median of the
// rounds' ratios.
void Compare(const char* name, const std::function<void()>& product,
             const std::function<void()>& floor) {
  product();  // warm up: first-use costs are not what a running program pays
  floor();
  std::vector<double> productSeconds;
  std::vector<double> floorSeconds;
  std::vector<double> ratios;
  for (int round = 0; round < kRounds; ++round) {
    double productTotal = 0;
    double floorTotal = 0;
    for (int call = 0; call < kCallsPerRound; ++call) {
      productTotal += SecondsOf(product);
      floorTotal += SecondsOf(floor);
    }
    productSeconds.push_back(productTotal / kCallsPerRound);
    floorSeconds.push_back(floorTotal / kCallsPerRound);
    ratios.push_back(productTotal / floorTotal);
  }
  std::printf("%-26s %10.1f us %10.1f us %8.2fx\n", name,
              *std::min_element(productSeconds.begin(), productSeconds.end()) * 1e6,
              *std::min_element(floorSeconds.begin(), floorSeconds.end()) * 1e6, Median(ratios));
  std::fflush(stdout);
}

int Run() {
  const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // An 800 x 700 table window in the middle of the screen, as the end-to-end test places it.
  const ScreenRect table{(screenWidth - 800) / 2, (screenHeight - 700) / 2,
                         (screenWidth - 800) / 2 + 800, (screenHeight - 700) / 2 + 700};
  const ScreenRect hand = HandBandRect(table);
  const ScreenRect play = PlayBandRect(table);
  FloorCopy handFloor(hand);
  FloorCopy playFloor(play);
  if (!handFloor.Ready() || !playFloor.Ready()) {
    std::fprintf(stderr, "cannot make the floor's device contexts\n");
    return 1;
  }
  Win32ScreenCapture screen;
  Bitmap handShot;
  Bitmap playShot;
  screen.CaptureScreenRect(hand, handShot);
  screen.CaptureScreenRect(play, playShot);
  if (handShot.IsEmpty() || playShot.IsEmpty()) {
    std::fprintf(stderr, "the capture refused the bands\n");
    return 1;
  }

  std::printf("Screen capture against a bare BitBlt (the floor)\nbuilt by %s with: %s\n",
              TALLOVIK_BUILD_COMPILER, TALLOVIK_BUILD_FLAGS);
  std::printf("hand band %d x %d, play band %d x %d; %d rounds of %d calls each\n",
              handShot.Width(), handShot.Height(), playShot.Width(), playShot.Height(), kRounds,
              kCallsPerRound);
  std::printf("%-26s %13s %13s %9s\n", "per call (fastest round)", "capture", "floor",
              "median ratio");
  Compare(
      "hand band", [&] { screen.CaptureScreenRect(hand, handShot); }, [&] { handFloor.Copy(); });
  Compare(
      "play band", [&] { screen.CaptureScreenRect(play, playShot); }, [&] { playFloor.Copy(); });
  // The ticks alternate between the two bands.
  Compare(
      "hand and play, alternating",
      [&] {
        screen.CaptureScreenRect(hand, handShot);
        screen.CaptureScreenRect(play, playShot);
      },
      [&] {
        handFloor.Copy();
        playFloor.Copy();
      });
  return 0;
}

}  // namespace
}  // namespace tallovik

int main() {
  return tallovik::Run();
}
