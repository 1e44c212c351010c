/*
 * Turns board readouts into text for a terminal. To word a change, it first decides whether the
 * later board carries on from the earlier one or began afresh, then takes differences from the
 * matching starting board and credits unseen cards that went to neither opponent to the own side.
 * The table compares the same pair of readouts directly and only marks the counts that differ.
 * Nothing is kept between calls, so the caller supplies both boards.
 */
#include "tools/common/BoardText.h"

#include <array>
#include <cstdio>

#include "cards/CardCounts.h"
#include "cards/Kinds.h"
#include "simulation/game/Card.h"
#include "simulation/judge/GroundTruth.h"

namespace tallovik {
namespace {

// One count in the table: right-aligned, "." for none, "*" when it changed.
std::string Cell(int32_t count, int32_t before) {
  char text[24];
  // Seven characters and the mark make a cell 8 wide, so after the 12-wide label the numbers end
  // under the last letters of the heading's words.
  std::snprintf(text, sizeof text, "%7s%c", count == 0 ? "." : std::to_string(count).c_str(),
                count == before ? ' ' : '*');
  return text;
}

std::string PaddedLabel(std::string_view label) {
  std::string text(label);
  // Cuts as well as pads, so a label over 12 characters would lose its end; "small joker" has 11.
  text.resize(12, ' ');
  return text;
}

// The cards of per-kind counts, weakest first, as "3, 3, 4" (counts below 1 add nothing).
std::string CardList(const KindCounts& counts) {
  std::string text;
  for (int32_t strength = 0; strength < kKindCount; ++strength) {
    const int32_t kind = KindIndex(KindOfStrength(strength));
    for (int32_t n = 0; n < counts[static_cast<size_t>(kind)]; ++n) {
      if (!text.empty())
        text += ", ";
      text += KindLabel(kind);
    }
  }
  return text;
}

int32_t Total(const KindCounts& counts) {
  int32_t total = 0;
  // Negative counts are skipped rather than summed, so they cannot cancel cards of another kind.
  for (int32_t n : counts)
    total += n > 0 ? n : 0;
  return total;
}

bool StartedOver(const BoardReadout& before, const BoardReadout& after) {
  for (size_t k = 0; k < kKindCount; ++k) {
    // Within one deal the opponents' counts only grow and the unseen ones only shrink, so a single
    // kind moving the other way is proof enough.
    if (after.Left[k] < before.Left[k] || after.Right[k] < before.Right[k] ||
        after.Unseen[k] > before.Unseen[k]) {
      return true;
    }
  }
  return false;
}

void AddPart(std::string& text, const std::string& part) {
  if (!text.empty())
    text += "; ";
  text += part;
}

}  // namespace

std::string_view KindLabel(int32_t kind) {
  // Checked before the cast, which would turn a negative kind into a huge index.
  if (kind < 0 || kind >= kKindCount)
    return "?";
  return kKindNames[static_cast<size_t>(kind)];
}

std::string BoardTable(const BoardReadout& board, const BoardReadout& before) {
  std::string text = PaddedLabel("kind") + " unseen    left   right\n";
  for (size_t k = 0; k < kKindCount; ++k) {
    text += PaddedLabel(kKindNames[k]);
    text += Cell(board.Unseen[k], before.Unseen[k]);
    text += Cell(board.Left[k], before.Left[k]);
    text += Cell(board.Right[k], before.Right[k]);
    // Drops the blank mark of an unchanged last cell; the loop ends at the latest at that cell's
    // digit or ".".
    while (text.back() == ' ')
      text.pop_back();
    text += '\n';
  }
  return text;
}

std::string DescribeBoardChange(const BoardReadout& before, const BoardReadout& after) {
  // After a new deal the board starts from every card unseen; otherwise from what it showed.
  const bool startedOver = StartedOver(before, after);
  const BoardReadout base = startedOver ? FullBoard() : before;
  KindCounts left{};
  KindCounts right{};
  KindCounts own{};
  for (size_t k = 0; k < kKindCount; ++k) {
    left[k] = after.Left[k] - base.Left[k];
    right[k] = after.Right[k] - base.Right[k];
    // What left the unseen column without reaching an opponent: unseen 4 to 1 with one card more
    // on the left gives 4 - 1 - 1 - 0 = 2 own cards.
    own[k] = base.Unseen[k] - after.Unseen[k] - left[k] - right[k];
  }
  std::string text = startedOver ? "new deal" : "";
  const int32_t ownCards = Total(own);
  if (ownCards > 0) {
    const char* what = ownCards == kHandCards                     ? "own hand: "
                       : ownCards == kBottomCards && !startedOver ? "bottom cards: "
                                                                  : "own cards: ";
    AddPart(text, what + CardList(own));
  }
  if (Total(left) > 0)
    AddPart(text, "left played " + CardList(left));
  if (Total(right) > 0)
    AddPart(text, "right played " + CardList(right));
  // Reached with no text when no difference is above 0.
  return text.empty() ? "board changed" : text;
}

}  // namespace tallovik
