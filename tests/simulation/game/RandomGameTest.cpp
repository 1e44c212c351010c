#include "simulation/game/RandomGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "simulation/game/TableGeometry.h"

namespace tallovik {
namespace {

using CardSet = std::set<std::pair<int32_t, int32_t>>;

std::pair<int32_t, int32_t> Key(const Card& c) {
  return {c.Kind, static_cast<int32_t>(c.CardSuit)};
}

bool Contains(const std::vector<Card>& cards, const Card& card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

TEST(RandomGame, TheSameSeedGivesTheSameGame) {
  const Timeline a = JoinDeals(RandomDeals(7, 2));
  const Timeline b = JoinDeals(RandomDeals(7, 2));
  const Timeline c = JoinDeals(RandomDeals(8, 2));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].AtMs, b[i].AtMs);
    EXPECT_TRUE(a[i].Table == b[i].Table) << i;
  }
  EXPECT_FALSE(a.size() == c.size() &&
               std::equal(a.begin(), a.end(), c.begin(), [](const auto& x, const auto& y) {
                 return x.AtMs == y.AtMs && x.Table == y.Table;
               }));
}

// Over many seeds: every card dealt once and played at most once, by its holder; a game ends
// with one seat out of cards; plays lie long enough to be read and come after a spell of empty
// table on their side; the two plays always fit the table beside each other; and the usual
// combinations, bombs and the joker pair among them, all turn up.
TEST(RandomGame, DealsArePlausibleGames) {
  std::vector<TableGeometry> widths;
  for (int32_t w : {701, 750, 800, 850, 899})
    widths.push_back(MakeTableGeometry(w, 700));
  int32_t bombs = 0;
  int32_t jokerPairs = 0;
  int32_t longPlays = 0;
  int32_t ownLandlord = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    int64_t lastMs = -1;
    for (const DealScript& deal : RandomDeals(seed, 2)) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      ASSERT_EQ(deal.OwnHand.size(), 17u);
      ASSERT_EQ(deal.Bottom.size(), 3u);
      std::vector<Card> own = deal.OwnHand;
      if (deal.Landlord == Side::Own) {
        own.insert(own.end(), deal.Bottom.begin(), deal.Bottom.end());
        ++ownLandlord;
      }
      CardSet dealt;
      for (const Card& c : own)
        EXPECT_TRUE(dealt.insert(Key(c)).second) << CardName(c);

      CardSet laid;
      int32_t laidBy[3] = {0, 0, 0};
      const std::vector<Card>* previous[3] = {nullptr, nullptr, nullptr};
      int64_t changedAt[3] = {0, 0, 0};
      for (const TimedTable& step : deal.Steps) {
        EXPECT_GT(step.AtMs, lastMs);
        lastMs = step.AtMs;
        const TableState& t = step.Table;
        for (const Card& c : t.Hand)
          EXPECT_TRUE(Contains(own, c)) << CardName(c);
        for (const TableGeometry& g : widths) {
          EXPECT_TRUE(
              PlaysFit(g, static_cast<int32_t>(t.LeftPlay.size()), IsBombOrJokerPair(t.LeftPlay),
                       static_cast<int32_t>(t.RightPlay.size()), IsBombOrJokerPair(t.RightPlay)))
              << "at " << step.AtMs << " width " << g.WindowWidth;
        }
        const std::vector<Card>* plays[3] = {&t.OwnPlay, &t.RightPlay, &t.LeftPlay};
        for (int32_t seat = 0; seat < 3; ++seat) {
          const std::vector<Card>& play = *plays[seat];
          const std::vector<Card>* before = previous[seat];
          previous[seat] = &play;
          if (before != nullptr && *before == play)
            continue;
          // The side changed: a play taken back must have lain long enough, a new one must
          // follow an empty spell on its side.
          if (before != nullptr && !before->empty() && seat != 0) {
            EXPECT_GE(step.AtMs - changedAt[seat], 400) << "play " << CardNames(*before);
          }
          if (!play.empty() && seat != 0) {
            EXPECT_TRUE(before == nullptr || before->empty());
            EXPECT_GE(step.AtMs - changedAt[seat], 400) << "gap before " << CardNames(play);
          }
          changedAt[seat] = step.AtMs;
          for (const Card& c : play) {
            EXPECT_TRUE(laid.insert(Key(c)).second) << "laid twice: " << CardName(c);
            EXPECT_EQ(Contains(own, c), seat == 0) << CardName(c);
          }
          laidBy[seat] += static_cast<int32_t>(play.size());
          if (seat != 0) {
            bombs += play.size() == 4 && IsBombOrJokerPair(play);
            jokerPairs += play.size() == 2 && IsBombOrJokerPair(play);
            longPlays += play.size() >= 10;
          }
        }
      }
      // One seat went out.
      auto holds = [&](Side seat) { return deal.Landlord == seat ? 20 : 17; };
      EXPECT_TRUE(laidBy[0] == holds(Side::Own) || laidBy[1] == holds(Side::Right) ||
                  laidBy[2] == holds(Side::Left))
          << laidBy[0] << " " << laidBy[1] << " " << laidBy[2];
      // The deal ends with an empty table.
      EXPECT_TRUE(deal.Steps.back().Table == TableState{});
    }
  }
  EXPECT_GT(bombs, 0);
  EXPECT_GT(jokerPairs, 0);
  EXPECT_GT(longPlays, 0);
  EXPECT_GT(ownLandlord, 0);
}

}  // namespace
}  // namespace tallovik
