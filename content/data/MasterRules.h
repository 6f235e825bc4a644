#pragma once
// The reader and the checks of master_upgrades.json (run by the content loader after the
// heroes and the items, which its crit check reads).

#include "content/data/JsonRead.h"
#include "content/data/MasterData.h"

namespace grimward {
class LoadContext;
struct HeroesData;
struct ItemsData;

namespace json_read {
struct MasterFile {
  std::string schema;
  MasterData master;
};
bool Fields(Obj& o, MasterLineData& l);
bool Fields(Obj& o, MasterFile& f);
}  // namespace json_read

// The lowest critical damage (in %) any hero of the roster can have, at any of its levels, with
// any equipment, with the master's lines anywhere in their range: a crit deals Damage x this /
// 100, so 0 or less means some critical hits deal nothing.
long long LowestCritDamage(const HeroesData& heroes, const ItemsData& items,
                           const MasterData& master);

// Opens master_upgrades.json, checks it and moves it into the content set. Errors: id not its
// index, levels outside 0 <= levelDefault <= maxLevel, a price or step not positive.
// Warnings: two lines raise the same stat (the later one's value is used), no CritDamage line,
// a price that grows past half the 32-bit range, a reachable crit damage of 0 or less.
void LoadMaster(LoadContext& ctx);

}  // namespace grimward
