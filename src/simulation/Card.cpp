/*
 * Orders cards, counts them by kind and turns them into short names such as AS, 10H and BJ and
 * back. Strength ranks the kinds from 3 up to the big joker, and the display order is built on it
 * with the suit as tie-break. ParseCards spells no names itself: it compares each word with
 * CardName over the full deck, so the two directions stay in step. Kinds start at 1, so count
 * arrays are indexed by kind minus 1.
 */
#include "simulation/Card.h"

#include <algorithm>
#include <stdexcept>

namespace tallovik {
namespace {

constexpr int32_t kAce = 1;
constexpr int32_t kTwo = 2;
constexpr int32_t kKing = 13;
constexpr int32_t kSmallJoker = 14;
constexpr int32_t kBigJoker = 15;

}  // namespace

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

// The kind is not range-checked: 16 would give 13, the small joker's strength.
int32_t Strength(int32_t kind) {
  if (kind == kAce)
    return 11;
  if (kind == kTwo)
    return 12;
  if (kind == kSmallJoker)
    return 13;
  if (kind == kBigJoker)
    return 14;
  return kind - 3;  // 3..K -> 0..10
}

// The inverse of Strength for 0..14: 10 gives 13, the king, and 11 gives the ace.
int32_t KindOfStrength(int32_t strength) {
  if (strength == 11)
    return kAce;
  if (strength == 12)
    return kTwo;
  if (strength == 13)
    return kSmallJoker;
  if (strength == 14)
    return kBigJoker;
  return strength + 3;
}

std::vector<Card> FullDeck() {
  std::vector<Card> deck;
  deck.reserve(kDeckSize);
  for (Suit suit : {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds}) {
    for (int32_t kind = kAce; kind <= kKing; ++kind)
      deck.push_back(Card{kind, suit});
  }
  deck.push_back(Card{kSmallJoker, Suit::None});
  deck.push_back(Card{kBigJoker, Suit::None});
  return deck;
}

bool DisplaysBefore(const Card& a, const Card& b) {
  // Greater strength comes first: jokers, twos, aces, then kings down to threes.
  if (a.Kind != b.Kind)
    return Strength(a.Kind) > Strength(b.Kind);
  return SuitOrder(a.CardSuit) < SuitOrder(b.CardSuit);
}

void SortForDisplay(std::vector<Card>& cards) {
  std::stable_sort(cards.begin(), cards.end(), DisplaysBefore);
}

// The size is tested before cards[0] is read, so an empty list is simply false. Two cards must be
// one of each joker; four must all be of the first card's kind.
bool IsBombOrJokerPair(const std::vector<Card>& cards) {
  const KindCounts counts = CountKinds(cards);
  if (cards.size() == 2)
    return counts[kSmallJoker - 1] == 1 && counts[kBigJoker - 1] == 1;
  return cards.size() == 4 && !IsJoker(cards[0]) &&
         counts[static_cast<size_t>(cards[0].Kind - 1)] == 4;
}

KindCounts CountKinds(const std::vector<Card>& cards) {
  KindCounts counts{};
  for (const Card& card : cards) {
    // Cards of other kinds are skipped, so the counts can add up to less than cards.size().
    if (card.Kind >= 1 && card.Kind <= kKinds)
      ++counts[static_cast<size_t>(card.Kind - 1)];
  }
  return counts;
}

std::string CardName(const Card& card) {
  if (card.Kind == kSmallJoker)
    return "SJ";
  if (card.Kind == kBigJoker)
    return "BJ";
  static constexpr const char* kRankNames[] = {"?", "A", "2", "3",  "4", "5", "6",
                                               "7", "8", "9", "10", "J", "Q", "K"};
  // An unknown kind still keeps its suit, as in "?S".
  std::string name = (card.Kind >= 1 && card.Kind <= kKing) ? kRankNames[card.Kind] : "?";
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

bool ParseCards(std::string_view text, std::vector<Card>& cards) {
  std::vector<Card> parsed;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    // The last name has no space after it; min turns npos into the end of the text. In "AS 10H"
    // the names end at 2 and 6.
    const size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view name = text.substr(pos, end - pos);
    pos = end;
    bool found = false;
    // The match is exact, so "as" is refused, and nothing stops a card from being named twice.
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
  // The caller's list changes only once all names are known; a failed parse leaves it as it was.
  // Empty text succeeds with an empty list.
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
