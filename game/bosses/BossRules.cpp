/*
 * Computes boss rewards, the defended hit and missile fan directions from plain arguments, with no
 * state between calls. FanDirection turns the flat vector to the target by FanOffset, and KillGold
 * builds on KillValue.
 */
#include "game/bosses/BossRules.h"

#include <algorithm>

#include "game/enemies/EnemyRules.h"

namespace bosses {

float FanOffset(int i, float angle) {
  if (i <= 1) return 0;
  if (i % 2 == 0) return static_cast<float>(i / 2) * angle;
  return -static_cast<float>((i - 1) / 2) * angle;
}

engine::Vec3 FanDirection(engine::Vec3 start, engine::Vec3 target, int i, float angle) {
  engine::Vec3 flat{target.x - start.x, 0, target.z - start.z};
  engine::Vec3 v = engine::Quat::AngleAxis(FanOffset(i, angle), engine::Vec3::up()) * flat;
  return engine::Normalized(v);
}

int KillValue(int maxHealth) {
  // Integer division drops the remainder: 1050 gives 21, and KillGold with the mark turns that
  // into 31.
  int v = maxHealth / 50;
  return v < 0 ? 1 : v;
}

int KillGold(int maxHealth, bool isHitGold) {
  int v = KillValue(maxHealth);
  return isHitGold ? enemies::GoldMarked(v) : v;
}

int KillExp(int maxHealth) { return maxHealth / 100; }

int DefendedHit(int health, int d, int healthDefault) {
  return std::min(health + d, healthDefault);
}

}  // namespace bosses
