/*
 * Collects scaled-down pictures of a game's board changes and lays them out on one sheet. Adding a
 * change renders the board panel and shrinks it and the moment's picture at once, so full-size
 * pictures are not kept. Drawing first measures the stored cells to find a common cell size,
 * derives the grid from that and the count, and then paints labels, pictures and rules. It leaves
 * the cells as they are, so more can be added and the sheet drawn again.
 */
#include "tools/common/GameSheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "board/BoardRenderer.h"
#include "board/LockIcon.h"
#include "imaging/Paste.h"

namespace tallovik {
namespace {

constexpr int32_t kMargin = 8;
// Room for eight characters at 8 pixels each, such as "9999.9 s".
constexpr int32_t kLabelWidth = 64;
constexpr int32_t kColumnGap = 16;
constexpr int32_t kFontScale = 2;  // each pixel of the 3 x 5 digits drawn as 2 x 2
constexpr Rgb kRuleColor{208, 208, 208};
constexpr Rgb kInkColor{0, 0, 0};

// The time labels' characters, 3 x 5, '#' inked.
struct FontGlyph {
  char Character;
  std::string_view Rows[5];
};
constexpr FontGlyph kFont[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", "###", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", "..#", "..#"}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'.', {"...", "...", "...", "...", ".#."}}, {'s', {".##", "#..", ".#.", "..#", "##."}},
};

// A character missing from the font draws nothing but still moves on by 8 pixels: three font
// columns and one blank, doubled.
void DrawText(Bitmap& sheet, int32_t left, int32_t top, std::string_view text) {
  int32_t x = left;
  for (char c : text) {
    for (const FontGlyph& glyph : kFont) {
      if (glyph.Character != c)
        continue;
      for (int32_t row = 0; row < 5; ++row) {
        for (int32_t col = 0; col < 3; ++col) {
          if (glyph.Rows[row][static_cast<size_t>(col)] == '#') {
            // The right and bottom edges belong to the rectangle, hence the - 1: at scale 2 a dot
            // starting at 0 covers 0 and 1.
            sheet.FillRect(x + col * kFontScale, top + row * kFontScale,
                           x + col * kFontScale + kFontScale - 1,
                           top + row * kFontScale + kFontScale - 1, kInkColor);
          }
        }
      }
    }
    x += 4 * kFontScale;  // a space is an advance with nothing drawn
  }
}

// "41.2 s": tenths are enough to tell the changes of a game apart.
std::string TimeLabel(int64_t ms) {
  // Cuts off rather than rounds: 41290 ms gives 412 tenths, shown as "41.2 s". Times below 0 show
  // as "0.0 s".
  const int64_t tenths = std::max<int64_t>(0, ms) / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

}  // namespace

Bitmap ShrinkToFit(const Bitmap& picture, int32_t maxWidth, int32_t maxHeight) {
  if (picture.IsEmpty() || maxWidth < 1 || maxHeight < 1)
    return Bitmap{};
  // The tightest limit wins for both sides, which keeps the proportions: 800 x 700 in a 336 x 171
  // box has the limits 0.5, 0.42 and about 0.244, so the width becomes 195.
  const double factor = std::min({0.5, static_cast<double>(maxWidth) / picture.Width(),
                                  static_cast<double>(maxHeight) / picture.Height()});
  // At least one pixel, or a very long thin picture would shrink to nothing.
  const int32_t width = std::max<int32_t>(1, static_cast<int32_t>(picture.Width() * factor));
  const int32_t height = std::max<int32_t>(1, static_cast<int32_t>(picture.Height() * factor));
  Bitmap shrunk(width, height);
  for (int32_t y = 0; y < height; ++y) {
    // The source rows and columns this pixel covers: [y0, y1) and [x0, x1), never empty.
    const int32_t y0 = static_cast<int32_t>(int64_t{y} * picture.Height() / height);
    // The end uses the same formula as the next row's start, so rows neither overlap nor go
    // missing: 5 source rows onto 2 give [0, 2) and [2, 5).
    const int32_t y1 =
        std::max(y0 + 1, static_cast<int32_t>(int64_t{y + 1} * picture.Height() / height));
    uint8_t* out = shrunk.Row(y);
    for (int32_t x = 0; x < width; ++x) {
      const int32_t x0 = static_cast<int32_t>(int64_t{x} * picture.Width() / width);
      const int32_t x1 =
          std::max(x0 + 1, static_cast<int32_t>(int64_t{x + 1} * picture.Width() / width));
      int64_t sum[3] = {0, 0, 0};
      for (int32_t sy = y0; sy < y1; ++sy) {
        const uint8_t* in = picture.Row(sy);
        for (int32_t sx = x0; sx < x1; ++sx) {
          for (int32_t c = 0; c < 3; ++c)
            sum[c] += in[sx * Bitmap::kBytesPerPixel + c];
        }
      }
      const double count = static_cast<double>(int64_t{y1 - y0} * (x1 - x0));
      for (int32_t c = 0; c < 3; ++c) {
        out[x * Bitmap::kBytesPerPixel + c] =
            static_cast<uint8_t>(std::lrint(static_cast<double>(sum[c]) / count));
      }
    }
  }
  return shrunk;
}

void GameSheet::Add(int64_t atMs, const Bitmap& moment, const CountBoard& board) {
  Bitmap panel;
  // Rendered now, because the board goes on changing while the cell must show it as of this
  // moment.
  RenderBoardPanel(board, LockIconPicture(), panel);
  cells_.push_back(Cell{atMs, ShrinkToFit(moment, kMomentMaxWidth, kMomentMaxHeight),
                        ShrinkToFit(panel, kMomentMaxWidth, kMomentMaxHeight)});
}

Bitmap GameSheet::Draw() const {
  // Has to return early: with no cells the clamp below would get an upper bound under its lower
  // one.
  if (cells_.empty())
    return Bitmap(2 * kMargin, 2 * kMargin, kWhite);
  int32_t momentWidth = 0;
  int32_t boardWidth = 0;
  // Starts at the label's height, so the time fits even beside empty pictures.
  int32_t cellHeight = kFontScale * 5;
  for (const Cell& cell : cells_) {
    momentWidth = std::max(momentWidth, cell.Moment.Width());
    boardWidth = std::max(boardWidth, cell.Board.Width());
    cellHeight = std::max({cellHeight, cell.Moment.Height(), cell.Board.Height()});
  }
  const int32_t cellWidth = kLabelWidth + momentWidth + kMargin + boardWidth;
  const int32_t count = Count();
  // Columns so that the sheet is about twice as wide as high.
  const double ideal = std::sqrt(2.0 * count * (cellHeight + kMargin) / (cellWidth + kColumnGap));
  // Setting columns * pitchX to twice count / columns * pitchY and solving for columns gives the
  // root above. Ten cells with pitches of 600 x 180 give sqrt(6), about 2.4, so 2 columns, and
  // with 5 rows about 1200 x 900.
  const int32_t columns = std::clamp<int32_t>(static_cast<int32_t>(std::lrint(ideal)), 1, count);
  // Rounded up so that a remainder gets a row: 7 cells in 2 columns need (7 + 1) / 2 = 4 rows.
  const int32_t rows = (count + columns - 1) / columns;

  const int32_t pitchX = cellWidth + kColumnGap;
  const int32_t pitchY = cellHeight + kMargin;
  // A pitch includes the gap after its cell, so the last gap is taken off again in each direction
  // before the outer margins count.
  Bitmap sheet(2 * kMargin + columns * pitchX - kColumnGap, 2 * kMargin + rows * pitchY - kMargin,
               kWhite);
  for (int32_t i = 0; i < count; ++i) {
    const Cell& cell = cells_[static_cast<size_t>(i)];
    // Cells run down before they run across: with 4 rows, cell 5 lands in column 1, row 1.
    const int32_t left = kMargin + (i / rows) * pitchX;
    const int32_t top = kMargin + (i % rows) * pitchY;
    if (i % rows != 0)  // a rule between the cells of a column
      sheet.FillRect(left, top - kMargin / 2, left + cellWidth - 1, top - kMargin / 2, kRuleColor);
    DrawText(sheet, left, top, TimeLabel(cell.AtMs));
    PasteBitmap(cell.Moment, left + kLabelWidth, top, sheet);
    // Offset by the widest moment rather than this cell's own, so the boards of a column line up.
    PasteBitmap(cell.Board, left + kLabelWidth + momentWidth + kMargin, top, sheet);
  }
  for (int32_t c = 1; c < columns; ++c) {
    const int32_t x = kMargin + c * pitchX - kColumnGap / 2;
    sheet.FillRect(x, kMargin, x, sheet.Height() - kMargin - 1, kRuleColor);
  }
  return sheet;
}

}  // namespace tallovik
