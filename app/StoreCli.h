#pragma once
#include <CLI/CLI.hpp>

namespace grimward {

struct StoreCommand {
  bool parsed() const { return ran; }
  bool ran = false;
  int result = 0;
};

// Adds `store dump` and `store set KEY VALUE`; the returned record says whether one ran.
std::shared_ptr<StoreCommand> AddStoreCommands(CLI::App& app);

}  // namespace grimward
