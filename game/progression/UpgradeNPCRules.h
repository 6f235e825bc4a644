#pragma once
// The master's upgrade lines as plain data and the rules the station and its rows share: the
// saved record of a line, its price and its text, the stat bonus of all lines, and how a loaded
// list is joined to the asset list.

#include <string>
#include <vector>

#include "game/foundation/GameTypes.h"
#include "game/hero/InforPlayer.h"

// One design-time line (from master_upgrades.json).
struct ItemNPC1 {
  typeNPCUpgrade typeItem = typeNPCUpgrade::Damage;
  int LevelDefault = 0;
  int MaxLevel = 1;
  int vlIncrease = 1;
  std::string imItem;
  std::string NameItem;
  std::string InforItem;
  ::CoinUpgrade typeCoin = ::CoinUpgrade::Gold;
  int CoinUpgrade = 1;
};

// The saved state of one line ("DataNPC1" holds their list).
struct InforNPC1 {
  int IdItem = 0;
  int Level = 0;
  int vlIncrease = 0;
  int MaxLevel = 0;
  int CoinUpgrade = 0;
  ::CoinUpgrade typeUpgrade = ::CoinUpgrade::Gold;
  typeNPCUpgrade typeItem = typeNPCUpgrade::Damage;

  template <class V>
  void Fields(V& v) {
    v("IdItem", IdItem);
    v("Level", Level);
    v("vlIncrease", vlIncrease);
    v("MaxLevel", MaxLevel);
    v("CoinUpgrade", CoinUpgrade);
    v("typeUpgrade", typeUpgrade);
    v("typeItem", typeItem);
  }
  bool operator==(const InforNPC1&) const = default;
};

namespace npc_rules {

// The critical damage line counts from this many per cent: its value is step x level plus it.
inline constexpr int kCritDamageBase = 200;

// A new player's record of asset line i.
InforNPC1 DefaultRecord(int i, const ItemNPC1& item);

// The price of the next level: base x (level + 1), in 64 bits, kept to [0, INT32_MAX].
int Price(int base, int level);

// "<infor> from a to b" with a = step x level and b = a + step; CritDamage adds kCritDamageBase and
// "%", CritRate and Dodge add "%".
std::string UpgradeText(typeNPCUpgrade stat, const std::string& infor, int step, int level);

// The stat bonus of the lines: each record sets its stat to Level x vlIncrease (CritDamage:
// + kCritDamageBase), assigned in order, so a later line of the same stat wins; a stat without a
// line is 0.
InforPlayer Bonus(const std::vector<InforNPC1>& records);

// The loaded list joined to the asset list by IdItem: one record per asset line, in asset order.
// A record with an id outside the list or one already taken, or whose stat or currency is not a
// known value, is dropped; a line without a record gets a new player's; a level is kept to
// [0, MaxLevel] and a negative step, cap or price is taken from the asset. `notes` gets one
// line per repair; `changed` says whether the result differs from what was loaded.
std::vector<InforNPC1> Join(const std::vector<InforNPC1>& loaded,
                            const std::vector<ItemNPC1>& items, std::vector<std::string>& notes,
                            bool& changed);

}  // namespace npc_rules
