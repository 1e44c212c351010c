#pragma once

#include "platform/Clock.h"

namespace tallovik {

// Blocks the calling thread, as the tracking's fixed waits are meant to.
class Win32Clock : public Clock {
 public:
  void Sleep(int32_t milliseconds) override;
};

}  // namespace tallovik
