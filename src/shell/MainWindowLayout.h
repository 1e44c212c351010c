#pragma once

// Header-only and standing on nothing but the standard library: the simulator models the main
// window and its timers by these numbers without linking the shell.

#include <cstdint>

namespace tallovik {

// The board panel (Panel4) and the main window built around it: the outer size is the board plus
// fixed margins (6 across, 30 down for the title bar and frame), not the desktop's own metrics.
inline constexpr int32_t kBoardPanelWidth = 264;
inline constexpr int32_t kBoardPanelHeight = 342;
inline constexpr int32_t kWindowMarginWidth = 6;
inline constexpr int32_t kWindowMarginHeight = 30;
// The board panel's place in the window's client area.
inline constexpr int32_t kBoardPanelLeft = 0;
inline constexpr int32_t kBoardPanelTop = -1;
// Gaps kept to the right edge and the top edge of the primary screen.
inline constexpr int32_t kScreenRightGap = 5;
inline constexpr int32_t kScreenTopGap = 10;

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
  placement.Width = kBoardPanelWidth + kWindowMarginWidth;
  placement.Height = kBoardPanelHeight + kWindowMarginHeight;
  placement.Left = static_cast<int32_t>(static_cast<int64_t>(primaryScreenWidth) - placement.Width -
                                        kScreenRightGap);
  placement.Top = kScreenTopGap;
  return placement;
}

}  // namespace tallovik
