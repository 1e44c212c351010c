#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recognition/CardPictures.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik {

// A font file the looks draw rank glyphs from (an absolute path) and the Debian package that
// installs it.
struct LookFont {
  std::string_view File;
  std::string_view Package;
};
std::span<const LookFont> LookFonts();

// A look of the table chosen by its number, and what it is in words.
struct DrawnLook {
  uint32_t Number = 0;
  TableLook Look;
  std::string Text;
};

// Look 0 is the table as the renderer draws it by default, bit for bit. Every other look draws
// its rank glyphs another way, 1 row shorter than the table's glyph height, as tall or 1 row
// taller: half of the looks from one of LookFonts() (anti-aliased or bi-level), a quarter from
// the cell designs anti-aliased on the pixel grid (as hinted), a quarter from them anti-aliased
// wherever the outline falls (in eighths of a pixel). Any look may tint the card paper white,
// grey, cool or warm (each channel 244 to 255), draw the card border grey instead of black and
// lay another felt. Every colour stays where the black-and-white conversion reads paper as
// white, border and felt as black. The same number gives the same look on every machine. Empty,
// with `error` naming the font file and its package, when the look's font cannot be read.
std::optional<DrawnLook> LookFromSeed(uint32_t look, std::string& error);

// Whether the counter reads a look right at 100 %: the built-in deal and two random games of two
// deals, on the smallest, the default and the largest table window, each read to the board a
// correct counter shows after every step. Why not, when it does not: the window size, the game
// and the first step whose board differed.
struct LookReading {
  bool ReadsRight = false;
  std::string Why;
};
LookReading ReadLookAt100(const TableLook& look, const CardPictures& pictures);

// Looks 1 .. count (look 0 is the default drawing that every other test reads), each read at
// 100 %, on `jobs` threads.
struct LooksReport {
  int32_t Drawn = 0;
  std::vector<uint32_t> ReadRight;  // in order
  int32_t Undrawable = 0;           // a font missing or unreadable
  // One line per look that could not be drawn or did not read right: its text and why.
  std::vector<std::string> Failures;
};
LooksReport ReportLooks(uint32_t count, int32_t jobs);
// "looks: 24 drawn, 17 read right at 100 %", the looks that read right, then the failures.
std::string LooksSummary(const LooksReport& report);

}  // namespace tallovik
