#pragma once

namespace tallovik {

// The two timer handlers as a message loop (real or simulated) drives them. Timer1 (150 ms) runs
// from start to end; Timer2 (100 ms) runs while IsTimer2Enabled() says so, which the handlers
// themselves switch.
class TickHandlers {
 public:
  virtual ~TickHandlers() = default;
  virtual void Timer1Timer() = 0;
  virtual void Timer2Timer() = 0;
  virtual bool IsTimer2Enabled() const = 0;
};

}  // namespace tallovik
