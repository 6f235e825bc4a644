#pragma once
// The balance command's rows: one per map, from the campaigns of every seed, and the footer.
// Pure functions of the runs and the content.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/balance/BalanceData.h"
#include "content/data/ContentData.h"

namespace grimward::balance {

// A map as the data describes it: its name, the levels it sends ("1-2, BossSnake@1") and
// the health of every enemy and boss it sends, added up.
struct MapInfo {
  int map = 0;
  std::string name, levels;
  long long totalHealth = 0;
};
std::vector<MapInfo> MapInfos(const ContentSet& content, int maps);

// Medians over the seeds of one map, in the order of the ledger's names (none: no seed).
using Amounts = std::vector<std::pair<std::string, std::optional<double>>>;

struct UpgradeMedians {
  double playerLevel = 0, heroLevel = 0, masterLevels = 0, headShot = 0, dps = 0, ehp = 0, fp = 0;
};

struct MapRow {
  MapInfo info;
  int seedsReaching = 0;                          // seeds that fought this map
  std::optional<double> winFirstTry, winOverall;  // percentages 0-100
  std::optional<double> attemptsMedian;           // fights per seed on this map
  int attemptsMax = 0;
  int stuck = 0;  // seeds whose campaign ended here without the win
  // Won fights: game seconds without the stations' shopping, p10 and p90 beside the median.
  std::optional<double> fightMedian, fightP10, fightP90;
  std::optional<double> shoppingSeconds;   // every fight: at home and at the stations
  std::optional<double> bossKillSeconds;   // won fights
  std::optional<double> damageTakenShare;  // won fights: damage taken / the hero's max health
  Amounts goldEarned, goldSpent, gemsEarned, gemsSpent;  // per seed, all fights of the map
  std::optional<UpgradeMedians> upgrades;                // at the start of the winning fights
  std::optional<double> dps, needDps;  // the dps the win started with; health / fight s
  std::string flag;                    // "", "HARD" or "EASY"
};

struct Footer {
  int seeds = 0;
  std::string policy;
  std::string contentSha1;
  int lastMap = 0;                               // the last map of the run (7 in a full one)
  double wonLastMap = 0;                         // percentage of the seeds that won it
  std::optional<double> medianTotalGameSeconds;  // tutorial, shopping and fights, per seed
};

// The q-quantile (0..1) by linear interpolation between the closest ranks; none when empty.
std::optional<double> Quantile(std::vector<double> values, double q);

// HARD: won under half the fights, or a median of 3 attempts or more. EASY: 95 % or more won
// at the first try while the dps the winning fights started with is over three times the
// dps the win took.
std::string Flag(const MapRow& row);

std::vector<MapRow> BuildRows(const std::vector<MapInfo>& maps, const std::vector<SeedRun>& runs);
Footer BuildFooter(const std::vector<SeedRun>& runs, int maps, std::string policy,
                   std::string contentSha1);

}  // namespace grimward::balance
