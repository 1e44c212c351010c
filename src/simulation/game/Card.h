#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cards/CardCounts.h"
#include "cards/Kinds.h"

namespace tallovik {

// A card's Kind is its kind number 1..15 (cards/Kinds.h): A = 1, 2 = 2, ..., 10 = 10, J = 11,
// Q = 12, K = 13, small joker = 14, big joker = 15. Jokers have no suit.
enum class Suit : int8_t { None, Spades, Hearts, Clubs, Diamonds };

struct Card {
  int32_t Kind = 0;
  Suit CardSuit = Suit::None;

  friend bool operator==(const Card&, const Card&) = default;
};

inline bool IsJoker(const Card& card) {
  return card.Kind >= kSmallJokerKind;
}
// 0..3 for spades, hearts, clubs, diamonds (the order the client shows a rank in); 4 for no suit.
int32_t SuitOrder(Suit suit);

inline bool IsRedSuit(Suit suit) {
  return suit == Suit::Hearts || suit == Suit::Diamonds;
}

// Rank in the game's order of strength, 0 (the 3) to 14 (the big joker): 3 < 4 < ... < K < A <
// 2 < small joker < big joker.
int32_t Strength(int32_t kind);
// The kind of a strength (the inverse of Strength).
int32_t KindOfStrength(int32_t strength);

// The 54 cards, each once: the 13 ranks in the four suits, then the two jokers.
std::vector<Card> FullDeck();

// The order the client shows a hand or a play in, left to right: strongest first (big joker,
// small joker, 2, A, K ... 3), within a rank spades, hearts, clubs, diamonds.
void SortForDisplay(std::vector<Card>& cards);
bool DisplaysBefore(const Card& a, const Card& b);

// Four cards of one rank, or the two jokers: the plays the client lays with a glare.
bool IsBombOrJokerPair(const std::vector<Card>& cards);

// Takes every card that is among `cards` out of `from` (a deck holds each card once).
void RemoveCards(std::vector<Card>& from, const std::vector<Card>& cards);

// Per-kind counts of some cards, by kind index.
KindCounts CountKinds(const std::vector<Card>& cards);

// "A", "10", "Q"... with the suit's letter ("10H", "QS"); the jokers are "SJ" and "BJ".
std::string CardName(const Card& card);
std::string CardNames(const std::vector<Card>& cards);
// The reverse of CardNames: names separated by spaces ("10H QS SJ"). False, with `cards` left as
// it was, when a name is not a card.
bool ParseCards(std::string_view text, std::vector<Card>& cards);
// ParseCards for names written in the code (scripts, tests); throws std::invalid_argument on a
// name that is not a card.
std::vector<Card> Cards(std::string_view text);

}  // namespace tallovik
