#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/BoardReadout.h"

namespace tallovik {

// A kind's name in the terminal front ends, by kind index (0..14): "A", "2" .. "10", "J", "Q",
// "K", "small joker", "big joker"; "?" for anything else.
std::string_view KindLabel(int32_t kind);

// The board as a table for a terminal, one line each: a heading, then 15 rows in kind order
// (A, 2 .. 10, J, Q, K, small joker, big joker) with the cards unseen, played by the left
// opponent and played by the right one. A count of 0 shows as "." so the cards stand out, and a
// count that differs from `before` carries a "*".
std::string BoardTable(const BoardReadout& board, const BoardReadout& before);

// What a change of the board means, in a few words: the cards that left the unseen column for
// the own hand ("own hand: ..."), the bottom cards ("bottom cards: ...") or an opponent's column
// ("left played ...", "right played ..."), each in the game's order of strength; "new deal"
// first when the board started over (a column lost cards or the unseen column gained some).
std::string DescribeBoardChange(const BoardReadout& before, const BoardReadout& after);

}  // namespace tallovik
