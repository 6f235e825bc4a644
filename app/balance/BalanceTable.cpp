/*
 * Reduces the fights of many seeded campaigns to one row of medians and percentages per map, plus
 * a footer for the whole run. MapInfos reads names, levels and total health from the content;
 * BuildRows hands each result to Row, which gathers the seeds that fought that map and fills in
 * the statistics. Flag runs last in Row because it reads fields set before it. BuildFooter needs
 * the runs alone. In a row, a share or median without samples is an empty optional, so it can't
 * pass for a measured zero.
 */
#include "app/balance/BalanceTable.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/EnemyRules.h"

namespace grimward::balance {

namespace {

// Holds pointers into the SeedRun vectors, so the runs must stay alive and unchanged while a row
// is built.
struct SeedOnMap {
  std::vector<const FightRecord*> fights;
  bool stuck = false;
};

// Each seed's fights on one map, for the seeds that fought it.
std::vector<SeedOnMap> FightsOn(int map, const std::vector<SeedRun>& runs) {
  std::vector<SeedOnMap> out;
  for (const SeedRun& run : runs) {
    SeedOnMap s;
    for (const FightRecord& f : run.fights)
      if (f.map == map) s.fights.push_back(&f);
    // Seeds without a fight here are dropped, so fights is never empty in what is returned; the
    // back() calls below and fights[0] in Row rely on it.
    if (s.fights.empty()) continue;
    // The addresses are compared to see whether the campaign's very last fight was on this map. A
    // seed that lost here and later fought elsewhere isn't stuck.
    s.stuck = &run.fights.back() == s.fights.back() && !s.fights.back()->won;
    out.push_back(std::move(s));
  }
  return out;
}

std::optional<double> Share(int part, int whole) {
  if (whole <= 0) return std::nullopt;
  return 100.0 * part / whole;
}

// Per name of the account, the median over the seeds of what their fights on the map added up to.
Amounts Medians(const std::vector<SeedOnMap>& seeds, const shop::CoinAccount& names,
                const shop::CoinAccount& (*account)(const FightRecord&), bool earned) {
  // Amounts are summed per seed before the median is taken: a seed earning 10 and 20 in two fights
  // counts as 30, and beside a seed with 50 the median is 40. Entries are matched by position, not
  // by name, so a fight's account must keep the order of names.
  Amounts out;
  const auto& list = earned ? names.earned : names.spent;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::vector<double> per;
    for (const SeedOnMap& s : seeds) {
      double sum = 0;
      for (const FightRecord* f : s.fights) {
        const auto& of = earned ? account(*f).earned : account(*f).spent;
        // An account shorter than the list of names adds zero for the missing entries instead of
        // being read past its end.
        if (i < of.size()) sum += static_cast<double>(of[i].second);
      }
      per.push_back(sum);
    }
    out.emplace_back(list[i].first, Quantile(per, 0.5));
  }
  return out;
}

const shop::CoinAccount& GoldOf(const FightRecord& f) { return f.ledger.gold; }
const shop::CoinAccount& GemsOf(const FightRecord& f) { return f.ledger.gems; }

std::optional<double> MedianOf(const std::vector<const FightRecord*>& fights,
                               double (*value)(const FightRecord&)) {
  std::vector<double> v;
  for (const FightRecord* f : fights) v.push_back(value(*f));
  return Quantile(v, 0.5);
}

// gameSeconds includes the time at the stations, so it is taken off; the floor keeps the result
// from going negative.
double FightSeconds(const FightRecord& f) {
  return std::max(0.0, f.gameSeconds - f.ledger.stationSeconds);
}

std::optional<UpgradeMedians> Upgrades(const std::vector<const FightRecord*>& won) {
  if (won.empty()) return std::nullopt;
  // Dereferencing is valid because won isn't empty here, so Quantile has a value to return.
  auto m = [&](double (*value)(const FightRecord&)) { return *MedianOf(won, value); };
  UpgradeMedians u;
  u.playerLevel = m([](const FightRecord& f) { return double(f.playerLevel); });
  u.heroLevel = m([](const FightRecord& f) { return double(f.heroLevel); });
  u.masterLevels = m([](const FightRecord& f) { return double(f.masterLevels); });
  u.headShot = m([](const FightRecord& f) { return double(f.headShot); });
  u.dps = m([](const FightRecord& f) { return f.dps; });
  u.ehp = m([](const FightRecord& f) { return f.ehp; });
  u.fp = m([](const FightRecord& f) { return f.fp; });
  return u;
}

MapRow Row(const MapInfo& info, const std::vector<SeedRun>& runs) {
  MapRow row;
  row.info = info;
  const std::vector<SeedOnMap> seeds = FightsOn(info.map, runs);
  row.seedsReaching = static_cast<int>(seeds.size());
  int firstWins = 0, wins = 0, fights = 0;
  std::vector<double> attempts;
  std::vector<const FightRecord*> all, won;
  for (const SeedOnMap& s : seeds) {
    // Fights keep the order they have in the run, so the first one is the seed's first try.
    firstWins += s.fights[0]->won ? 1 : 0;
    attempts.push_back(static_cast<double>(s.fights.size()));
    row.attemptsMax = std::max(row.attemptsMax, static_cast<int>(s.fights.size()));
    row.stuck += s.stuck ? 1 : 0;
    for (const FightRecord* f : s.fights) {
      ++fights;
      all.push_back(f);
      if (f->won) won.push_back(f), ++wins;
    }
  }
  row.winFirstTry = Share(firstWins, row.seedsReaching);
  row.winOverall = Share(wins, fights);
  row.attemptsMedian = Quantile(attempts, 0.5);
  std::vector<double> seconds;
  for (const FightRecord* f : won) seconds.push_back(FightSeconds(*f));
  row.fightMedian = Quantile(seconds, 0.5);
  row.fightP10 = Quantile(seconds, 0.1);
  row.fightP90 = Quantile(seconds, 0.9);
  row.shoppingSeconds = MedianOf(
      all, [](const FightRecord& f) { return f.ledger.homeSeconds + f.ledger.stationSeconds; });
  std::vector<double> boss, share;
  for (const FightRecord* f : won) {
    if (f->bossKillSeconds) boss.push_back(*f->bossKillSeconds);
    // Fights without a positive max health are left out, which avoids a division by zero.
    if (f->ledger.maxHealth > 0)
      share.push_back(static_cast<double>(f->damageTaken) / f->ledger.maxHealth);
  }
  row.bossKillSeconds = Quantile(boss, 0.5);
  row.damageTakenShare = Quantile(share, 0.5);
  row.goldEarned = Medians(seeds, shop::GoldAccount(), GoldOf, true);
  row.goldSpent = Medians(seeds, shop::GoldAccount(), GoldOf, false);
  row.gemsEarned = Medians(seeds, shop::GemAccount(), GemsOf, true);
  row.gemsSpent = Medians(seeds, shop::GemAccount(), GemsOf, false);
  row.upgrades = Upgrades(won);
  if (row.upgrades) row.dps = row.upgrades->dps;
  // Total health over the median winning time: 6000 health in 60 seconds needs 100 dps.
  if (row.fightMedian && *row.fightMedian > 0)
    row.needDps = static_cast<double>(info.totalHealth) / *row.fightMedian;
  row.flag = Flag(row);
  return row;
}

}  // namespace

