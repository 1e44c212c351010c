#include "simulation/game/TableGeometry.h"

#include <algorithm>
#include <cmath>

#include "imaging/IntegerMath.h"

namespace tallovik {
namespace {

// Reference sizes for a window 800 pixels wide.
constexpr double kReferenceWidth = 800.0;
constexpr double kPitch = 22.0;
constexpr double kCardWidth = 76.0;
constexpr double kCardAspect = 1.4;
constexpr double kGlyphHeight = 16.0;
constexpr double kRaise = 14.0;

// A window's title bar and frame do not scale with its size.
constexpr int32_t kTitleBarHeight = 26;
// The glyph sits 3 columns right of the card's left border and 4 rows below its top border:
// the counter's glyph search starts one column and two rows in, and needs a white first row and
// a white first column to find the glyph's box.
constexpr int32_t kGlyphLeft = 3;
constexpr int32_t kGlyphTop = 4;
// Joker glyphs are 3 rows shorter than rank glyphs: the counter takes a glyph at least 2 rows
// shorter than a rank glyph for a joker.
constexpr int32_t kJokerShorterRows = 3;
constexpr int32_t kPipGap = 3;
// The hand's top border lies this far below the raised cards' top border (the raise), plus 10
// rows: the counter finds the raised row only below row 5 of its band, the hand row from row 10.
constexpr int32_t kRaisedTopInBand = 10;
// The plays' top border lies at least 11 rows into the play band: a row found at 10 or above is
// looked for again at every tick.
constexpr int32_t kMinPlayTopInBand = 11;
// The glare hides an edge from the counter's regular probes (rows 0..30 below the top border,
// runs of 20) but not from its far-end probes (rows 0..38): 13 washed-out rows leave 17 rows of
// edge for the first and 25 for the second.
constexpr int32_t kGlareRows = 13;
constexpr int32_t kFlashTop = 6;
constexpr int32_t kFlashBottom = 36;
// Far-end probes of a play reach this far either side of their column.
constexpr int32_t kProbeReach = 2;

int32_t Scaled(double reference, double scale) {
  return static_cast<int32_t>(std::lrint(reference * scale));
}

}  // namespace

bool IsDrawableWindowSize(int32_t width, int32_t height) {
  return width > 0 && height > 0 && width <= kMaxDrawnWindowSide && height <= kMaxDrawnWindowSide;
}

TableGeometry MakeTableGeometry(int32_t windowWidth, int32_t windowHeight) {
  TableGeometry g;
  g.WindowWidth = windowWidth;
  g.WindowHeight = windowHeight;
  g.TitleBarHeight = kTitleBarHeight;
  const double scale = windowWidth / kReferenceWidth;

  g.CardPitch = Scaled(kPitch, scale);
  g.CardWidth = Scaled(kCardWidth, scale);
  g.CardHeight = Scaled(kCardWidth * kCardAspect, scale);
  g.RaiseRows = Scaled(kRaise, scale);
  g.GlyphLeft = kGlyphLeft;
  g.GlyphTop = kGlyphTop;
  g.GlyphHeight = Scaled(kGlyphHeight, scale);
  g.JokerGlyphHeight = g.GlyphHeight - kJokerShorterRows;
  g.PipSize = static_cast<int32_t>(std::lrint(g.GlyphHeight * 0.6));
  g.PipGap = kPipGap;
  g.CenterPipSize = g.GlyphHeight + g.PipSize;

  // The bands as the counter copies them from the window's rectangle.
  g.HandBand = ScreenRect{PercentOf(windowWidth, 12), PercentOf(windowHeight, 77),
                          PercentOf(windowWidth, 96), windowHeight - 10};
  g.PlayBand = ScreenRect{PercentOf(windowWidth, 9), PercentOf(windowHeight, 39),
                          PercentOf(windowWidth, 92), PercentOf(windowHeight, 51)};
  const int32_t playBandWidth = g.PlayBand.Right - g.PlayBand.Left;
  const int32_t playBandHeight = g.PlayBand.Bottom - g.PlayBand.Top;

  g.HandTop = g.HandBand.Top + kRaisedTopInBand + g.RaiseRows;
  g.PlayTop = g.PlayBand.Top + std::max(kMinPlayTopInBand, Scaled(playBandHeight, 0.2));
  // The own play lies between the bands, the bottom cards above the play band.
  g.OwnPlayTop = PercentOf(windowHeight, 53) + 1;
  g.BottomShownTop = std::max(kTitleBarHeight + 8, PercentOf(windowHeight, 9));
  // The left play starts at 4 % of the play band (the counter looks from 2 % to 15 %), the
  // right play ends at 95.5 % (the counter looks from 74 % to 20 columns before the end).
  g.LeftPlayX = g.PlayBand.Left + Scaled(playBandWidth, 0.04);
  g.RightPlayEndX = g.PlayBand.Left + Scaled(playBandWidth, 0.955);

  g.GlareRows = kGlareRows;
  g.FlashWidth = std::max(3, g.CardPitch / 4);
  g.FlashTop = kFlashTop;
  g.FlashBottom = kFlashBottom;
  return g;
}

std::vector<int32_t> HandCardXs(const TableGeometry& g, int32_t count) {
  std::vector<int32_t> xs;
  if (count <= 0)
    return xs;
  const int32_t span = (count - 1) * g.CardPitch + g.CardWidth + 1;
  const int32_t left = (g.WindowWidth - span) / 2;
  for (int32_t i = 0; i < count; ++i)
    xs.push_back(left + i * g.CardPitch);
  return xs;
}

std::vector<int32_t> LeftPlayXs(const TableGeometry& g, int32_t count) {
  std::vector<int32_t> xs;
  for (int32_t i = 0; i < count; ++i)
    xs.push_back(g.LeftPlayX + i * g.CardPitch);
  return xs;
}

std::vector<int32_t> RightPlayXs(const TableGeometry& g, int32_t count) {
  std::vector<int32_t> xs;
  for (int32_t i = 0; i < count; ++i) {
    xs.push_back(g.RightPlayEndX - g.CardWidth - (count - 1 - i) * g.CardPitch);
  }
  return xs;
}

bool PlaysFit(const TableGeometry& g, int32_t leftCount, bool leftGlare, int32_t rightCount,
              bool rightGlare) {
  const int32_t bandLeft = g.PlayBand.Left;
  const int32_t bandWidth = g.PlayBand.Right - g.PlayBand.Left;
  const int32_t pitch = g.CardPitch;
  // Furthest column the left play and the left reader's probes reach, and nearest column of
  // the right play and the right reader's probes.
  int32_t leftReach = bandLeft;
  if (leftCount > 0) {
    const int32_t end =
        g.LeftPlayX + (leftCount - 1) * pitch + g.CardWidth + (leftGlare ? g.FlashWidth : 0);
    if (end >= bandLeft + PercentOf(bandWidth, 74))
      return false;
    leftReach = std::max(end, g.LeftPlayX + g.CardWidth + 3 * pitch + kProbeReach);
  }
  int32_t rightReach = g.PlayBand.Right;
  if (rightCount > 0) {
    const int32_t lastX = g.RightPlayEndX - g.CardWidth;
    const int32_t start = lastX - (rightCount - 1) * pitch - (rightGlare ? g.FlashWidth : 0);
    if (start <= bandLeft + PercentOf(bandWidth, 15) + kProbeReach)
      return false;
    rightReach = std::min(start, lastX - 3 * pitch - kProbeReach);
  }
  if (leftCount == 0 || rightCount == 0)
    return true;
  // A pitch and a probe's reach between them: no walk or probe of one reader lands on the other
  // play's edges.
  return rightReach - leftReach > pitch + 2 * kProbeReach;
}

}  // namespace tallovik
