#pragma once

#include <chrono>
#include <cstdint>

#include "platform/ElapsedTime.h"

namespace tallovik {

// Milliseconds of the steady clock, which no change of the wall clock moves.
class SteadyTime : public ElapsedTime {
 public:
  int64_t NowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace tallovik