std::vector<MapInfo> MapInfos(const ContentSet& content, int maps) {
  std::vector<MapInfo> out;
  for (int m = 0; m < maps && m < static_cast<int>(content.maps.maps.size()); ++m) {
    const MapData& data = content.maps.maps[static_cast<std::size_t>(m)];
    MapInfo info;
    info.map = m;
    info.name = data.name;
    // These start values lie outside the expected levels; high still at -1 after the loop means
    // that no group was seen, and the level range is then left out.
    int low = 1 << 30, high = -1;
    std::string bosses;
    for (const TurnData& turn : data.turns) {
      for (const EnemyGroupData& g : turn.groups) {
        low = std::min(low, g.level);
        high = std::max(high, g.level);
        auto type = static_cast<std::size_t>(g.type);
        // A negative type becomes a huge unsigned number and fails this test too. The group's
        // level still counts in the range, but its health isn't added.
        if (type < content.enemies.size())
          info.totalHealth += static_cast<long long>(g.count) *
                              enemies::ScaledHealth(content.enemies[type].healthDefault, g.level);
      }
      if (!turn.boss) continue;
      bosses += (bosses.empty() ? "" : "+") + std::string(EnumName(turn.boss->type)) + "@" +
                std::to_string(turn.boss->level);
      if (const BossData* b = content.Boss(turn.boss->type))
        info.totalHealth += enemies::ScaledHealth(b->healthDefault, turn.boss->level);
    }
    if (high >= 0)
      info.levels =
          low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
    // The separator is added only after a level range, so a map with nothing but bosses starts
    // with the boss name.
    if (!bosses.empty()) info.levels += (info.levels.empty() ? "" : ", ") + bosses;
    out.push_back(std::move(info));
  }
  return out;
}

