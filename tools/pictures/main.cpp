// tallovik-pictures OUTDIR: writes the built-in card pictures to PNG files (each also enlarged,
// for people to look at) and reports how the templates score every rank picture.

#include <cstdio>
#include <string>

#include "cards/CardCounts.h"
#include "cards/Kinds.h"
#include "imaging/Bitmap.h"
#include "imaging/CardSlot.h"
#include "png/PngFile.h"
#include "recognition/CardPictures.h"
#include "recognition/SlotRecognition.h"

namespace {

using namespace tallovik;

constexpr int32_t kEnlargement = 8;

Bitmap Enlarged(const Bitmap& picture, int32_t factor) {
  Bitmap big(picture.Width() * factor, picture.Height() * factor);
  for (int32_t y = 0; y < big.Height(); ++y) {
    for (int32_t x = 0; x < big.Width(); ++x) {
      big.SetPixel(x, y, picture.ColorAt(x / factor, y / factor));
    }
  }
  return big;
}

// Every picture on one sheet, a row each as on the board (the jokers side by side at the end).
Bitmap Sheet(const CardPictures& pictures) {
  constexpr int32_t kGap = 2;
  const int32_t rowHeight = kCellSize + kGap;
  Bitmap sheet(kCellSize * kCardsPerRank, rowHeight * (kRankCount + 1), Rgb{0, 255, 255});
  auto paste = [&sheet](const Bitmap& picture, int32_t left, int32_t top) {
    for (int32_t y = 0; y < picture.Height(); ++y) {
      for (int32_t x = 0; x < picture.Width(); ++x) {
        sheet.SetPixel(left + x, top + y, picture.ColorAt(x, y));
      }
    }
  };
  for (int32_t r = 0; r < kRankCount; ++r) {
    paste(pictures.RankPictures[static_cast<size_t>(r)], 0, r * rowHeight);
  }
  paste(pictures.SmallJoker, 0, kRankCount * rowHeight);
  paste(pictures.BigJoker, kCellSize + kGap, kRankCount * rowHeight);
  return sheet;
}

bool WritePicture(const std::string& dir, const std::string& name, const Bitmap& picture) {
  const bool ok = WritePngFile(dir + "/" + name + ".png", picture) &&
                  WritePngFile(dir + "/" + name + "_x8.png", Enlarged(picture, kEnlargement));
  if (!ok) {
    std::fprintf(stderr, "tallovik-pictures: cannot write %s/%s.png\n", dir.c_str(), name.c_str());
  }
  return ok;
}

// Sends the picture's red glyph through the template path as a one-card batch and prints the
// score against its own rank and the best score against any other.
bool ReportScores(int32_t rank, const CardPictures& pictures) {
  SlotArray slots;
  slots[0].Glyph = GlyphFromRankPicture(pictures.RankPictures[static_cast<size_t>(rank)]);
  RecognitionScratch scratch;
  int32_t jokersSeen = 0;
  RecognizeSlots(slots, 1, pictures.Normalisation, 0, jokersSeen, scratch);
  const RankScoreArray& scores = scratch.RankScores;
  int32_t runnerUp = -1;
  for (int32_t r = 0; r < kRankCount; ++r) {
    if (r != rank &&
        (runnerUp < 0 || scores[static_cast<size_t>(r)] > scores[static_cast<size_t>(runnerUp)])) {
      runnerUp = r;
    }
  }
  const int32_t own = scores[static_cast<size_t>(rank)];
  const int32_t second = scores[static_cast<size_t>(runnerUp)];
  const bool recognised = scratch.RankCounts[static_cast<size_t>(rank)] == 1;
  const std::string name(kKindNames[static_cast<size_t>(rank)]);
  const std::string runnerUpName(kKindNames[static_cast<size_t>(runnerUp)]);
  std::printf("%-2s  own %4d   runner-up %-2s %4d   gap %4d   %s\n", name.c_str(), own,
              runnerUpName.c_str(), second, own - second,
              recognised ? "recognised" : "NOT RECOGNISED");
  return recognised;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tallovik-pictures OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const CardPictures pictures = MakeCardPictures();
  bool ok = true;
  for (int32_t r = 0; r < kRankCount; ++r) {
    ok = WritePicture(dir, "rank_" + std::string(kKindNames[static_cast<size_t>(r)]),
                      pictures.RankPictures[static_cast<size_t>(r)]) &&
         ok;
  }
  ok = WritePicture(dir, "joker_small", pictures.SmallJoker) && ok;
  ok = WritePicture(dir, "joker_big", pictures.BigJoker) && ok;
  ok = WritePicture(dir, "normalisation", pictures.Normalisation) && ok;
  ok = WritePicture(dir, "sheet", Sheet(pictures)) && ok;

  bool allRecognised = true;
  for (int32_t r = 0; r < kRankCount; ++r)
    allRecognised = ReportScores(r, pictures) && allRecognised;
  return ok && allRecognised ? 0 : 1;
}
