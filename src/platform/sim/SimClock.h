#pragma once

#include <cstdint>
#include <vector>

#include "platform/Clock.h"
#include "platform/ElapsedTime.h"

namespace tallovik {

// Virtual time: Sleep advances the clock instead of blocking, and every sleep is recorded.
class SimClock : public Clock, public ElapsedTime {
 public:
  void Sleep(int32_t milliseconds) override {
    sleeps_.push_back(milliseconds);
    if (milliseconds > 0)
      nowMs_ += milliseconds;
  }
  void Advance(int64_t milliseconds) { nowMs_ += milliseconds; }
  void SetNow(int64_t milliseconds) { nowMs_ = milliseconds; }
  int64_t NowMs() const override { return nowMs_; }
  const std::vector<int32_t>& Sleeps() const { return sleeps_; }
  void ClearSleeps() { sleeps_.clear(); }

 private:
  int64_t nowMs_ = 0;
  std::vector<int32_t> sleeps_;
};

}  // namespace tallovik
