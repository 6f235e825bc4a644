/*
 * Reads the master's upgrade lines, checks them, and works out how low a hero's crit damage can
 * fall once equipment and upgrades are counted. LoadMaster drives the work: Open parses the file
 * through the Fields overloads, the loop tests each line, and LowestCritDamage then combines the
 * new lines with heroes and items already in the set. Those two files must be loaded earlier, or
 * the combined check is skipped. Reported problems do not keep the lines out of the set.
 */
#include "content/data/MasterRules.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "content/data/LoadContext.h"
#include "game/progression/NPCControl.h"
#include "game/progression/UpgradeNPCRules.h"

namespace grimward {

namespace json_read {

// Each read stands to the left of `&& ok`, so it runs even after a failure. The other way round,
// skipped keys would never be marked as seen and Obj would report them as unknown.
bool Fields(Obj& o, MasterLineData& l) {
  bool ok = o.Req("id", l.id);
  ok = o.Req("stat", l.stat) && ok;
  ok = o.Opt("levelDefault", l.levelDefault) && ok;
  ok = o.Req("maxLevel", l.maxLevel) && ok;
  ok = o.Req("step", l.step) && ok;
  ok = o.Req("currency", l.currency) && ok;
  ok = o.Req("basePrice", l.basePrice) && ok;
  ok = o.Req("name", l.name) && ok;
  ok = o.Req("info", l.info) && ok;
  return o.Req("icon", l.icon) && ok;
}

bool Fields(Obj& o, MasterFile& f) {
  bool ok = o.Req("schema", f.schema);
  return o.Req("lines", f.master.lines) && ok;
}

}  // namespace json_read

using namespace json_read;

namespace {

// The master's critical damage at its lowest over the line's range, as the station gives it
// (the last CritDamage line wins), 0 without a line.
long long LowestMasterCrit(const MasterData& master) {
  long long lowest = 0;
  // Assigns instead of taking a minimum across lines, which is what lets the last CritDamage line
  // win. Only the two ends of its level range are compared.
  for (const MasterLineData& l : master.lines)
    if (l.stat == typeNPCUpgrade::CritDamage)
      lowest = std::min(NPCControl::GetCritDamageNPC(l.levelDefault, l.step),
                        NPCControl::GetCritDamageNPC(l.maxLevel, l.step));
  return lowest;
}

}  // namespace

// Adds three minimums found separately. A hero low of 50, no master line and worst pieces of -20
// and -40 in two slots give 50 + 0 - 60 = -10.
long long LowestCritDamage(const HeroesData& heroes, const ItemsData& items,
                           const MasterData& master) {
  long long hero = std::numeric_limits<long long>::max();
  for (const HeroData& h : heroes.heroes) {
    long long base = h.base.CritDamage;
    // Base times level is lowest at one end of the range: base 150 with maxLevel 10 gives 150,
    // base -5 gives -50. A maxLevel below 1 counts as 1.
    hero = std::min({hero, base, base * std::max(1, h.maxLevel)});
  }
  // Without heroes the starting maximum would remain and could overflow the sum below.
  if (heroes.heroes.empty()) hero = 0;
  // The worst piece of each slot, at level 1 (pieces scale x level, so a negative one gets worse).
  long long gear = 0;
  for (int slot = 0; slot < EnumCount<typeItem>(); ++slot) {
    // Starting at 0 stands for an empty slot, so a positive piece never raises the result.
    long long worst = 0;
    for (const ItemData& it : items.items)
      if (static_cast<int>(it.slot) == slot)
        worst = std::min<long long>(worst, it.stats.CritDamage);
    gear += worst;
  }
  return hero + LowestMasterCrit(master) + gear;
}

void LoadMaster(LoadContext& ctx) {
  FileReader r(ctx.report, "master_upgrades.json");
  MasterFile f;
  if (!ctx.Open("master_upgrades.json", r, f)) return;
  const auto& lines = f.master.lines;
  const Path root("/lines");
  std::set<typeNPCUpgrade> stats;
  bool crit = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const MasterLineData& l = lines[i];
    const Path p = root.Index(i);
    if (l.id != static_cast<int>(i))
      r.Error(p + "/id", "must equal its index " + std::to_string(i));
    if (l.levelDefault < 0 || l.levelDefault > l.maxLevel)
      r.Error(p + "/levelDefault", "must be in 0..maxLevel (" + std::to_string(l.maxLevel) + ")");
    if (l.maxLevel < 0) r.Error(p + "/maxLevel", "must be >= 0");
    if (!(l.basePrice > 0)) r.Error(p + "/basePrice", "must be > 0");
    if (!(l.step > 0)) r.Error(p + "/step", "must be > 0");
    if (l.icon.empty()) r.Error(p + "/icon", "needs a sprite name");
    if (!stats.insert(l.stat).second)
      r.Warn(p + "/stat", "a second " + std::string(EnumName(l.stat)) +
                              " line: its value replaces the earlier one's, they do not add up");
    crit = crit || l.stat == typeNPCUpgrade::CritDamage;
    // The limit is 2147483647 / 2 = 1073741823; a price of exactly that draws no warning.
    if (npc_rules::Price(l.basePrice, l.maxLevel) > std::numeric_limits<int>::max() / 2)
      r.Warn(p + "/basePrice", "the price at maxLevel passes half the 32-bit range");
  }
  if (!crit)
    r.Warn("/lines", "no CritDamage line: critical hits deal only the hero's own crit damage");
  if (ctx.Loaded("heroes.json") && ctx.Loaded("items.json")) {
    // Takes the lines from `f`, as the set does not receive them until the end.
    long long low = LowestCritDamage(ctx.set.heroes, ctx.set.items, f.master);
    if (low <= 0)
      r.Warn("/lines", "a hero with its equipment can have a crit damage of " +
                           std::to_string(low) + " %: its critical hits deal nothing");
  }
  // Must stay last: `lines` refers into `f.master`, which is moved from here.
  ctx.set.master = std::move(f.master);
}

}  // namespace grimward
