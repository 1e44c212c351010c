#include "board/BoardRenderer.h"

#include <algorithm>
#include <cstring>

#include "board/BoardLayout.h"
#include "board/LockIcon.h"

namespace tallovik {
namespace {

// A clipping area of the panel, all four bounds inside.
struct ClipArea {
  int32_t Left;
  int32_t Top;
  int32_t Right;
  int32_t Bottom;
};

ClipArea ColumnArea(Side column) {
  const int32_t left = ColumnPanelX(column);
  return {left, kColumnsTop, left + kColumnWidth - 1, kColumnsTop + kColumnHeight - 1};
}

// Draws `picture` with its top-left corner at (left, top) in panel pixels, clipped to `area`
// and to the panel: only the overlap of the three is touched, so neither bitmap is read or
// written outside. The corner may lie anywhere in the 64-bit plane (holder offsets span the whole
// 32-bit range). With `skipTransparent`, pixels of kLockIconTransparent are left as they are.
void DrawClipped(Bitmap& panel, const Bitmap& picture, int64_t left, int64_t top,
                 const ClipArea& area, bool skipTransparent) {
  const int64_t x0 = std::max<int64_t>({left, area.Left, 0});
  const int64_t y0 = std::max<int64_t>({top, area.Top, 0});
  const int64_t x1 = std::min<int64_t>({left + picture.Width() - 1, area.Right, panel.Width() - 1});
  const int64_t y1 =
      std::min<int64_t>({top + picture.Height() - 1, area.Bottom, panel.Height() - 1});
  if (x0 > x1 || y0 > y1)
    return;
  const auto srcX = static_cast<size_t>(x0 - left);
  const auto count = static_cast<size_t>(x1 - x0 + 1);
  for (int64_t y = y0; y <= y1; ++y) {
    const uint8_t* src = picture.Row(static_cast<int32_t>(y - top)) + srcX * Bitmap::kBytesPerPixel;
    uint8_t* dst =
        panel.Row(static_cast<int32_t>(y)) + static_cast<size_t>(x0) * Bitmap::kBytesPerPixel;
    if (!skipTransparent) {
      std::memcpy(dst, src, count * Bitmap::kBytesPerPixel);
      continue;
    }
    for (size_t i = 0; i < count; ++i, src += 3, dst += 3) {
      const Rgb color{src[2], src[1], src[0]};
      if (color == kLockIconTransparent)
        continue;
      std::memcpy(dst, src, Bitmap::kBytesPerPixel);
    }
  }
}

// The 1-pixel raised edge: light along the top and left, dark along the right and bottom; the
// top-right and bottom-left corner pixels belong to the dark side.
void DrawRaisedBevel(Bitmap& panel) {
  const int32_t right = panel.Width() - 1;
  const int32_t bottom = panel.Height() - 1;
  panel.FillRect(0, 0, right - 1, 0, kBevelLight);
  panel.FillRect(0, 0, 0, bottom - 1, kBevelLight);
  panel.FillRect(right, 0, right, bottom, kBevelDark);
  panel.FillRect(0, bottom, right, bottom, kBevelDark);
}

void DrawColumn(Bitmap& panel, const CountBoard& board, Side column) {
  const ClipArea area = ColumnArea(column);
  panel.FillRect(area.Left, area.Top, area.Right, area.Bottom, kBoardGround);
  // Holders were put into their column from the big joker down to the A, so the A is on top.
  for (int32_t kind = kKindCount - 1; kind >= 0; --kind) {
    const BoardHolder& holder = board.Holder(column, kind);
    if (!holder.Visible)
      continue;
    DrawClipped(panel, holder.Picture, static_cast<int64_t>(area.Left) + holder.X,
                static_cast<int64_t>(area.Top) + holder.Y, area, false);
  }
}

}  // namespace

void RenderBoardPanel(const CountBoard& board, const Bitmap& lockIcon, Bitmap& panel) {
  panel.Reset(kPanelWidth, kPanelHeight, kBoardGround);
  DrawRaisedBevel(panel);
  // The dividers run from y -1 over the whole height; they are drawn over the bevel.
  panel.FillRect(kLeftDividerX, 0, kLeftDividerX, kPanelHeight - 1, kBlack);
  panel.FillRect(kRightDividerX, 0, kRightDividerX, kPanelHeight - 1, kBlack);
  for (Side column : kSides)
    DrawColumn(panel, board, column);
  const ClipArea unseen = ColumnArea(kUnseenColumn);
  DrawClipped(panel, lockIcon, unseen.Left + kLockIconColumnX, unseen.Top + kLockIconColumnY,
              unseen, true);
  // The status bar lies inside the bevel and above the columns' last two rows.
  panel.FillRect(1, kStatusBarTop, kPanelWidth - 2, kStatusBarTop + kStatusBarHeight - 1,
                 kBoardGround);
}

}  // namespace tallovik
