#include "board/LockIcon.h"

#include <array>
#include <string_view>

namespace tallovik {
namespace {

// Each key has a dark outline, a body and a highlight along its upper left edges.
Rgb LockIconColor(char c) {
  switch (c) {
    case 'k':
      return Rgb{64, 64, 64};  // grey key: outline
    case 'g':
      return Rgb{160, 160, 160};  // grey key: body
    case 'w':
      return Rgb{224, 224, 224};  // grey key: highlight
    case 'o':
      return Rgb{128, 88, 0};  // gold key: outline
    case 'y':
      return Rgb{232, 176, 24};  // gold key: body
    case 'l':
      return Rgb{255, 232, 128};  // gold key: highlight
    default:
      return kLockIconTransparent;
  }
}

// Ring on top, shaft, and the bit with its teeth at the bottom; '.' is transparent.
// clang-format off
constexpr std::array<std::string_view, 32> kLockIconArt = {
    "................................",
    ".....kkkkk......................",
    "....kwwwggk..........ooooo......",
    "...kwggggggk........olllyyo.....",
    "..kwgggkggggk......olyyyyyyo....",
    ".kwgggk.kggggk....olyyyoyyyyo...",
    ".kwggk...kgggk...olyyyo.oyyyyo..",
    ".kwgk.....kggk...olyyo...oyyyo..",
    ".kwggk...kgggk...olyo.....oyyo..",
    ".kwgggk.kggggk...olyyo...oyyyo..",
    "..kwgggkggggk....olyyyo.oyyyyo..",
    "...kwggggggk......olyyyoyyyyo...",
    "....kwggggk........olyyyyyyo....",
    ".....kwggk..........olyyyyo.....",
    "......kwgk...........olyyo......",
    "......kwgk............olyo......",
    "......kwgk............olyo......",
    "......kwgk............olyo......",
    "......kwgk............olyo......",
    "......kwgk............olyo......",
    "......kwggkkk.........olyo......",
    "......kwggggk.........olyyooo...",
    "......kwggkkk.........olyyyyo...",
    "......kwgk............olyyooo...",
    "......kwgk............olyo......",
    "......kwggkkkk........olyo......",
    "......kwgggggk........olyyoooo..",
    "......kwgggggk........olyyyyyo..",
    "......kwggkkkk........olyyyyyo..",
    "......kkkk............olyyoooo..",
    "......................oooo......",
    "................................",
};
// clang-format on

}  // namespace

Bitmap LockIconPicture() {
  const auto side = static_cast<int32_t>(kLockIconArt.size());
  Bitmap picture(side, side, kLockIconTransparent);
  for (int32_t y = 0; y < side; ++y) {
    const std::string_view row = kLockIconArt[static_cast<size_t>(y)];
    for (int32_t x = 0; x < side && x < static_cast<int32_t>(row.size()); ++x) {
      picture.SetPixel(x, y, LockIconColor(row[static_cast<size_t>(x)]));
    }
  }
  return picture;
}

}  // namespace tallovik
