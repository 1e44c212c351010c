// One libFuzzer target: the harness body named by TALLOVIK_FUZZ_BODY. A broken property stops the
// run like a crash, so libFuzzer keeps the input as a finding.
#include <cstdio>
#include <cstdlib>

#include "Harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tallovik::fuzz::Findings findings = tallovik::fuzz::TALLOVIK_FUZZ_BODY(data, size);
  if (findings.Clean())
    return 0;
  for (const std::string& property : findings.Broken())
    std::fprintf(stderr, "broken property: %s\n", property.c_str());
  std::abort();
}
