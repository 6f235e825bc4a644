#pragma once
// What the balance command reads back from each seed's campaign: the autoplay's report lines
// and its ledger lines (app/shop/CoinLedger.h), one pair per fight, in order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shop/CoinLedger.h"

namespace grimward::balance {

struct FightRecord {
  int map = 0;
  bool won = false;
  double gameSeconds = 0;  // from Play to the fight's end, the stations included
  long long damageTaken = 0;
  std::optional<double> bossKillSeconds;
  // The upgrade state the fight started with: levels, the master's levels added up, the head
  // shot line's level, and the bot's figures.
  int playerLevel = 0, heroLevel = 0, masterLevels = 0, headShot = 0;
  double dps = 0, ehp = 0, fp = 0;
  shop::FightLedger ledger;
};

struct SeedRun {
  std::uint32_t seed = 0;
  double tutorialSeconds = 0;
  std::vector<FightRecord> fights;
};

// Reads one campaign's report (the autoplay's stdout with --report json: the tutorial's line,
// "upgrades ..." lines, one JSON line per fight) and its ledger file. False, with the reason,
// on a line that does not parse or a report and ledger that do not pair up.
bool ReadSeedRun(std::string_view report, std::string_view ledger, SeedRun& out, std::string& why);

}  // namespace grimward::balance
