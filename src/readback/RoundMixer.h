#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace tallovik {

// The values whose changes decide the proportions of a mix: `Count` runs of `Length` values,
// the first starting at `First` and each `Stride` after the one before.
struct MeasuredRuns {
  size_t First = 0;
  size_t Stride = 0;
  size_t Length = 0;
  size_t Count = 0;
};

// Speeds up a run of rounds that each solve a picture again from the one before, where some
// values settle slowly: each round's solution is mixed with those of the two rounds before it
// (Anderson mixing), in the proportions that leave the smallest change from one round to the
// next, and the next round starts from the mix. On a run that settles geometrically this finds
// its end in fewer rounds; where it settles at once, the mix is the round's own solution.
//
// Only the open values are mixed (the others the rounds pin, such as a pixel snapped to white),
// and only the open values of the measured runs decide the proportions: values that never settle
// (own pixels far beyond what the capture shows) would only blur them.
class RoundMixer {
 public:
  // A new run of rounds: the ones before are forgotten.
  void Restart();
  // `tried` is the picture a round started from, `solved` what it solved from it, `open` 1 for
  // each value the rounds leave free and 0 for each they pin. Replaces the open values of
  // `solved` with the mix the next round starts from.
  void Mix(const std::vector<float>& tried, std::vector<float>& solved,
           const std::vector<float>& open, const MeasuredRuns& measured);

 private:
  static constexpr size_t kKept = 3;  // the round and the two before it
  // The round `back` rounds before the newest (0: the newest).
  size_t Slot(size_t back) const { return (newest_ + kKept - back) % kKept; }

  std::array<std::vector<float>, kKept> solved_;  // what each round solved
  std::array<std::vector<float>, kKept> change_;  // what each round changed: solved - tried
  size_t rounds_ = 0;                             // rounds kept, up to kKept
  size_t newest_ = 0;
};

}  // namespace tallovik
