/*
 * Checks a typed table size against the sizes a table window may have, and words the --scale help
 * the tools share.
 */
#include "tools/common/CommandLine.h"

#include "cards/TableSize.h"
#include "simulation/game/TableGeometry.h"

namespace tallovik {

bool ParseTableSize(std::string_view text, int32_t& width, int32_t& height) {
  const size_t x = text.find('x');
  int32_t w = 0;
  int32_t h = 0;
  if (x == std::string_view::npos || !ParseDecimal(text.substr(0, x), w) ||
      !ParseDecimal(text.substr(x + 1), h) || !IsTableWindowSize(w, h)) {
    return false;
  }
  // Written only once both numbers have passed, so a refused text leaves the caller's size
  // untouched.
  width = w;
  height = h;
  return true;
}

std::string ScaleOptionHelp() {
  return "  --scale PERCENT the table as a display at PERCENT (100..250, default 100) shows it,\n"
         "                  stretched: an 800 x 700 table at 150 is 1200 x 1050 screen pixels\n";
}

}  // namespace tallovik
