#pragma once
// Every fuzz target, by name. Each takes one input and feeds it to the entry point the game (or
// the dev server) calls on outside input; a broken rule stops the process with a message, so
// the fuzzer and the corpus test both see it as a crash.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using TargetFn = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string_view name;
  TargetFn run;
};

// In a fixed order; the names are the folder names under fuzz/corpus and tests/corpus.
std::span<const Target> AllTargets();
const Target* FindTarget(std::string_view name);

}  // namespace fuzz
