#include "simulation/table/TableRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "cards/Kinds.h"
#include "imaging/IntegerMath.h"
#include "recognition/CardPictures.h"

namespace tallovik {
namespace {

// Colours (the look gives the paper, the border and the felt). Everything in the two bands the
// counter copies is either card paper, ink, or a dark table colour that its black-and-white
// conversion turns black.
constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kRedInk{210, 16, 24};
constexpr Rgb kGlare{255, 246, 204};
constexpr Rgb kFrame{112, 112, 120};
constexpr Rgb kTitleBar{36, 62, 120};
constexpr Rgb kTitleBarLight{70, 100, 170};
constexpr Rgb kSeat{14, 66, 34};
constexpr Rgb kCardBack{38, 64, 150};
constexpr Rgb kCardBackPattern{90, 120, 200};

// The suit pips, spades, hearts, clubs and diamonds, as text art.
// clang-format off
constexpr std::string_view kSpade[] = {
    "....#....",
    "...###...",
    "..#####..",
    ".#######.",
    "#########",
    "#########",
    ".##.#.##.",
    "....#....",
    "...###...",
};
constexpr std::string_view kHeart[] = {
    ".##...##.",
    "####.####",
    "#########",
    "#########",
    ".#######.",
    "..#####..",
    "...###...",
    "....#....",
};
constexpr std::string_view kClub[] = {
    "...###...",
    "..#####..",
    "..#####..",
    ".#.###.#.",
    "#########",
    "#########",
    ".#..#..#.",
    "....#....",
    "...###...",
};
constexpr std::string_view kDiamond[] = {
    "....#....",
    "...###...",
    "..#####..",
    ".#######.",
    "#########",
    ".#######.",
    "..#####..",
    "...###...",
    "....#....",
};
// clang-format on

// A design's ink box scaled to the given height, its width in proportion.
InkMask ScaledToHeight(const InkMask& ink, int32_t height) {
  const int32_t width = std::max<int32_t>(
      1, static_cast<int32_t>(std::lrint(static_cast<double>(ink.Width) * height / ink.Height)));
  return ScaleMask(ink, width, height);
}

Rgb Blend(Rgb a, Rgb b, int32_t weight, int32_t total) {
  auto mix = [&](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>((x * (total - weight) + y * weight) / total);
  };
  return Rgb{mix(a.Red, b.Red), mix(a.Green, b.Green), mix(a.Blue, b.Blue)};
}

// Blends `ink` into what lies under the glyph by its coverage, rounded; outside the bitmap
// nothing is drawn.
void StampCoverage(Bitmap& bitmap, const CoverageGlyph& glyph, int32_t x, int32_t y, Rgb ink) {
  for (int32_t gy = 0; gy < glyph.Height; ++gy) {
    for (int32_t gx = 0; gx < glyph.Width; ++gx) {
      const int32_t coverage = glyph.At(gx, gy);
      if (coverage == 0 || !bitmap.Contains(x + gx, y + gy))
        continue;
      const Rgb under = bitmap.ColorAt(x + gx, y + gy);
      auto mix = [&](uint8_t paper, uint8_t color) {
        return static_cast<uint8_t>((paper * (255 - coverage) + color * coverage + 127) / 255);
      };
      bitmap.SetPixel(
          x + gx, y + gy,
          Rgb{mix(under.Red, ink.Red), mix(under.Green, ink.Green), mix(under.Blue, ink.Blue)});
    }
  }
}

}  // namespace

TableRenderer::TableRenderer(int32_t windowWidth, int32_t windowHeight, TableLook look)
    : geometry_(MakeTableGeometry(windowWidth, windowHeight)), look_(look) {
  if (!IsDrawableWindowSize(windowWidth, windowHeight))
    return;  // Render gives an empty picture
  for (size_t kind = 0; kind < rankGlyphs_.size(); ++kind) {
    rankGlyphs_[kind] =
        ScaledToHeight(InkBoxOfDesign(RankCellDesigns[kind]), geometry_.GlyphHeight);
  }
  if (look_.RankGlyphs) {
    // A glyph keeps two paper columns before the next card's border, so that an overlapped card
    // shows all of it with paper beside it.
    const int32_t roomWidth = geometry_.CardPitch - geometry_.GlyphLeft - 2;
    drawnGlyphs_ = look_.RankGlyphs->DrawRanks(geometry_.GlyphHeight, roomWidth);
  }
  const InkMask joker = InkBoxOfDesign(JokerCellDesign);
  jokerGlyph_ = ScaledToHeight(joker, geometry_.JokerGlyphHeight);
  jokerCenter_ = ScaledToHeight(joker, geometry_.CenterPipSize);
  const std::span<const std::string_view> designs[] = {kSpade, kHeart, kClub, kDiamond};
  for (size_t suit = 0; suit < pips_.size(); ++suit) {
    const InkMask pip = InkBoxOfDesign(designs[suit]);
    pips_[suit] = ScaleMask(pip, geometry_.PipSize, geometry_.PipSize);
    centerPips_[suit] = ScaleMask(pip, geometry_.CenterPipSize, geometry_.CenterPipSize);
  }
  background_ = DrawBackground();
}

const InkMask& TableRenderer::GlyphMask(int32_t kind) const {
  if (kind >= kAceKind && kind <= kKingKind)
    return rankGlyphs_[static_cast<size_t>(KindIndex(kind))];
  return jokerGlyph_;
}

Bitmap TableRenderer::Render(const TableState& table) const {
  const TableGeometry& g = geometry_;
  if (!IsDrawableWindowSize(g.WindowWidth, g.WindowHeight))
    return Bitmap{};
  Bitmap window = background_;

  const std::vector<int32_t> bottomXs = [&] {
    std::vector<int32_t> xs;
    const int32_t count = static_cast<int32_t>(table.BottomShown.size());
    const int32_t step = g.CardWidth + 9;
    const int32_t left = (g.WindowWidth - (count * step - 8)) / 2;
    for (int32_t i = 0; i < count; ++i)
      xs.push_back(left + i * step);
    return xs;
  }();
  for (size_t i = 0; i < table.BottomShown.size(); ++i) {
    DrawCard(window, table.BottomShown[i], bottomXs[i], g.BottomShownTop);
  }

  const int32_t leftCount = static_cast<int32_t>(table.LeftPlay.size());
  const int32_t rightCount = static_cast<int32_t>(table.RightPlay.size());
  DrawPlay(window, table.LeftPlay, LeftPlayXs(g, leftCount), true);
  DrawPlay(window, table.RightPlay, RightPlayXs(g, rightCount), false);

  const std::vector<int32_t> ownXs = HandCardXs(g, static_cast<int32_t>(table.OwnPlay.size()));
  for (size_t i = 0; i < table.OwnPlay.size(); ++i) {
    DrawCard(window, table.OwnPlay[i], ownXs[i], g.OwnPlayTop);
  }

  const std::vector<int32_t> handXs = HandCardXs(g, static_cast<int32_t>(table.Hand.size()));
  for (size_t i = 0; i < table.Hand.size(); ++i) {
    const Card& card = table.Hand[i];
    const bool raised =
        std::find(table.Raised.begin(), table.Raised.end(), card) != table.Raised.end();
    DrawCard(window, card, handXs[i], g.HandTop - (raised ? g.RaiseRows : 0));
  }
  return window;
}

Bitmap TableRenderer::DrawBackground() const {
  const TableGeometry& g = geometry_;
  Bitmap window(g.WindowWidth, g.WindowHeight, look_.FeltDark);
  // The felt is lighter towards the middle of the table.
  const int32_t cx = g.WindowWidth / 2;
  const int32_t cy = g.WindowHeight / 2;
  const int64_t reach = static_cast<int64_t>(cx) * cx + static_cast<int64_t>(cy) * cy;
  for (int32_t y = g.TitleBarHeight; y < g.WindowHeight; ++y) {
    for (int32_t x = 0; x < g.WindowWidth; ++x) {
      const int64_t dx = x - cx;
      const int64_t dy = y - cy;
      const int32_t far =
          static_cast<int32_t>(std::min<int64_t>(64, (dx * dx + dy * dy) * 64 / reach));
      window.SetPixel(x, y, Blend(look_.FeltLight, look_.FeltDark, far, 64));
    }
  }
  // Title bar and frame.
  window.FillRect(0, 0, g.WindowWidth - 1, g.TitleBarHeight - 1, kTitleBar);
  window.FillRect(0, 0, g.WindowWidth - 1, g.TitleBarHeight / 2, kTitleBarLight);
  window.FillRect(0, 0, g.WindowWidth - 1, 0, kFrame);
  window.FillRect(0, 0, 0, g.WindowHeight - 1, kFrame);
  window.FillRect(g.WindowWidth - 1, 0, g.WindowWidth - 1, g.WindowHeight - 1, kFrame);
  window.FillRect(0, g.WindowHeight - 1, g.WindowWidth - 1, g.WindowHeight - 1, kFrame);

  // The opponents' seats, above the play band at either side.
  const int32_t top = PercentOf(g.WindowHeight, 15);
  const int32_t bottom = PercentOf(g.WindowHeight, 33);
  DrawSeat(window, PercentOf(g.WindowWidth, 2), top, PercentOf(g.WindowWidth, 10), bottom);
  DrawSeat(window, PercentOf(g.WindowWidth, 90), top, PercentOf(g.WindowWidth, 98), bottom);
  return window;
}

void TableRenderer::DrawSeat(Bitmap& window, int32_t left, int32_t top, int32_t right,
                             int32_t bottom) const {
  window.FillRect(left, top, right, bottom, kSeat);
  // A card back stands for the opponent's hand.
  const int32_t inset = (right - left) / 6;
  const int32_t backLeft = left + inset;
  const int32_t backRight = right - inset;
  const int32_t backTop = top + inset;
  const int32_t backBottom = bottom - inset;
  window.FillRect(backLeft, backTop, backRight, backBottom, look_.Paper);
  window.FillRect(backLeft + 2, backTop + 2, backRight - 2, backBottom - 2, kCardBack);
  for (int32_t y = backTop + 4; y <= backBottom - 4; y += 4) {
    for (int32_t x = backLeft + 4 + (y / 4) % 2 * 2; x <= backRight - 4; x += 4) {
      window.SetPixel(x, y, kCardBackPattern);
    }
  }
}

void TableRenderer::DrawCard(Bitmap& window, const Card& card, int32_t x, int32_t y) const {
  const TableGeometry& g = geometry_;
  window.FillRect(x, y, x + g.CardWidth, y + g.CardHeight, look_.Border);
  window.FillRect(x + 1, y + 1, x + g.CardWidth - 1, y + g.CardHeight - 1, look_.Paper);

  const bool red = IsJoker(card) ? card.Kind == kBigJokerKind : IsRedSuit(card.CardSuit);
  const Rgb ink = red ? kRedInk : kInk;
  // A card without a suit (never dealt, but drawable) takes the spade pip.
  const size_t suit = static_cast<size_t>(SuitOrder(card.CardSuit) % 4);
  const InkMask& pip = pips_[suit];
  int32_t glyphX = x + g.GlyphLeft;
  int32_t glyphY = y + g.GlyphTop;
  int32_t pipX = 0;
  int32_t pipY = 0;
  if (look_.RankGlyphs && card.Kind >= kAceKind && card.Kind <= kKingKind) {
    // Glyph and pip share one axis: the wider of the two starts at the glyph column, the
    // narrower is centred on it.
    const CoverageGlyph& drawn = drawnGlyphs_[static_cast<size_t>(KindIndex(card.Kind))];
    const int32_t axisWidth = std::max(drawn.Width, pip.Width);
    glyphX += (axisWidth - drawn.Width) / 2;
    glyphY += drawn.Top;
    StampCoverage(window, drawn, glyphX, glyphY, ink);
    pipX = x + g.GlyphLeft + (axisWidth - pip.Width) / 2;
    pipY = glyphY + drawn.Height + g.PipGap;
  } else {
    const InkMask& glyph = GlyphMask(card.Kind);
    StampMask(window, glyph, glyphX, glyphY, ink);
    pipX = glyphX + (glyph.Width - pip.Width) / 2;
    pipY = glyphY + glyph.Height + g.PipGap;
  }

  // The big picture lies in the lower half of the face, where the counter never looks.
  const int32_t centerY = y + PercentOf(g.CardHeight, 55);
  if (IsJoker(card)) {
    StampMask(window, jokerCenter_, x + (g.CardWidth + 1 - jokerCenter_.Width) / 2, centerY, ink);
    return;
  }
  StampMask(window, pip, pipX, pipY, ink);
  const InkMask& center = centerPips_[suit];
  StampMask(window, center, x + (g.CardWidth + 1 - center.Width) / 2, centerY, ink);
}

void TableRenderer::DrawPlay(Bitmap& window, const std::vector<Card>& cards,
                             const std::vector<int32_t>& xs, bool leftSide) const {
  for (size_t i = 0; i < cards.size(); ++i)
    DrawCard(window, cards[i], xs[i], geometry_.PlayTop);
  if (look_.GlareBombs && IsBombOrJokerPair(cards))
    DrawGlare(window, xs, leftSide);
}

// The glare of a bomb or the joker pair: every card's left border but the outer card's (the
// first on the left side, the last on the right) washes out from the top border down, and a
// flash lies along the group's inner end. The counter's regular walk along the group then stops
// after the outer card, and only its far-end probes, which look further down, find the group's
// last card edge.
void TableRenderer::DrawGlare(Bitmap& window, const std::vector<int32_t>& xs, bool leftSide) const {
  const TableGeometry& g = geometry_;
  const int32_t top = g.PlayTop;
  const size_t outer = leftSide ? 0 : xs.size() - 1;
  for (size_t i = 0; i < xs.size(); ++i) {
    if (i != outer)
      window.FillRect(xs[i], top + 1, xs[i], top + g.GlareRows, kGlare);
  }
  const int32_t flashLeft = leftSide ? xs.back() + g.CardWidth + 1 : xs.front() - g.FlashWidth;
  window.FillRect(flashLeft, top + g.FlashTop, flashLeft + g.FlashWidth - 1, top + g.FlashBottom,
                  kGlare);
}

Bitmap RenderTable(const TableState& table, int32_t windowWidth, int32_t windowHeight,
                   const TableLook& look) {
  return TableRenderer(windowWidth, windowHeight, look).Render(table);
}

}  // namespace tallovik
