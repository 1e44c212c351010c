#pragma once

#include <cstdint>

#include "recognition/RecognitionTypes.h"

namespace tallovik {

// The features of the client's rank glyphs, one row per rank A..K.
extern const TemplateTable RankTemplates;

// Pearson correlation x 100 of the first n features against each of the 13 rows, rounded half to
// even; entries 13 and 14 are 0. n is clipped to 0..40. The sums are 32-bit, which holds for
// percentages: a feature vector with a value outside 0..100 scores 0 everywhere, and a row with
// one scores 0.
void ScoreAgainstTemplates(const FeatureArray& features, const TemplateTable& templates, int32_t n,
                           RankScoreArray& rankScores);

}  // namespace tallovik
