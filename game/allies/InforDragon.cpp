/*
 * Works out prices in 64 bits and clamps them to what an int can hold, and writes the text that
 * compares a dragon's life time before and after an upgrade.
 */
#include "game/allies/InforDragon.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "engine/codec/NumberChars.h"

namespace pets {

int ClampPrice(std::int64_t price) {
  return static_cast<int>(
      std::clamp<std::int64_t>(price, 0, std::numeric_limits<std::int32_t>::max()));
}

// The sign of the level is dropped, so level 3 and level -3 at 1500 both give 9 × 1500 = 13500.
int SquarePrice(int level, int perLevelSquared) {
  // Past this level the price is beyond INT32_MAX anyway (and the square would overflow).
  std::int64_t l = std::min<std::int64_t>(std::abs(static_cast<std::int64_t>(level)), 1 << 20);
  return ClampPrice(l * l * perLevelSquared);
}

int DragonUpgradePrice(int level) { return SquarePrice(level, 1500); }

std::string ShortFloat(float v) {
  char buf[32];
  // The string is cut at r.ptr, so nothing depends on a terminating zero in the buffer.
  auto r = engine::codec::ToChars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string TimeLifeText(float timeLife, float timeUpgrade) {
  return "Robot can support their master longer. (" + ShortFloat(timeLife) + "s -> " +
         ShortFloat(timeLife + timeUpgrade) + "s)";
}

}  // namespace pets
