/*
 * Puts the main window in the top-right corner of the primary screen: at a width of 1920 its right
 * edge lands at 1915, its top at 10.
 */
#include "shell/MainWindowLayout.h"

namespace tallovik {

MainWindowPlacement PlaceMainWindow(int32_t primaryScreenWidth) {
  MainWindowPlacement placement;
  placement.Width = kBoardPanelWidth + kWindowMarginWidth;
  placement.Height = kBoardPanelHeight + kWindowMarginHeight;
  placement.Left = static_cast<int32_t>(static_cast<int64_t>(primaryScreenWidth) - placement.Width -
                                        kScreenRightGap);
  placement.Top = kScreenTopGap;
  return placement;
}

}  // namespace tallovik
