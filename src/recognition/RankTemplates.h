#pragma once

#include <cstdint>

#include "recognition/RecognitionTypes.h"

namespace tallovik {

// The features of the client's rank glyphs, one row per rank A..K.
extern const TemplateTable RankTemplates;

// Pearson correlation x 100 of the first n features against each of the 13 rows.
void ScoreAgainstTemplates(const FeatureArray& features, const TemplateTable& templates, int32_t n,
                           RankScoreArray& rankScores);

}  // namespace tallovik
