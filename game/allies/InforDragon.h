#pragma once
// The saved state of the dragons ("DataDragons", the list form of InforDragon, default
// "null") and the rules of the station's rows: prices, texts and how the saved list meets
// the scene's pets.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/allies/PetTypes.h"

struct InforDragon {
  int idDragon = 0;
  std::string Name;
  std::string Information;
  int Level = 0;
  CoinUpgrade typeCoin = CoinUpgrade::Gold;
  int CoinUnlock = 0;  // > 0: locked
  float timeLife = 0;
  float timeUpgrade = 0;
  engine::Vec3 PosAddDragon{};  // x = 1 for the dragon in use
  template <class V>
  void Fields(V& v) {
    v("idDragon", idDragon);
    v("Name", Name);
    v("Information", Information);
    v("Level", Level);
    v("typeCoin", typeCoin);
    v("CoinUnlock", CoinUnlock);
    v("timeLife", timeLife);
    v("timeUpgrade", timeUpgrade);
    v("PosAddDragon", PosAddDragon);
  }
  bool operator==(const InforDragon&) const = default;
  bool InUse() const { return PosAddDragon.x == 1; }
  bool Locked() const { return CoinUnlock > 0; }
};

namespace pets {

// A price kept to [0, INT32_MAX], worked out in 64 bits.
int ClampPrice(std::int64_t price);
// level² × perLevelSquared, clamped.
int SquarePrice(int level, int perLevelSquared);
// Level² × 1500 gold: level 0 upgrades for free.
int DragonUpgradePrice(int level);
// A float in its shortest plain decimal form ("20", "4.5").
std::string ShortFloat(float v);
// "Robot can support their master longer. (20s -> 24s)"
std::string TimeLifeText(float timeLife, float timeUpgrade);

// The saved records joined to the scene's list by index: a record for every entry (missing
// ones are the defaults, with idDragon = index), records past the list are kept as they are.
// True when records were added (the list must be stored).
template <class R>
bool JoinByIndex(std::vector<R>& stored, const std::vector<R>& defaults) {
  bool added = false;
  for (std::size_t i = stored.size(); i < defaults.size(); ++i) {
    stored.push_back(defaults[i]);
    added = true;
  }
  return added;
}

}  // namespace pets
