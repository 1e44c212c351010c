#pragma once

#include <windows.h>

#include <chrono>

namespace tallovik {

// One Tallovik per desktop session: two boards would stand on top of each other and both read
// the same table. The first start holds a named mutex for as long as it runs (the system lets it
// go when the process ends, however it ends); a later start finds it held.
class OneInstance {
 public:
  OneInstance();
  ~OneInstance();
  OneInstance(const OneInstance&) = delete;
  OneInstance& operator=(const OneInstance&) = delete;

  // False when another Tallovik of this session runs already.
  bool IsFirst() const { return first_; }

 private:
  HANDLE mutex_ = nullptr;
  bool first_ = true;
};

// Brings the board of the Tallovik that runs already to the front, restored when it is
// minimised. It may still be starting, so its window is looked for up to `wait`; false when none
// showed.
bool BringRunningBoardToFront(std::chrono::milliseconds wait);

}  // namespace tallovik
