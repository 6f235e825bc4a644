/*
 * Turns base values, levels and hits into integers for the units. The scaling, burn and gold mark
 * formulas compute in floating point and pass through ClampToInt.
 */
#include "game/enemies/EnemyRules.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace enemies {
namespace {
int ClampToInt(double v) {
  // Converting an out-of-range double to int is undefined, so the limits are tested first.
  if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

int ScaledHealth(int healthDefault, int level) {
  // Widened to 64 bits so the product cannot overflow. Health 105 at level 3: 315 gives 31.5, cut
  // to 31, so 136.
  auto product = static_cast<std::int64_t>(healthDefault) * level;
  float bonus = static_cast<float>(product) * 0.1f;
  return ClampToInt(static_cast<double>(healthDefault) + std::trunc(static_cast<double>(bonus)));
}

int ScaledDamage(int damageDefault, int level) {
  return ClampToInt(static_cast<double>(damageDefault) + 2.0 * level);
}

int BurnedHit(int damage) {
  // Single precision, as the other unit formulas: 0.3f x 30 is 9, where a double gives 8.99...
  float bonus = 0.3f * static_cast<float>(damage);
  return ClampToInt(static_cast<double>(damage) + std::trunc(static_cast<double>(bonus)));
}

int KillGold(int maxHealth, bool isHitGold) {
  int v = maxHealth / 100;
  if (v < 0) v = 1;
  return isHitGold ? GoldMarked(v) : v;
}

// 15 gives 15 + 7 = 22.
int GoldMarked(int gold) { return ClampToInt(gold + std::trunc(0.5 * gold)); }

int KillExp(int maxHealth) { return maxHealth / 100; }

}  // namespace enemies
