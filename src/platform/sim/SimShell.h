#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"

namespace tallovik {

// Records the addresses it was asked to open.
class SimShell : public Shell {
 public:
  void OpenAddress(const std::wstring& address) override { opened_.push_back(address); }
  const std::vector<std::wstring>& Opened() const { return opened_; }

 private:
  std::vector<std::wstring> opened_;
};

}  // namespace tallovik
