#include "simulation/game/RandomGame.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "cards/CardCounts.h"
#include "cards/Kinds.h"
#include "cards/TableSize.h"
#include "simulation/game/SeededRandom.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/game/TimelineBuilder.h"

namespace tallovik {
namespace {

// The values serve as indexes into kLeadWeights and into the weights in Lead, so a new kind of
// play needs a weight at the same place and a higher kPlayTypes.
enum class PlayType {
  Single,
  Pair,
  Triple,
  TripleSingle,
  TriplePair,
  Straight,
  PairStraight,
  Airplane,
  AirplaneSingles,
  AirplanePairs,
  FourTwoSingles,
  FourTwoPairs,
  Bomb,
  Rocket,
};
constexpr int32_t kPlayTypes = 14;

// How often a player leading a round picks each kind of play, when it can.
constexpr std::array<int32_t, kPlayTypes> kLeadWeights = {
    25,  // single
    25,  // pair
    8,   // triple
    30,  // triple with a single
    25,  // triple with a pair
    35,  // straight
    25,  // pair sequence
    10,  // airplane
    25,  // airplane with singles
    15,  // airplane with pairs
    4,   // four with two singles
    4,   // four with two pairs
    3,   // bomb
    2,   // joker pair
};

// Beats compares Type, Length, Main and the number of cards, never the kickers. A straight from 5
// to 9 has Main 2 and Length 5.
struct Play {
  PlayType Type = PlayType::Single;
  int32_t Main = 0;    // strength of the deciding group (the lowest of a sequence)
  int32_t Length = 1;  // groups in a sequence
  std::vector<Card> Cards;
};

constexpr int32_t kStrengths = kKindCount;        // one per kind
constexpr int32_t kHighestSequenceStrength = 11;  // the ace: 2s and jokers join no sequence
constexpr int32_t kSmallJokerStrength = 13;
constexpr int32_t kBigJokerStrength = 14;
constexpr int32_t kMaxPlayCards = 20;

using Groups = std::array<std::vector<Card>, kStrengths>;

// Cards of one rank keep the order they have in the hand, and that order decides which suits Take
// picks first.
Groups GroupByStrength(const std::vector<Card>& hand) {
  Groups groups;
  for (const Card& card : hand)
    groups[static_cast<size_t>(Strength(card.Kind))].push_back(card);
  return groups;
}

int32_t Size(const Groups& groups, int32_t strength) {
  return static_cast<int32_t>(groups[static_cast<size_t>(strength)].size());
}

// Copies the first cards of a group and leaves the group as it is, so one grouping serves many
// candidate plays. The group must hold at least `count` cards; callers check its size beforehand.
void Take(const Groups& groups, int32_t strength, int32_t count, std::vector<Card>& into) {
  const std::vector<Card>& group = groups[static_cast<size_t>(strength)];
  into.insert(into.end(), group.begin(), group.begin() + count);
}

// The lowest `count` groups of `size` cards outside `excluded`, taken preferably from groups of
// exactly that size (so no pair or triple is broken for a kicker). The two jokers never both go.
std::optional<std::vector<Card>> Kickers(const Groups& groups, const std::vector<int32_t>& excluded,
                                         int32_t count, int32_t size) {
  std::vector<int32_t> chosen;
  for (int32_t pass = 0; pass < 2 && static_cast<int32_t>(chosen.size()) < count; ++pass) {
    for (int32_t s = 0; s < kStrengths && static_cast<int32_t>(chosen.size()) < count; ++s) {
      const int32_t n = Size(groups, s);
      const bool fits = pass == 0 ? n == size : n > size;
      if (!fits || n == kCardsPerRank)
        continue;  // four of a kind stays a bomb
      if (std::find(excluded.begin(), excluded.end(), s) != excluded.end())
        continue;
      if (std::find(chosen.begin(), chosen.end(), s) != chosen.end())
        continue;
      const bool otherJokerChosen =
          (s == kSmallJokerStrength &&
           std::find(chosen.begin(), chosen.end(), kBigJokerStrength) != chosen.end()) ||
          (s == kBigJokerStrength &&
           std::find(chosen.begin(), chosen.end(), kSmallJokerStrength) != chosen.end());
      if (otherJokerChosen)
        continue;
      chosen.push_back(s);
    }
  }
  if (static_cast<int32_t>(chosen.size()) < count)
    return std::nullopt;
  std::vector<Card> cards;
  for (int32_t s : chosen)
    Take(groups, s, size, cards);
  return cards;
}

// `body` with the lowest `count` kickers of `size` cards outside the strengths `excluded`, as a
// play of `type`, when the hand holds them.
void AddWithKickers(const Groups& groups, const Play& body, PlayType type,
                    const std::vector<int32_t>& excluded, int32_t count, int32_t size,
                    std::vector<Play>& plays) {
  if (auto kickers = Kickers(groups, excluded, count, size)) {
    Play play = body;
    play.Type = type;
    play.Cards.insert(play.Cards.end(), kickers->begin(), kickers->end());
    plays.push_back(std::move(play));
  }
}

// Adds each run of neighbouring strengths that have at least `width` cards, for each start and
// each length from `minLength` up. With single cards from 3 to 8 and a minimum of 5, the start at
// 3 gives 3-7 and 3-8 and the start at 4 gives 4-8. The inner loop ends at the first gap, since no
// longer run can cross it.
void AddSequences(const Groups& groups, PlayType type, int32_t width, int32_t minLength,
                  std::vector<Play>& plays) {
  for (int32_t start = 0; start <= kHighestSequenceStrength; ++start) {
    std::vector<Card> cards;
    for (int32_t end = start; end <= kHighestSequenceStrength && Size(groups, end) >= width;
         ++end) {
      Take(groups, end, width, cards);
      // The same card list grows with the run, and each Play stores a copy of it as it stands at
      // that length.
      const int32_t length = end - start + 1;
      if (length >= minLength)
        plays.push_back(Play{type, start, length, cards});
    }
  }
}

// Every play a hand can make, with the lowest kickers.
std::vector<Play> CandidatePlays(const std::vector<Card>& hand) {
  const Groups groups = GroupByStrength(hand);
  std::vector<Play> plays;
  for (int32_t s = 0; s < kStrengths; ++s) {
    const int32_t n = Size(groups, s);
    std::vector<Card> cards;
    if (n >= 1) {
      Take(groups, s, 1, cards);
      plays.push_back(Play{PlayType::Single, s, 1, cards});
    }
    if (n >= 2) {
      cards.clear();
      Take(groups, s, 2, cards);
      plays.push_back(Play{PlayType::Pair, s, 1, cards});
    }
    if (n >= 3) {
      Play triple{PlayType::Triple, s, 1, {}};
      Take(groups, s, 3, triple.Cards);
      plays.push_back(triple);
      AddWithKickers(groups, triple, PlayType::TripleSingle, {s}, 1, 1, plays);
      AddWithKickers(groups, triple, PlayType::TriplePair, {s}, 1, 2, plays);
    }
    if (n == kCardsPerRank) {
      Play bomb{PlayType::Bomb, s, 1, {}};
      Take(groups, s, kCardsPerRank, bomb.Cards);
      plays.push_back(bomb);
      AddWithKickers(groups, bomb, PlayType::FourTwoSingles, {s}, 2, 1, plays);
      AddWithKickers(groups, bomb, PlayType::FourTwoPairs, {s}, 2, 2, plays);
    }
  }
  if (Size(groups, kSmallJokerStrength) == 1 && Size(groups, kBigJokerStrength) == 1) {
    std::vector<Card> rocket;
    Take(groups, kSmallJokerStrength, 1, rocket);
    Take(groups, kBigJokerStrength, 1, rocket);
    plays.push_back(Play{PlayType::Rocket, kBigJokerStrength, 1, rocket});
  }
  AddSequences(groups, PlayType::Straight, 1, 5, plays);
  AddSequences(groups, PlayType::PairStraight, 2, 3, plays);
  std::vector<Play> airplanes;
  AddSequences(groups, PlayType::Airplane, 3, 2, airplanes);
  for (const Play& airplane : airplanes) {
    plays.push_back(airplane);
    std::vector<int32_t> body;
    for (int32_t i = 0; i < airplane.Length; ++i)
      body.push_back(airplane.Main + i);
    AddWithKickers(groups, airplane, PlayType::AirplaneSingles, body, airplane.Length, 1, plays);
    AddWithKickers(groups, airplane, PlayType::AirplanePairs, body, airplane.Length, 2, plays);
  }
  std::erase_if(plays, [](const Play& p) { return p.Cards.size() > kMaxPlayCards; });
  return plays;
}

// Joker pair first, then bombs over anything that is not a bomb, then a higher play of the same
// shape. The straight 3-7 is beaten by 4-8 but not by 4-9, whose length differs. Two bombs meet in
// the last comparison, where the higher rank wins.
bool Beats(const Play& play, const Play& last) {
  if (play.Type == PlayType::Rocket)
    return true;
  if (last.Type == PlayType::Rocket)
    return false;
  if (play.Type == PlayType::Bomb && last.Type != PlayType::Bomb)
    return true;
  return play.Type == last.Type && play.Length == last.Length &&
         play.Cards.size() == last.Cards.size() && play.Main > last.Main;
}

bool IsBombOrRocket(const Play& play) {
  return play.Type == PlayType::Bomb || play.Type == PlayType::Rocket;
}

// Whether an opponent's play can lie in its area at every table width, with nothing beside it.
bool FitsAlone(const std::vector<TableGeometry>& widths, Side seat, const Play& play) {
  const int32_t count = static_cast<int32_t>(play.Cards.size());
  const bool glare = IsBombOrRocket(play);
  for (const TableGeometry& g : widths) {
    const bool fits = seat == Side::Left ? PlaysFit(g, count, glare, 0, false)
                                         : PlaysFit(g, 0, false, count, glare);
    if (!fits)
      return false;
  }
  return true;
}

// The glare is worked out from the cards here because the table state hands over plain card lists
// without a PlayType. An empty list stands for an area with no play.
bool FitTogether(const std::vector<TableGeometry>& widths, const std::vector<Card>& left,
                 const std::vector<Card>& right) {
  for (const TableGeometry& g : widths) {
    if (!PlaysFit(g, static_cast<int32_t>(left.size()), IsBombOrJokerPair(left),
                  static_cast<int32_t>(right.size()), IsBombOrJokerPair(right))) {
      return false;
    }
  }
  return true;
}

// Chooses plays but changes neither hand nor table; DealWriter does that. It keeps references
// only, so the generator and the widths must outlive it.
class GamePlayer {
 public:
  GamePlayer(SeededRandom& random, const std::vector<TableGeometry>& widths)
      : random_(random), widths_(widths) {}

