#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "cards/CardCounts.h"
#include "imaging/Bitmap.h"
#include "recognition/RecognitionTypes.h"

namespace tallovik {

inline constexpr int32_t kCellSize = 20;

// One 20 x 20 card cell as text art, one string per row: '#' ink, '.' paper. The frame is not
// part of a design; the pictures draw it around every cell.
using CellDesign = std::array<std::string_view, kCellSize>;

// The rank glyphs, kind order A, 2 .. 10, J, Q, K. Each is 14 rows high (rows 3 to 16; the Q
// rows 2 to 17 with its tail), in 2-pixel strokes, drawn to match the outline of the client's
// bold font closely enough that each is recognised as its own rank with a wide margin.
extern const std::array<CellDesign, kRankCount> RankCellDesigns;
// The jokers' glyph, the character for king: three bars joined by a stem.
extern const CellDesign JokerCellDesign;

// The built-in pictures: the board's rank pictures (80 x 20: four framed cells, the glyph red in
// the first and third, black in the second and fourth), its two joker pictures (20 x 20, framed,
// black glyph for the small joker, red for the big one), and the plain white 20 x 20 picture
// whose size every glyph is normalised to.
struct CardPictures {
  std::array<Bitmap, kRankCount> RankPictures;
  Bitmap SmallJoker;
  Bitmap BigJoker;
  Bitmap Normalisation;
};

CardPictures MakeCardPictures();

// A rank picture's glyph as the templates are meant to see it: the picture's left half with its
// black (the frames and the black glyph) turned white, trimmed to the red glyph's ink.
Bitmap GlyphFromRankPicture(const Bitmap& rankPicture);

}  // namespace tallovik
