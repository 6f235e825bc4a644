#pragma once
// master_upgrades.json: the master's upgrade lines. Each raises one hero stat by `step` per
// level, from levelDefault up to maxLevel, at basePrice x (level + 1) in its currency.

#include <string>
#include <vector>

#include "game/foundation/GameTypes.h"

namespace grimward {

struct MasterLineData {
  int id = 0;  // = index
  typeNPCUpgrade stat = typeNPCUpgrade::Damage;
  int levelDefault = 0;
  int maxLevel = 1;
  int step = 1;
  CoinUpgrade currency = CoinUpgrade::Gold;
  int basePrice = 1;
  std::string name, info, icon;
};

struct MasterData {
  std::vector<MasterLineData> lines;
};

}  // namespace grimward