  // The play a seat leads a round with.
  Play Lead(const std::vector<Card>& hand, Side seat) {
    std::vector<Play> plays = Playable(hand, seat);
    for (const Play& play : plays) {
      if (play.Cards.size() == hand.size())
        return play;  // goes out at once
    }
    // A kind counts once however many plays it has, so a hand with ten possible singles is no more
    // likely to lead a single than a hand with one.
    std::array<int32_t, kPlayTypes> weights{};
    int32_t total = 0;
    for (const Play& play : plays) {
      const size_t type = static_cast<size_t>(play.Type);
      if (weights[type] == 0) {
        weights[type] = kLeadWeights[type];
        total += weights[type];
      }
    }
    // Needs at least one playable play, since the draw is made below the sum of the weights.
    int32_t pick = random_.Below(total);
    size_t type = 0;
    // Walks the weights until the pick falls inside one; kinds that are not available weigh 0 and
    // are stepped over. With singles, pairs and straights the total is 85, and a pick of 60 leaves
    // 35, then 10, which lies inside the 35 of the straight.
    while (pick >= weights[type])
      pick -= weights[type++];
    std::vector<Play> ofType;
    for (const Play& play : plays) {
      if (static_cast<size_t>(play.Type) == type)
        ofType.push_back(play);
    }
    // The lowest, now and then the next lowest; of a sequence mostly the longest from there.
    std::vector<int32_t> mains;
    for (const Play& play : ofType)
      mains.push_back(play.Main);
    std::sort(mains.begin(), mains.end());
    // Runs of several lengths share one Main, so duplicates go first; otherwise mains[1] could be
    // the lowest strength again.
    mains.erase(std::unique(mains.begin(), mains.end()), mains.end());
    // With a single strength left the chance is not drawn at all, so the number of draws depends
    // on the hand.
    const int32_t main = mains.size() > 1 && random_.Percent(25) ? mains[1] : mains[0];
    std::vector<Play> from;
    for (const Play& play : ofType) {
      if (play.Main == main)
        from.push_back(play);
    }
    if (random_.Percent(60)) {
      // Otherwise any length from that start may come, the longest included. Kinds without a
      // length have one play per strength, so both ways give the same play.
      return *std::max_element(from.begin(), from.end(), [](const Play& a, const Play& b) {
        return a.Cards.size() < b.Cards.size();
      });
    }
    return from[static_cast<size_t>(random_.Below(static_cast<int32_t>(from.size())))];
  }

