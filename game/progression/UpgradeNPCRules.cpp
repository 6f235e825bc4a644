/*
 * Computes the master's upgrade lines without touching the store or the screen. Join turns a
 * loaded list into one usable record per asset line, filling gaps with DefaultRecord; Bonus then
 * sums up those records as hero stats, while Price and UpgradeText serve the rows. Products are
 * taken in 64 bits and clamped, so large saved numbers cannot overflow an int.
 */
#include "game/progression/UpgradeNPCRules.h"

#include <algorithm>

namespace npc_rules {

InforNPC1 DefaultRecord(int i, const ItemNPC1& item) {
  InforNPC1 r;
  r.IdItem = i;
  r.Level = item.LevelDefault;
  r.vlIncrease = item.vlIncrease;
  r.MaxLevel = item.MaxLevel;
  r.CoinUpgrade = item.CoinUpgrade;
  // The names cross over here: the asset's typeCoin is the currency, which the record keeps in
  // typeUpgrade, while typeItem is the stat in both.
  r.typeUpgrade = item.typeCoin;
  r.typeItem = item.typeItem;
  return r;
}

int Price(int base, int level) {
  // Base 100 at level 3 gives 400; base 2000000000 at level 1 would give 4000000000 and is cut to
  // 2147483647.
  std::int64_t p = static_cast<std::int64_t>(base) * (static_cast<std::int64_t>(level) + 1);
  return static_cast<int>(std::clamp<std::int64_t>(p, 0, INT32_MAX));
}

std::string UpgradeText(typeNPCUpgrade stat, const std::string& infor, int step, int level) {
  // Step 5 at level 3 reads "from 15 to 20", or "from 215% to 220%" for critical damage.
  std::int64_t a = static_cast<std::int64_t>(step) * level;
  std::int64_t b = a + step;
  switch (stat) {
    case typeNPCUpgrade::CritDamage:
      return infor + " from " + std::to_string(ClampToInt(a + kCritDamageBase)) + "% to " +
             std::to_string(ClampToInt(b + kCritDamageBase)) + "%";
    case typeNPCUpgrade::CritRate:
    case typeNPCUpgrade::Dodge:
      return infor + " from " + std::to_string(ClampToInt(a)) + "% to " +
             std::to_string(ClampToInt(b)) + "%";
    default:
      return infor + " from " + std::to_string(ClampToInt(a)) + " to " +
             std::to_string(ClampToInt(b));
  }
}

InforPlayer Bonus(const std::vector<InforNPC1>& records) {
  InforPlayer s;
  for (const InforNPC1& r : records) {
    int v = ClampToInt(static_cast<std::int64_t>(r.Level) * r.vlIncrease);
    switch (r.typeItem) {
      case typeNPCUpgrade::Damage:
        s.Damage = v;
        break;
      case typeNPCUpgrade::Health:
        s.Health = v;
        break;
      case typeNPCUpgrade::HealthRecovery:
        s.HealthRecovery = v;
        break;
      case typeNPCUpgrade::CritDamage:
        // Level 4 with step 5 gives 220. The base comes with the record, so a level 0 line still
        // gives 200, but a list without such a line gives 0.
        s.CritDamage = ClampToInt(static_cast<std::int64_t>(v) + kCritDamageBase);
        break;
      case typeNPCUpgrade::CritRate:
        s.CritRate = v;
        break;
      case typeNPCUpgrade::Dodge:
        s.Dodge = v;
        break;
      case typeNPCUpgrade::Resistance:
        s.Resistance = v;
        break;
      case typeNPCUpgrade::HeadShot:
        s.HeadShoot = v;
        break;
    }
  }
  return s;
}

namespace {

// Saved numbers can lie outside the enums, so both are checked as ints before the record is used.
bool Known(const InforNPC1& r) {
  auto stat = static_cast<int>(r.typeItem), coin = static_cast<int>(r.typeUpgrade);
  return stat >= 0 && stat < EnumCount<typeNPCUpgrade>() && coin >= 0 &&
         coin < EnumCount<CoinUpgrade>();
}

// Keeps a record's numbers in range; true when something was changed.
bool Mend(InforNPC1& r, const ItemNPC1& item) {
  InforNPC1 before = r;
  if (r.vlIncrease < 0) r.vlIncrease = item.vlIncrease;
  if (r.MaxLevel < 0) r.MaxLevel = item.MaxLevel;
  if (r.CoinUpgrade < 0) r.CoinUpgrade = item.CoinUpgrade;
  // The cap has to be mended before this line, since std::clamp needs an upper bound not below the
  // lower one. Level 12 with a cap of 10 becomes 10.
  r.Level = std::clamp(r.Level, 0, r.MaxLevel);
  return !(r == before);
}

}  // namespace

std::vector<InforNPC1> Join(const std::vector<InforNPC1>& loaded,
                            const std::vector<ItemNPC1>& items, std::vector<std::string>& notes,
                            bool& changed) {
  const int n = static_cast<int>(items.size());
  std::vector<InforNPC1> out(items.size());
  std::vector<bool> have(items.size(), false);
  changed = false;
  for (std::size_t k = 0; k < loaded.size(); ++k) {
    const InforNPC1& r = loaded[k];
    std::string where =
        "record " + std::to_string(k) + " (IdItem " + std::to_string(r.IdItem) + ")";
    if (r.IdItem < 0 || r.IdItem >= n) {
      notes.push_back(where + ": no such line, dropped");
      changed = true;
      continue;
    }
    auto i = static_cast<std::size_t>(r.IdItem);
    // The first usable record of a line wins. One dropped for an unknown stat or currency does not
    // claim the line, so a later good record can still fill it.
    if (have[i] || !Known(r)) {
      notes.push_back(where +
                      (have[i] ? ": a second record of the line" : ": unknown stat or currency") +
                      ", dropped");
      changed = true;
      continue;
    }
    out[i] = r;
    have[i] = true;
    if (Mend(out[i], items[i])) {
      notes.push_back(where + ": level, step, cap or price out of range, mended");
      changed = true;
    }
    // A record that merely moves to its asset position marks the list as changed but adds no note:
    // ids 1, 0 come out as 0, 1.
    if (k != i) changed = true;
  }
  // Runs after all loaded records are placed, so a default never displaces a saved one; an empty
  // loaded list yields defaults throughout.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!have[i]) {
      out[i] = DefaultRecord(static_cast<int>(i), items[i]);
      notes.push_back("line " + std::to_string(i) + ": no record, a new one");
      changed = true;
    }
  return out;
}

}  // namespace npc_rules
