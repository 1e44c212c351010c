#pragma once

#include <cstddef>
#include <cstdint>

#include "Findings.h"

namespace tallovik::fuzz {

// The bodies of the fuzz targets: each reads one input and reports the documented properties it
// saw broken. Plain functions, so that the regression test replays saved inputs in every build.

// Bitmaps of any size and content through every imaging routine, with rectangles and
// coordinates near the bitmap and extreme.
Findings FuzzImaging(const uint8_t* data, size_t size);
// Part of a picture taken for a window that a display shows stretched and places anywhere within
// a pixel, read back capture after capture through the band reader, as the tracker reads a
// scaled table.
Findings FuzzScaled(const uint8_t* data, size_t size);
// Glyphs and slot batches through the features, the scores, the joker test and recognition.
Findings FuzzRecognition(const uint8_t* data, size_t size);
// The tracker on a simulated desktop whose table the input patches, moves, resizes, hides and
// covers, for some tens of ticks.
Findings FuzzTicks(const uint8_t* data, size_t size);
// PNG bytes through the reader, and frame folders with odd names through the listing and the
// replay (only where libpng is built).
Findings FuzzFiles(const uint8_t* data, size_t size);

}  // namespace tallovik::fuzz