  // The play a seat answers `last` with, or none for a pass.
  std::optional<Play> Follow(const std::vector<Card>& hand, Side seat, const Play& last,
                             bool lastByPartner) {
    std::vector<Play> beating;
    std::vector<Play> bombs;
    for (const Play& play : Playable(hand, seat)) {
      if (!Beats(play, last))
        continue;
      // Checked before the chance to pass, so a seat that can empty its hand always does, even
      // over its partner's play.
      if (play.Cards.size() == hand.size())
        return play;  // goes out
      (IsBombOrRocket(play) && !IsBombOrRocket(last) ? bombs : beating).push_back(play);
    }
    // Seats mostly leave a partner's play standing, and pass now and then even when they could
    // beat an opponent's.
    if (random_.Percent(lastByPartner ? 75 : 10))
      return std::nullopt;
    // Holds plays of the same shape as `last`, and also bombs or the joker pair when `last` is
    // itself a bomb, so the lowest strength is the cheapest answer.
    if (!beating.empty()) {
      return *std::min_element(beating.begin(), beating.end(),
                               [](const Play& a, const Play& b) { return a.Main < b.Main; });
    }
    // Bombs against ordinary plays are a last resort and are not spent on a partner. After the 10
    // percent pass, a seat with nothing but bombs to answer with uses one in about 0.9 * 0.35, or
    // 31.5 percent, of cases.
    if (!bombs.empty() && !lastByPartner && random_.Percent(35)) {
      return bombs[static_cast<size_t>(random_.Below(static_cast<int32_t>(bombs.size())))];
    }
    return std::nullopt;
  }

