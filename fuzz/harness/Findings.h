#pragma once

#include <string>
#include <vector>

namespace tallovik::fuzz {

// The documented properties a harness found broken in one run. A fuzz target stops on the first
// run with any; the regression test reports them as failures.
class Findings {
 public:
  // `property` names what should hold; it is copied only when it does not.
  void Check(bool holds, const char* property) {
    if (!holds)
      broken_.push_back(property);
  }
  bool Clean() const { return broken_.empty(); }
  const std::vector<std::string>& Broken() const { return broken_; }

 private:
  std::vector<std::string> broken_;
};

}  // namespace tallovik::fuzz
