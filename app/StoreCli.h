#pragma once
#include <CLI/CLI.hpp>

#include <memory>

namespace grimward {

struct StoreCommand {
  bool parsed() const { return ran; }
  bool ran = false;
  int result = 0;
};

// Adds the save tool: `store dump [--save PATH]` prints every saved key as one JSON
// object (keys sorted, integers as numbers, texts as strings); `store set KEY VALUE
// [--save PATH]` stores VALUE (as an integer when all of it is a 32-bit integer, else as a
// text) and saves. A --save given before `store` (read through programSave once parsing is
// done) counts when the command has none of its own. The returned record says whether one
// ran and its exit code.
std::shared_ptr<StoreCommand> AddStoreCommands(CLI::App& app,
                                               const std::string* programSave = nullptr);

}  // namespace grimward