 private:
  std::vector<Play> Playable(const std::vector<Card>& hand, Side seat) {
    std::vector<Play> plays = CandidatePlays(hand);
    // The table widths restrict only the opponents' plays; the player's own are not checked.
    if (seat != Side::Own) {
      std::erase_if(plays, [&](const Play& p) { return !FitsAlone(widths_, seat, p); });
    }
    return plays;
  }

  SeededRandom& random_;
  const std::vector<TableGeometry>& widths_;
};

// The seats in the order of play, which is also the order their hands are dealt in.
constexpr std::array<Side, 3> kTurnOrder = {Side::Own, Side::Right, Side::Left};

// Must step through the seats in the same order as kTurnOrder.
Side NextSeat(Side seat) {
  switch (seat) {
    case Side::Own:
      return Side::Right;
    case Side::Right:
      return Side::Left;
    case Side::Left:
      break;
  }
  return Side::Own;
}

// A seat's place in kTurnOrder.
size_t TurnIndex(Side seat) {
  return seat == Side::Own ? 0 : seat == Side::Right ? 1 : 2;
}

// Writes one deal onto a table shared with the deals before it. The hands live in Write and shrink
// in PlayGame, while the builder keeps what is visible.
class DealWriter {
 public:
  DealWriter(SeededRandom& random, TimelineBuilder& table, const std::vector<TableGeometry>& widths)
      : random_(random), table_(table), widths_(widths), player_(random, widths) {}

  // The deal's steps are those recorded from `firstStep` on.
  DealScript Write(size_t firstStep) {
    DealScript deal;
    std::vector<Card> deck = FullDeck();
    // Each place from the last down to the second swaps with a random place at or before it. The
    // bound is i + 1 so that a card may also stay where it is.
    for (size_t i = deck.size() - 1; i > 0; --i) {
      std::swap(deck[i], deck[static_cast<size_t>(random_.Below(static_cast<int32_t>(i + 1)))]);
    }
    std::array<std::vector<Card>, 3> hands;
    for (size_t seat = 0; seat < 3; ++seat) {
      // Consecutive blocks of the shuffled deck in turn order: cards 0-16, 17-33 and 34-50, which
      // leaves 51-53 as the bottom cards.
      hands[seat].assign(deck.begin() + static_cast<std::ptrdiff_t>(kHandCards * seat),
                         deck.begin() + static_cast<std::ptrdiff_t>(kHandCards * (seat + 1)));
    }
    // Copied before the landlord takes the bottom cards, so it stays at the 17 dealt cards even
    // when the player is landlord.
    deal.OwnHand = hands[TurnIndex(Side::Own)];
    deal.Bottom.assign(deck.end() - kBottomCards, deck.end());
    deal.Landlord = kTurnOrder[static_cast<size_t>(random_.Below(3))];

    ShowDealing(deal.OwnHand);
    table_.Wait(random_.Between(1500, 3000));  // bidding
    table_.ShowBottomCards(deal.Bottom);
    // A reference, so the three added cards reach the hands that PlayGame plays from.
    std::vector<Card>& landlordHand = hands[TurnIndex(deal.Landlord)];
    landlordHand.insert(landlordHand.end(), deal.Bottom.begin(), deal.Bottom.end());
    if (deal.Landlord == Side::Own) {
      table_.RaiseBottom(deal.Bottom);
      table_.Wait(random_.Between(1500, 2500));
      table_.LowerBottom();
    }
    table_.Wait(random_.Between(800, 1500));
    PlayGame(hands, deal.Landlord);
    table_.Wait(random_.Between(2000, 3000));
    table_.ClearTable();
    table_.Wait(random_.Between(1000, 1500));

    const Timeline steps = table_.Build();
    // The builder holds the steps of earlier deals as well, so only the part from `firstStep`
    // belongs to this one.
    deal.Steps.assign(steps.begin() + static_cast<std::ptrdiff_t>(firstStep), steps.end());
    return deal;
  }