std::optional<double> Quantile(std::vector<double> values, double q) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  // The position falls between two ranks: for 10, 20, 40 and q 0.9 it is 1.8, giving 20 + 20 * 0.8
  // = 36. With q 1 the upper rank is held at the last value.
  double at = q * static_cast<double>(values.size() - 1);
  auto lo = static_cast<std::size_t>(std::floor(at));
  std::size_t hi = std::min(lo + 1, values.size() - 1);
  return values[lo] + (values[hi] - values[lo]) * (at - static_cast<double>(lo));
}

std::string Flag(const MapRow& row) {
  if (row.seedsReaching == 0) return "";
  // HARD is tested before EASY, and a missing figure can't trigger either. Seeds needing 2 and 4
  // attempts have a median of 3, which is enough for HARD.
  if ((row.winOverall && *row.winOverall < 50) || (row.attemptsMedian && *row.attemptsMedian >= 3))
    return "HARD";
  if (row.winFirstTry && *row.winFirstTry >= 95 && row.dps && row.needDps &&
      *row.dps > 3 * *row.needDps)
    return "EASY";
  return "";
}

std::vector<MapRow> BuildRows(const std::vector<MapInfo>& maps, const std::vector<SeedRun>& runs) {
  std::vector<MapRow> rows;
  for (const MapInfo& info : maps) rows.push_back(Row(info, runs));
  return rows;
}

Footer BuildFooter(const std::vector<SeedRun>& runs, int maps, std::string policy,
                   std::string contentSha1) {
  Footer f;
  f.seeds = static_cast<int>(runs.size());
  f.policy = std::move(policy);
  f.contentSha1 = std::move(contentSha1);
  f.lastMap = maps - 1;
  int won = 0;
  std::vector<double> totals;
  for (const SeedRun& run : runs) {
    double total = run.tutorialSeconds;
    bool wonLast = false;
    for (const FightRecord& fight : run.fights) {
      // Station time isn't added separately, since gameSeconds already contains it; time at home
      // lies outside the fight.
      total += fight.ledger.homeSeconds + fight.gameSeconds;
      wonLast = wonLast || (fight.map == f.lastMap && fight.won);
    }
    won += wonLast ? 1 : 0;
    totals.push_back(total);
  }
  // Unlike the shares in a row, this one becomes 0 when there are no seeds.
  f.wonLastMap = Share(won, f.seeds).value_or(0);
  f.medianTotalGameSeconds = Quantile(totals, 0.5);
  return f;
}

}  // namespace grimward::balance
