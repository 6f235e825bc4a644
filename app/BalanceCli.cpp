/*
 * Registers the balance subcommand and runs it from its parse callback. The parser fills a shared
 * options object, the callback hands that to RunBalance, and the exit code comes back through the
 * returned BalanceCommand.
 */
#include "app/BalanceCli.h"

#include "app/balance/BalanceCommand.h"

namespace grimward {

std::shared_ptr<BalanceCommand> AddBalanceCommand(CLI::App& app) {
  auto state = std::make_shared<BalanceCommand>();
  // The parser keeps references to these fields, so they must outlive this function; the
  // callback's copy of the pointer sees to that.
  auto options = std::make_shared<balance::BalanceOptions>();
  auto* cmd = app.add_subcommand(
      "balance",
      "Play one campaign per seed, each on a fresh save of its own in a temporary folder, and "
      "print the difficulty curve per map (docs/balance.md)");
  cmd->add_option("--seeds", options->seeds, "Seeds A-B, one campaign each (default 1-20)");
  cmd->add_option("--maps", options->maps,
                  "Maps 0 to N-1 in order (default 8); a lost map is played again after the "
                  "shopping, a seed is stuck after 5 losses on one map")
      ->check(CLI::PositiveNumber);
  cmd->add_option("--policy", options->policy, "The bot's shopping policy (default basic)");
  cmd->add_option("--content", options->content,
                  "The content folder to play (default: the shipped assets)");
  cmd->add_option("--jobs", options->jobs,
                  "Campaigns played at once, each in a process of its own (default: the "
                  "machine's cores)")
      ->check(CLI::PositiveNumber);
  // Any other word is a parse error, so the callback does not run.
  cmd->add_option("--report", options->report,
                  "text (a table, one row per map, and a footer) or json (one object per map, "
                  "then the footer's)")
      ->check(CLI::IsMember({"text", "json"}));
  cmd->add_option("--plot", options->plot,
                  "Also write the curve as an SVG of four panels to this file");
  // Runs once the subcommand's options are parsed. The caller reads result only after parsing,
  // when parsed() is true.
  cmd->callback([state, options] {
    state->ran = true;
    state->result = balance::RunBalance(*options);
  });
  return state;
}

}  // namespace grimward