 private:
  // The hand grows in four steps, as the client deals.
  void ShowDealing(const std::vector<Card>& hand) {
    table_.Wait(600);
    for (std::ptrdiff_t shown : {4, 9, 13, 17}) {
      table_.ShowHand(std::vector<Card>(hand.begin(), hand.begin() + shown));
      table_.Wait(300);
    }
  }

  // The landlord leads first. The game ends because a leader always lays at least one card and a
  // round always comes back to a leader.
  void PlayGame(std::array<std::vector<Card>, 3>& hands, Side landlord) {
    Side seat = landlord;
    std::optional<Play> last;
    Side lastSeat = landlord;
    while (true) {
      table_.TakeBack(seat);
      table_.Wait(random_.Between(400, 1500));
      std::vector<Card>& hand = hands[TurnIndex(seat)];
      std::optional<Play> play;
      // A pass leaves `last` and `lastSeat` alone, so when the turn returns to the seat that
      // played last, both others have passed and it leads anew with any play.
      if (!last || lastSeat == seat) {
        play = player_.Lead(hand, seat);
      } else {
        // The two seats that are not the landlord play together.
        const bool partner = seat != landlord && lastSeat != landlord;
        play = player_.Follow(hand, seat, *last, partner);
      }
      if (play) {
        Lay(seat, play->Cards);
        RemoveCards(hand, play->Cards);
        last = play;
        lastSeat = seat;
        if (hand.empty())
          return;
      }
      seat = NextSeat(seat);
    }
  }

  // An opponent's play that would not fit beside the other opponent's clears that one.
  void Lay(Side seat, const std::vector<Card>& cards) {
    // The table is asked rather than `last`, because the other opponent's cards may still lie
    // there from an earlier play. The player's own plays clear nobody.
    const TableState& shown = table_.Table();
    if (seat == Side::Left && !FitTogether(widths_, cards, shown.RightPlay)) {
      table_.TakeBack(Side::Right);
    } else if (seat == Side::Right && !FitTogether(widths_, shown.LeftPlay, cards)) {
      table_.TakeBack(Side::Left);
    }
    table_.PlayBy(seat, cards);
  }

  SeededRandom& random_;
  TimelineBuilder& table_;
  const std::vector<TableGeometry>& widths_;
  GamePlayer player_;
};

}  // namespace

// A count of zero or less gives an empty list.
std::vector<DealScript> RandomDeals(uint64_t seed, int32_t dealCount, int64_t startMs) {
  // Plays must fit on the table at every window width the client can have.
  std::vector<TableGeometry> widths;
  for (int32_t width = kMinTableWidth; width <= kMaxTableWidth; ++width) {
    widths.push_back(MakeTableGeometry(width, kDefaultTableHeight));
  }
  // One generator and one builder run through all the deals, so a later deal depends on the draws
  // before it and its times continue from the previous deal.
  SeededRandom random(seed);
  TimelineBuilder table(startMs);
  std::vector<DealScript> deals;
  for (int32_t i = 0; i < dealCount; ++i) {
    // The first deal also owns the empty table the timeline starts with.
    const size_t firstStep = i == 0 ? 0 : table.Build().size();
    DealWriter writer(random, table, widths);
    deals.push_back(writer.Write(firstStep));
  }
  return deals;
}

}  // namespace tallovik
