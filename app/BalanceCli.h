#pragma once
#include <CLI/CLI.hpp>

#include <memory>

namespace grimward {

struct BalanceCommand {
  bool parsed() const { return ran; }
  bool ran = false;
  int result = 0;
};

// Adds `balance` (app/balance/BalanceCommand.h); it runs while the command line is parsed.
std::shared_ptr<BalanceCommand> AddBalanceCommand(CLI::App& app);

}  // namespace grimward
