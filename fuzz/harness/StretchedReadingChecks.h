#pragma once

#include "Findings.h"
#include "FuzzInput.h"
#include "imaging/Bitmap.h"

namespace tallovik::fuzz {

// Part of `source`, taken for a window, shown stretched by a display (any filter, any scale) and
// read back through the band reader, capture after capture, and through the solver with
// geometries that need not fit: every result empty or of the wanted size, a capture read again
// the same, and what the reader keeps of an earlier capture the same as a fresh reading.
void CheckStretchedReading(FuzzInput& in, const Bitmap& source, Findings& findings);

}  // namespace tallovik::fuzz
