// One libFuzzer program per target; GRIMWARD_FUZZ_TARGET names it.

#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The name is looked up on the first input only and the pointer kept; an unknown name aborts
  // there, before any target code runs.
  static const fuzz::Target* target = [] {
    const fuzz::Target* t = fuzz::FindTarget(GRIMWARD_FUZZ_TARGET);
    if (!t) {
      std::fprintf(stderr, "no fuzz target named %s\n", GRIMWARD_FUZZ_TARGET);
      std::abort();
    }
    return t;
  }();
  return target->run(data, size);
}
