/*
 * Orders, counts, names and parses playing cards as plain values. Display order rests on Strength
 * and then SuitOrder, while parsing looks names up among those CardName gives to FullDeck's cards,
 * so reading and writing share one spelling. The functions keep no state between calls.
 */
#include "simulation/game/Card.h"

#include <algorithm>
#include <stdexcept>

namespace tallovik {

int32_t SuitOrder(Suit suit) {
  switch (suit) {
    case Suit::Spades:
      return 0;
    case Suit::Hearts:
      return 1;
    case Suit::Clubs:
      return 2;
    case Suit::Diamonds:
      return 3;
    case Suit::None:
      break;
  }
  return 4;
}

// Expects a kind of 1 to 15: a 10 gives 7 and a king 10, just below the ace's 11. Other values are
// not caught; 0 gives -3, which is unusable as an index.
int32_t Strength(int32_t kind) {
  if (kind == kAceKind)
    return 11;
  if (kind == kTwoKind)
    return 12;
  if (kind == kSmallJokerKind)
    return 13;
  if (kind == kBigJokerKind)
    return 14;
  return kind - 3;  // 3..K -> 0..10
}

int32_t KindOfStrength(int32_t strength) {
  if (strength == 11)
    return kAceKind;
  if (strength == 12)
    return kTwoKind;
  if (strength == 13)
    return kSmallJokerKind;
  if (strength == 14)
    return kBigJokerKind;
  return strength + 3;
}

// The order matters beyond looks: the random deals shuffle from it, so another order would give
// different hands for the same seed.
std::vector<Card> FullDeck() {
  std::vector<Card> deck;
  deck.reserve(kDeckCards);
  for (Suit suit : {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds}) {
    for (int32_t kind = kAceKind; kind <= kKingKind; ++kind)
      deck.push_back(Card{kind, suit});
  }
  deck.push_back(Card{kSmallJokerKind, Suit::None});
  deck.push_back(Card{kBigJokerKind, Suit::None});
  return deck;
}

// A strict order, as std::stable_sort needs: equal cards come before each other in neither
// direction.
bool DisplaysBefore(const Card& a, const Card& b) {
  if (a.Kind != b.Kind)
    return Strength(a.Kind) > Strength(b.Kind);
  return SuitOrder(a.CardSuit) < SuitOrder(b.CardSuit);
}

void SortForDisplay(std::vector<Card>& cards) {
  std::stable_sort(cards.begin(), cards.end(), DisplaysBefore);
}

bool IsBombOrJokerPair(const std::vector<Card>& cards) {
  const KindCounts counts = CountKinds(cards);
  // The jokers are different kinds, so they need a test of their own; two small jokers fail it.
  if (cards.size() == 2)
    return counts[kSmallJokerIndex] == 1 && counts[kBigJokerIndex] == 1;
  // The size test comes first so that cards[0] is not read from an empty list. With exactly four
  // cards, a count of four for the first one's kind means that all share it.
  return std::ssize(cards) == kCardsPerRank && !IsJoker(cards[0]) &&
         CountOf(counts, KindIndex(cards[0].Kind)) == kCardsPerRank;
}

void RemoveCards(std::vector<Card>& from, const std::vector<Card>& cards) {
  // Matches kind and suit together. Cards missing from `from` are ignored, and duplicates in it
  // all go.
  std::erase_if(from, [&cards](const Card& c) {
    return std::find(cards.begin(), cards.end(), c) != cards.end();
  });
}

KindCounts CountKinds(const std::vector<Card>& cards) {
  KindCounts counts{};
  for (const Card& card : cards) {
    // Skips kinds outside 1..15, such as a default card's 0, which have no slot in the counts.
    if (card.Kind >= kAceKind && card.Kind <= kBigJokerKind)
      ++counts[static_cast<size_t>(KindIndex(card.Kind))];
  }
  return counts;
}

std::string CardName(const Card& card) {
  if (card.Kind == kSmallJokerKind)
    return "SJ";
  if (card.Kind == kBigJokerKind)
    return "BJ";
  // An unknown kind becomes "?", which ParseCards cannot read back.
  std::string name = card.Kind >= kAceKind && card.Kind <= kKingKind
                         ? std::string(kKindNames[static_cast<size_t>(KindIndex(card.Kind))])
                         : "?";
  switch (card.CardSuit) {
    case Suit::Spades:
      return name + "S";
    case Suit::Hearts:
      return name + "H";
    case Suit::Clubs:
      return name + "C";
    case Suit::Diamonds:
      return name + "D";
    case Suit::None:
      break;
  }
  return name;
}

std::string CardNames(const std::vector<Card>& cards) {
  std::string text;
  for (const Card& card : cards) {
    if (!text.empty())
      text += ' ';
    text += CardName(card);
  }
  return text;
}

// Only spaces separate names, and letter case counts. Empty text succeeds with no cards, and a
// repeated name gives a repeated card.
bool ParseCards(std::string_view text, std::vector<Card>& cards) {
  std::vector<Card> parsed;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    // The last name has no space after it, so find returns npos and min cuts it to the text's end:
    // in "10H QS" the names span 0 to 3 and 4 to 6.
    const size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view name = text.substr(pos, end - pos);
    pos = end;
    bool found = false;
    for (const Card& card : FullDeck()) {
      if (CardName(card) == name) {
        parsed.push_back(card);
        found = true;
        break;
      }
    }
    if (!found)
      return false;
  }
  // Replaced only once every name has matched, which leaves the caller's cards alone on failure.
  cards = std::move(parsed);
  return true;
}

std::vector<Card> Cards(std::string_view text) {
  std::vector<Card> cards;
  if (!ParseCards(text, cards))
    throw std::invalid_argument("not a card: " + std::string(text));
  return cards;
}

}  // namespace tallovik
