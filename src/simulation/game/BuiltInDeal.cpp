#include "simulation/game/BuiltInDeal.h"

#include "simulation/game/TimelineBuilder.h"

namespace tallovik {

DealScript BuiltInDeal(int64_t startMs) {
  DealScript deal;
  deal.OwnHand = Cards("AS AH AC 3S 3H 4S 5S 5H 5C 5D 6S 6H 7S 7H 7D 8S KH");
  deal.Bottom = Cards("KS QH 2H");
  deal.Landlord = Side::Own;
  // The opponents hold: left 9S 9H 9C 9D 3C 3D 4C 4D 4H 10S 10H 10C JS JH JC KC 2C;
  // right SJ BJ 10D JD QD KD AD QC QS 2S 2D 8C 8D 8H 6C 6D 7C.

  TimelineBuilder b(startMs);
  b.Wait(600);
  for (int32_t shown : {4, 9, 13, 17}) {
    b.ShowHand(std::vector<Card>(deal.OwnHand.begin(), deal.OwnHand.begin() + shown));
    b.Wait(300);
  }
  b.Wait(2000).ShowBottomCards(deal.Bottom).RaiseBottom(deal.Bottom);
  b.Wait(2000).LowerBottom();
  // Each turn: the seat's earlier play is taken back, then after a moment it plays or passes.
  auto turn = [&b](Side seat, const char* cards) {
    b.Wait(400).TakeBack(seat).Wait(800);
    if (cards != nullptr)
      b.PlayBy(seat, Cards(cards));
  };
  turn(Side::Own, "3S 4S 5S 6S 7S");
  turn(Side::Right, "10D JD QD KD AD");
  turn(Side::Left, "9S 9H 9C 9D");
  turn(Side::Own, nullptr);
  turn(Side::Right, "SJ BJ");
  turn(Side::Left, nullptr);
  turn(Side::Own, nullptr);
  turn(Side::Right, "8C 8D 8H QC QS");
  turn(Side::Left, "10S 10H 10C 3C 3D");
  turn(Side::Own, nullptr);
  turn(Side::Right, nullptr);
  turn(Side::Left, "JS JH JC KC");
  turn(Side::Own, "AS AH AC 8S");
  turn(Side::Right, nullptr);
  turn(Side::Left, nullptr);
  turn(Side::Own, "5H 5C 5D 3H");
  turn(Side::Right, nullptr);
  turn(Side::Left, nullptr);
  turn(Side::Own, "7H 7D");
  turn(Side::Right, "2S 2D");
  turn(Side::Left, nullptr);
  turn(Side::Own, nullptr);
  turn(Side::Right, "6C 6D");
  turn(Side::Left, nullptr);
  turn(Side::Own, "KH KS");
  turn(Side::Right, nullptr);
  turn(Side::Left, nullptr);
  turn(Side::Own, "6H");
  turn(Side::Right, "7C");
  b.Wait(2500).ClearTable().Wait(1000);
  deal.Steps = b.Build();
  return deal;
}

}  // namespace tallovik
