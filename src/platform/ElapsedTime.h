#pragma once

#include <cstdint>

namespace tallovik {

// A monotonic count of milliseconds from some fixed start: what a recording stamps its lines
// with. The simulated clock gives virtual time, the real desktop a steady clock.
class ElapsedTime {
 public:
  virtual ~ElapsedTime() = default;
  virtual int64_t NowMs() const = 0;
};

}  // namespace tallovik
