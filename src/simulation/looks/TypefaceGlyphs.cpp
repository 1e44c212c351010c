#include "simulation/looks/TypefaceGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tallovik {
namespace {

struct LibraryRelease {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceRelease {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryOwner = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryRelease>;
using FaceOwner = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceRelease>;

// A FreeType library with one face from it. The face is declared last, so it goes first.
struct OpenFace {
  LibraryOwner Library;
  FaceOwner Face;
};

bool OpenFont(const std::string& file, OpenFace& font, std::string& error) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    error = "FreeType did not start";
    return false;
  }
  font.Library.reset(library);
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    error = "cannot read the font file " + file;
    return false;
  }
  font.Face.reset(face);
  if (!FT_IS_SCALABLE(face)) {
    error = "the font file " + file + " holds no outlines";
    return false;
  }
  return true;
}

// Ink coverage in baseline coordinates: Left columns right of the pen, Top rows below the
// baseline (negative above it).
struct InkPiece {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Coverage;

  uint8_t At(int32_t x, int32_t y) const {
    return Coverage[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
  }
};

// The piece cut to the rows and columns that hold ink; a piece without ink comes out 0 x 0.
InkPiece Trimmed(const InkPiece& piece) {
  int32_t minX = piece.Width, maxX = -1, minY = piece.Height, maxY = -1;
  for (int32_t y = 0; y < piece.Height; ++y) {
    for (int32_t x = 0; x < piece.Width; ++x) {
      if (piece.At(x, y) == 0)
        continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  InkPiece out;
  if (maxX < 0)
    return out;
  out.Left = piece.Left + minX;
  out.Top = piece.Top + minY;
  out.Width = maxX - minX + 1;
  out.Height = maxY - minY + 1;
  out.Coverage.reserve(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height));
  for (int32_t y = minY; y <= maxY; ++y) {
    for (int32_t x = minX; x <= maxX; ++x)
      out.Coverage.push_back(piece.At(x, y));
  }
  return out;
}

// One character at the face's current size and transform, trimmed to its ink; false when the
// font cannot draw it.
bool RenderCharacter(FT_Face face, char32_t character, GlyphRendering rendering, InkPiece& piece) {
  const bool biLevel = rendering == GlyphRendering::BiLevel;
  // Bi-level text is hinted for it; anti-aliased text keeps its outline's widths (light hinting
  // snaps rows only).
  const FT_Int32 flags = FT_LOAD_RENDER | (biLevel ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
  if (FT_Load_Char(face, character, flags) != 0)
    return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
    return false;
  InkPiece raw;
  raw.Left = slot->bitmap_left;
  raw.Top = -slot->bitmap_top;
  raw.Width = static_cast<int32_t>(bitmap.width);
  raw.Height = static_cast<int32_t>(bitmap.rows);
  raw.Coverage.reserve(static_cast<size_t>(raw.Width) * static_cast<size_t>(raw.Height));
  const int32_t pitch = bitmap.pitch;
  for (int32_t y = 0; y < raw.Height; ++y) {
    // A negative pitch stores the rows bottom up.
    const int32_t row = pitch >= 0 ? y : raw.Height - 1 - y;
    const unsigned char* bytes =
        bitmap.buffer + static_cast<std::ptrdiff_t>(row) * (pitch >= 0 ? pitch : -pitch);
    for (int32_t x = 0; x < raw.Width; ++x) {
      if (mono) {
        const bool ink = ((bytes[x / 8] >> (7 - x % 8)) & 1) != 0;
        raw.Coverage.push_back(ink ? 255 : 0);
      } else {
        raw.Coverage.push_back(bytes[x]);
      }
    }
  }
  piece = Trimmed(raw);
  return true;
}

// A rank's text at the face's current size and transform as one piece: its characters side by
// side, each next one `gap` paper columns right of the ink before it.
bool RenderText(FT_Face face, std::u32string_view text, GlyphRendering rendering, int32_t gap,
                InkPiece& glyph) {
  std::vector<InkPiece> pieces;
  int32_t penX = 0;
  for (char32_t character : text) {
    InkPiece piece;
    if (!RenderCharacter(face, character, rendering, piece) || piece.Width == 0)
      return false;
    piece.Left = penX;
    penX += piece.Width + gap;
    pieces.push_back(std::move(piece));
  }
  if (pieces.empty())
    return false;
  int32_t top = pieces[0].Top;
  int32_t bottom = pieces[0].Top + pieces[0].Height;
  for (const InkPiece& piece : pieces) {
    top = std::min(top, piece.Top);
    bottom = std::max(bottom, piece.Top + piece.Height);
  }
  glyph = InkPiece{};
  glyph.Left = 0;
  glyph.Top = top;
  glyph.Width = pieces.back().Left + pieces.back().Width;
  glyph.Height = bottom - top;
  glyph.Coverage.assign(static_cast<size_t>(glyph.Width) * static_cast<size_t>(glyph.Height), 0);
  for (const InkPiece& piece : pieces) {
    for (int32_t y = 0; y < piece.Height; ++y) {
      for (int32_t x = 0; x < piece.Width; ++x) {
        uint8_t& target = glyph.Coverage[static_cast<size_t>(piece.Top - top + y) *
                                             static_cast<size_t>(glyph.Width) +
                                         static_cast<size_t>(piece.Left + x)];
        target = std::max(target, piece.At(x, y));
      }
    }
  }
  return true;
}

// The ink height of the figure 0 at a size in 64ths of a pixel, 0 when it cannot be drawn.
int32_t FigureHeightAt(FT_Face face, FT_F26Dot6 size, GlyphRendering rendering) {
  if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0)
    return 0;
  InkPiece zero;
  if (!RenderCharacter(face, U'0', rendering, zero))
    return 0;
  return zero.Height;
}

// The size (64ths of a pixel) at which the figure 0 stands `height` rows high: the middle of the
// sizes that give that height, or the largest that stays below it; 0 when none does.
FT_F26Dot6 SizeForFigureHeight(FT_Face face, int32_t height, GlyphRendering rendering) {
  constexpr FT_F26Dot6 kStep = 8;  // an eighth of a pixel
  const FT_F26Dot6 smallest = 4 * 64;
  const FT_F26Dot6 largest = static_cast<FT_F26Dot6>(height) * 3 * 64;
  FT_F26Dot6 firstEqual = 0, lastEqual = 0, lastBelow = 0;
  for (FT_F26Dot6 size = smallest; size <= largest; size += kStep) {
    const int32_t figure = FigureHeightAt(face, size, rendering);
    if (figure == height) {
      if (firstEqual == 0)
        firstEqual = size;
      lastEqual = size;
    } else if (figure > 0 && figure < height && firstEqual == 0) {
      lastBelow = size;
    } else if (figure > height) {
      break;
    }
  }
  if (firstEqual != 0)
    return (firstEqual + lastEqual) / 2 / kStep * kStep;
  return lastBelow;
}

constexpr std::u32string_view kRankTexts[kRankCount] = {U"A", U"2", U"3",  U"4", U"5", U"6", U"7",
                                                        U"8", U"9", U"10", U"J", U"Q", U"K"};

}  // namespace

std::shared_ptr<const TypefaceGlyphSource> TypefaceGlyphSource::Open(
    const TypefaceGlyphOptions& options, std::string& error) {
  OpenFace font;
  if (!OpenFont(options.FontFile, font, error))
    return nullptr;
  for (char32_t character : std::u32string_view(U"0123456789AJQK")) {
    if (FT_Get_Char_Index(font.Face.get(), character) == 0) {
      error = "the font file " + options.FontFile + " has no glyph for a rank character";
      return nullptr;
    }
  }
  return std::make_shared<const TypefaceGlyphSource>(OpenedFont{}, options);
}

std::array<CoverageGlyph, kRankCount> TypefaceGlyphSource::DrawRanks(int32_t glyphHeight,
                                                                     int32_t roomWidth) const {
  std::array<CoverageGlyph, kRankCount> glyphs;
  OpenFace font;
  std::string error;
  // Too small a glyph for any figure to be told apart, or no room: nothing is drawn.
  constexpr int32_t kSmallestFigure = 6;
  const int32_t height = glyphHeight + options_.HeightChange;
  if (height < kSmallestFigure || roomWidth < 1 || !OpenFont(options_.FontFile, font, error))
    return glyphs;
  FT_Face face = font.Face.get();
  const FT_F26Dot6 size = SizeForFigureHeight(face, height, options_.Rendering);
  if (size == 0 || FT_Set_Char_Size(face, 0, size, 72, 72) != 0)
    return glyphs;

  std::array<InkPiece, kRankCount> pieces;
  std::array<bool, kRankCount> drawn{};
  for (size_t r = 0; r < pieces.size(); ++r) {
    const std::u32string_view text = kRankTexts[r];
    drawn[r] = RenderText(face, text, options_.Rendering, options_.TenGap, pieces[r]);
    // Too wide for the corner: narrowed until it fits, as a card sets a wide index.
    const int32_t naturalWidth = pieces[r].Width;
    for (int32_t attempt = 0; drawn[r] && pieces[r].Width > roomWidth && attempt < 8; ++attempt) {
      const double narrowing =
          static_cast<double>(roomWidth) / naturalWidth * (1.0 - 0.03 * attempt);
      FT_Matrix matrix{static_cast<FT_Fixed>(narrowing * 0x10000), 0, 0, 0x10000};
      FT_Set_Transform(face, &matrix, nullptr);
      drawn[r] = RenderText(face, text, options_.Rendering, options_.TenGap, pieces[r]);
      FT_Set_Transform(face, nullptr, nullptr);
    }
    drawn[r] = drawn[r] && pieces[r].Width <= roomWidth;
  }
  // One baseline: the tallest glyph's top is the glyph row.
  int32_t top = 0;
  bool any = false;
  for (size_t r = 0; r < pieces.size(); ++r) {
    if (drawn[r]) {
      top = any ? std::min(top, pieces[r].Top) : pieces[r].Top;
      any = true;
    }
  }
  for (size_t r = 0; r < pieces.size(); ++r) {
    if (!drawn[r])
      continue;
    glyphs[r].Width = pieces[r].Width;
    glyphs[r].Height = pieces[r].Height;
    glyphs[r].Top = pieces[r].Top - top;
    glyphs[r].Coverage = std::move(pieces[r].Coverage);
  }
  return glyphs;
}

}  // namespace tallovik
