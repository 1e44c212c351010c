#pragma once

// Header-only and standing on the board's layout alone: the simulator models the main window and
// its timers by these numbers without linking the shell.

#include <cstdint>

#include "board/BoardLayout.h"

namespace tallovik {

// The main window built around the board panel (kPanelWidth x kPanelHeight): the outer size is
// the board plus fixed margins (6 across, 30 down for the title bar and frame), not the desktop's
// own metrics.
inline constexpr int32_t kWindowMarginWidth = 6;
inline constexpr int32_t kWindowMarginHeight = 30;
// The board panel's place in the window's client area.
inline constexpr int32_t kBoardPanelLeft = 0;
inline constexpr int32_t kBoardPanelTop = -1;
// Gaps kept to the right edge and the top edge of the primary screen.
inline constexpr int32_t kScreenRightGap = 5;
inline constexpr int32_t kScreenTopGap = 10;

// The dpi every length above is given at (100 %); a window on a monitor of another dpi scales them.
inline constexpr int32_t kDefaultDpi = 96;

// A length or coordinate of the 96-dpi layout at `dpi`: length x dpi / 96 rounded to nearest,
// halves to even. `dpi` is positive.
constexpr int32_t ScaleToDpi(int32_t length, int32_t dpi) {
  const int64_t product = static_cast<int64_t>(length) * dpi;
  int64_t quotient = product / kDefaultDpi;
  int64_t remainder = product % kDefaultDpi;
  if (remainder < 0) {  // the quotient rounded down, the remainder 0..95
    quotient -= 1;
    remainder += kDefaultDpi;
  }
  if (2 * remainder > kDefaultDpi || (2 * remainder == kDefaultDpi && quotient % 2 != 0))
    quotient += 1;
  return static_cast<int32_t>(quotient);
}

inline constexpr int32_t kTimer1IntervalMs = 150;  // hand tick, on from the start
inline constexpr int32_t kTimer2IntervalMs = 100;  // play tick, off until a hand is counted

// Where the top-most main window goes: its outer rectangle, Right and Bottom outside.
struct MainWindowPlacement {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

inline constexpr MainWindowPlacement PlaceMainWindow(int32_t primaryScreenWidth) {
  MainWindowPlacement placement;
  placement.Width = kPanelWidth + kWindowMarginWidth;
  placement.Height = kPanelHeight + kWindowMarginHeight;
  placement.Left = static_cast<int32_t>(static_cast<int64_t>(primaryScreenWidth) - placement.Width -
                                        kScreenRightGap);
  placement.Top = kScreenTopGap;
  return placement;
}

// The client area a main window at `dpi` asks for: the board panel at that dpi, its hidden first
// row left out. At 96 dpi the window keeps the fixed margins above instead.
struct ClientSize {
  int32_t Width = 0;
  int32_t Height = 0;
};
inline constexpr ClientSize MainClientSize(int32_t dpi) {
  return ClientSize{ScaleToDpi(kBoardPanelLeft + kPanelWidth, dpi),
                    ScaleToDpi(kBoardPanelTop + kPanelHeight, dpi)};
}

// The same corner as PlaceMainWindow for a window of `outerWidth` whose gaps to the screen's
// edges are scaled to `dpi`.
inline constexpr MainWindowPlacement PlaceMainWindowAtDpi(int32_t primaryScreenWidth,
                                                          int32_t outerWidth, int32_t outerHeight,
                                                          int32_t dpi) {
  MainWindowPlacement placement;
  placement.Width = outerWidth;
  placement.Height = outerHeight;
  placement.Left = static_cast<int32_t>(static_cast<int64_t>(primaryScreenWidth) - outerWidth -
                                        ScaleToDpi(kScreenRightGap, dpi));
  placement.Top = ScaleToDpi(kScreenTopGap, dpi);
  return placement;
}

}  // namespace tallovik
