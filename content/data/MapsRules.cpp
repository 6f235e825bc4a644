// The rules of maps.json.
#include "content/data/LoadContext.h"

#include <algorithm>
#include <set>

#include "game/enemies/EnemyRules.h"

namespace grimward {

using namespace json_read;

// Walks maps, turns and groups, checking the parsed records and copying them into the content set.
// Only a failed Open stops it: a map with reported problems is still added, so later problems are
// found in the same run.
void LoadMaps(LoadContext& ctx) {
  FileReader r(ctx.report, "maps.json");
  MapsFile f;
  if (!ctx.Open("maps.json", r, f)) return;
  ctx.set.maps.afterLastMap = f.afterLastMap;
  if (f.maps.empty()) r.Error("/maps", "needs >= 1 map");
  std::set<std::string> ids;
  bool enemiesLoaded = ctx.Loaded("enemies.json");
  // Named, like `mp`, `turns` and `groups` below, because each child path keeps a pointer to its
  // parent.
  const Path mapsRoot("/maps");
  for (std::size_t m = 0; m < f.maps.size(); ++m) {
    MapRecord& map = f.maps[m];
    const Path mp = mapsRoot.Index(m);
    const Path turns = mp + "/turns";
    if (!ids.insert(map.id).second) r.Error(mp + "/id", "map id \"" + map.id + "\" used twice");
    if (map.turns.empty()) r.Error(mp + "/turns", "needs >= 1 turn");
    MapData out{map.id, map.name, {}};
    for (std::size_t t = 0; t < map.turns.size(); ++t) {
      TurnRecord& turn = map.turns[t];
      TurnData& d = turn.data;
      const Path tp = turns.Index(t);
      const Path groups = tp + "/groups";
      // The negated comparison also rejects NaN, which `<= 0` would let through.
      if (!(d.timeTurn > 0)) r.Error(tp + "/timeTurn", "must be > 0");
      if (d.groups.empty()) r.Error(tp + "/groups", "needs >= 1 group (turn never clears)");
      // Wider than the int counts, so that adding several large groups does not overflow.
      long long sum = 0;
      for (std::size_t g = 0; g < d.groups.size(); ++g) {
        const EnemyGroupData& grp = d.groups[g];
        const Path gp = groups.Index(g);
        if (grp.count < 1) r.Error(gp + "/count", "must be >= 1");
        if (grp.level < 0 || grp.level > 200) r.Error(gp + "/level", "must be in 0..200");
        sum += grp.count;
        // With timeTurn 30 and count 40 the period is 30 / 40 = 0.75 s and is warned about; count
        // 30 gives exactly 1 s and passes. Testing count first keeps a zero out of the division.
        if (grp.count >= 1 && d.timeTurn > 0 && d.timeTurn / static_cast<float>(grp.count) < 1.0f)
          r.Warn(gp, "spawn period " + Num(d.timeTurn / static_cast<float>(grp.count)) +
                         " s is under 1 s: spawns overshoot the count");
        // The group's type is used directly as an index into the enemies, so this lookup needs
        // enemies.json loaded.
        if (enemiesLoaded) {
          const EnemyData& e = ctx.set.enemies[static_cast<std::size_t>(grp.type)];
          // The game's own rules: the health of that life and the gold its kill pays.
          const int hp = enemies::ScaledHealth(e.healthDefault, grp.level);
          if (e.healthDefault > 0 && enemies::KillGold(hp, false) == 0)
            r.Warn(gp, std::string(EnumName(grp.type)) + " has " + std::to_string(hp) +
                           " health at level " + std::to_string(grp.level) + ": it pays nothing");
        }
      }
      if (d.boss) {
        if (d.boss->level < 0 || d.boss->level > 200)
          r.Error(tp + "/boss/level", "must be in 0..200");
        // Null when bosses.json is not loaded, which skips the isDefense check instead of failing
        // it.
        const BossData* boss = ctx.Loaded("bosses.json") ? ctx.set.Boss(d.boss->type) : nullptr;
        if (boss && boss->isDefense)
          r.Error(tp + "/boss/type", std::string(EnumName(d.boss->type)) +
                                         " defends (isDefense): hits heal it, so it never " +
                                         "dies and the turn never clears");
      }
      // A written totalEnemy wins; otherwise the counts are summed, so groups of 5 and 7 give 12.
      // The cap of 1 << 30 keeps a huge sum within int.
      d.totalEnemy = turn.totalEnemy.value_or(static_cast<int>(std::min<long long>(sum, 1 << 30)));
      // The written total stays in use: 10 against a sum of 12 only draws the warning.
      if (turn.totalEnemy && *turn.totalEnemy != sum)
        r.Warn(tp + "/totalEnemy", "differs from the sum of counts (" + std::to_string(sum) +
                                       "): the enemy counter never reaches 0");
      // Copied rather than moved, since the last-turn check below still reads the boss from
      // `map.turns`.
      out.turns.push_back(d);
    }
    // The empty test must come first, because back() on an empty vector is undefined.
    if (!map.turns.empty() && !map.turns.back().data.boss)
      r.Warn(Idx(mp + "/turns", map.turns.size() - 1),
             "the last turn has no boss (the boss banner shows anyway)");
    ctx.set.maps.maps.push_back(std::move(out));
  }
}

}  // namespace grimward
