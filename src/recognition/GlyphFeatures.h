#pragma once

#include "imaging/Bitmap.h"
#include "recognition/RecognitionTypes.h"

namespace tallovik {

// The 40 outline features of a black-on-white glyph: on 10 rows, how far the background reaches
// in from the left and from the right; on 10 columns, from the top and from the bottom; each in
// percent of the line's length. The scan lines lie on the inner boundaries of 11 bands each way.
// A glyph with a side under 6 pixels (an empty one too) has no scan line inside it: it is refused
// and every feature is 0, which correlates with no template.
void ExtractGlyphFeatures(const Bitmap& glyph, FeatureArray& featureVector);

}  // namespace tallovik
