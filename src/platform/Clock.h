#pragma once

#include <cstdint>

namespace tallovik {

// The tracking's fixed waits. On the real desktop they block the user-interface thread; the
// simulated clock advances virtual time instead.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Sleep(int32_t milliseconds) = 0;
};

}  // namespace tallovik
