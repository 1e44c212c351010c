#pragma once

#include <string>

namespace tallovik {

// The desktop shell: opens a web address with the default handler. Failures are silent.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void OpenAddress(const std::wstring& address) = 0;
};

}  // namespace tallovik
