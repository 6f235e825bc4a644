#pragma once
// What the shopping bot reads at the pet stations (app/shop/PetErrands.h).

#include <array>
#include <vector>

namespace grimward::shop {

struct DragonOffer {
  int id = 0;
  bool locked = true, inUse = false;
  int unlockPrice = 0;
  int level = 1;
  float timeLife = 20, timeUpgrade = 4;
};

struct PetsState {
  bool dragonOpen = false, eyeOpen = false;  // the stations' locks
  std::vector<DragonOffer> dragons;          // in row order
  bool eye = false;                          // an eye record is there
  std::array<int, 3> eyeLv{};                // energy, damage, recovery
};

}  // namespace grimward::shop
