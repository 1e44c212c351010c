#include "shell/ShellPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tallovik {
namespace {

// A card face: white, a 1-pixel outline and its corners cut by one pixel, so it reads as rounded
// at 48 x 48.
void DrawCard(Bitmap& picture, int32_t left, int32_t top, int32_t right, int32_t bottom,
              Rgb outline) {
  picture.FillRect(left + 1, top, right - 1, bottom, outline);
  picture.FillRect(left, top + 1, right, bottom - 1, outline);
  picture.FillRect(left + 1, top + 1, right - 1, bottom - 1, kWhite);
}

// A diamond pip centred at (cx, cy) with the given half size.
void DrawDiamond(Bitmap& picture, int32_t cx, int32_t cy, int32_t half, Rgb color) {
  for (int32_t dy = -half; dy <= half; ++dy) {
    const int32_t width = half - std::abs(dy);
    picture.FillRect(cx - width, cy + dy, cx + width, cy + dy, color);
  }
}

Rgb Mix(Rgb a, Rgb b, double t) {
  const auto channel = [t](uint8_t from, uint8_t to) {
    return static_cast<uint8_t>(std::lrint(from + (to - from) * t));
  };
  return Rgb{channel(a.Red, b.Red), channel(a.Green, b.Green), channel(a.Blue, b.Blue)};
}

// Height above the horizon of a range of hills at column x: a sum of slow waves.
double HillHeight(int32_t x, double base, double scale, double phase) {
  const double u = x / 640.0 * 6.2831853;
  return base + scale * (0.55 * std::sin(1.3 * u + phase) + 0.3 * std::sin(3.1 * u + 2 * phase) +
                         0.15 * std::sin(7.7 * u + phase / 3));
}

}  // namespace

Bitmap WindowIconPicture() {
  Bitmap icon(kWindowIconSide, kWindowIconSide, kWindowIconTransparent);
  const Rgb grey{96, 96, 96};
  const Rgb red{208, 16, 32};
  DrawCard(icon, 4, 2, 29, 37, grey);  // the card behind
  DrawDiamond(icon, 12, 11, 4, Rgb{120, 120, 120});
  DrawCard(icon, 16, 9, 43, 45, kBlack);  // the card in front
  DrawDiamond(icon, 25, 19, 6, red);
  // Four tally strokes: the counter's count of a rank.
  for (int32_t stroke = 0; stroke < 4; ++stroke) {
    const int32_t x = 22 + 5 * stroke;
    icon.FillRect(x, 30, x + 1, 40, kBlack);
  }
  icon.FillRect(20, 34, 40, 35, red);  // struck through: all four seen
  return icon;
}

Bitmap AboutPaintingPicture() {
  Bitmap painting(kAboutPaintingWidth, kAboutPaintingHeight);
  const int32_t horizon = 150;
  const Rgb skyTop{70, 120, 200};
  const Rgb skyLow{250, 214, 160};
  const Rgb farHills{118, 134, 170};
  const Rgb nearHills{46, 98, 70};
  const int32_t sunX = 470;
  const int32_t sunY = 112;
  for (int32_t y = 0; y < horizon; ++y) {
    const Rgb sky = Mix(skyTop, skyLow, static_cast<double>(y) / horizon);
    for (int32_t x = 0; x < kAboutPaintingWidth; ++x) {
      const int32_t dx = x - sunX;
      const int32_t dy = y - sunY;
      const int32_t sunDistanceSquared = dx * dx + dy * dy;
      Rgb color = sky;
      if (sunDistanceSquared <= 22 * 22) {
        color = Rgb{255, 240, 200};
      } else if (sunDistanceSquared <= 60 * 60) {
        color = Mix(Rgb{255, 230, 180}, sky, (std::sqrt(sunDistanceSquared) - 22) / 38.0);
      }
      const double farTop = horizon - HillHeight(x, 46, 34, 0.7);
      const double nearTop = horizon - HillHeight(x, 18, 22, 2.9);
      if (y >= nearTop) {
        color = Mix(nearHills, Rgb{20, 60, 40}, (y - nearTop) / 60.0);
      } else if (y >= farTop) {
        color = Mix(farHills, skyLow, 0.25 * (y - farTop) / 80.0);
      }
      painting.SetPixel(x, y, color);
    }
  }
  // The lake mirrors the land above the horizon, darker and bluer, with faint ripples.
  const Rgb water{40, 80, 130};
  for (int32_t y = horizon; y < kAboutPaintingHeight; ++y) {
    const int32_t mirrored = 2 * horizon - 1 - y;
    const double depth = static_cast<double>(y - horizon) / (kAboutPaintingHeight - horizon);
    for (int32_t x = 0; x < kAboutPaintingWidth; ++x) {
      const int32_t ripple = ((y * 7 + x / 23) % 11 == 0) ? 2 : 0;
      const Rgb above =
          painting.ColorAt(std::min(x + ripple, kAboutPaintingWidth - 1), std::max(mirrored, 0));
      painting.SetPixel(x, y, Mix(above, water, 0.35 + 0.4 * depth));
    }
  }
  return painting;
}

}  // namespace tallovik
