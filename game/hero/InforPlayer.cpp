/*
 * Does the hero's stat arithmetic: base stats are composed from levels, bonuses are added on top,
 * and the result feeds the crit roll and the damage formulas. Each sum or product is widened to 64
 * bits before it is computed and clamped afterwards.
 */
#include "game/hero/InforPlayer.h"

#include <algorithm>
#include <limits>

std::int32_t ClampToInt(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

namespace {
std::int64_t W(int v) { return v; }
}  // namespace

// Damage and health grow with both levels, while the rates gain one point per hero level above the
// first. With P = 2, h = 3, base Damage 10 and base CritRate 5, the results are 30 + 30 = 60 and 5
// + 2 = 7.
InforPlayer ComposeBaseStats(int P, int h, const InforDefaultHeroes& b) {
  InforPlayer s;
  s.Damage = ClampToInt(15 * W(P) + W(h) * b.Damage);
  s.Health = ClampToInt(150 * W(P) + W(h) * b.Health);
  s.CritDamage = ClampToInt(W(h) * b.CritDamage);
  s.CritRate = ClampToInt(W(b.CritRate) + (W(h) - 1));
  s.Dodge = ClampToInt(W(b.Dodge) + (W(h) - 1));
  s.HealthRecovery = ClampToInt(W(h) * b.HealthRecovery);
  s.Resistance = ClampToInt(W(h) * b.Resistance);
  s.HeadShoot = ClampToInt(W(b.HeadShoot) + (W(h) - 1));
  return s;
}

void AddStats(InforPlayer& to, const InforPlayer& bonus) {
  to.Damage = ClampToInt(W(to.Damage) + bonus.Damage);
  to.Health = ClampToInt(W(to.Health) + bonus.Health);
  to.CritDamage = ClampToInt(W(to.CritDamage) + bonus.CritDamage);
  to.CritRate = ClampToInt(W(to.CritRate) + bonus.CritRate);
  to.Dodge = ClampToInt(W(to.Dodge) + bonus.Dodge);
  to.HealthRecovery = ClampToInt(W(to.HealthRecovery) + bonus.HealthRecovery);
  to.Resistance = ClampToInt(W(to.Resistance) + bonus.Resistance);
  to.HeadShoot = ClampToInt(W(to.HeadShoot) + bonus.HeadShoot);
}

bool RollPercent(engine::Random& rnd, int chance) { return rnd.Range(0, 100) <= chance; }

int RollCrit(InforPlayer& stats, engine::Random& rnd) {
  stats.HeadShoot = std::min(stats.HeadShoot, kCapHeadShoot);
  if (RollPercent(rnd, stats.HeadShoot)) return 2;
  // CritRate is capped only when the head shot roll has failed, so a head shot leaves it
  // unchanged.
  stats.CritRate = std::min(stats.CritRate, kCapCritRate);
  return RollPercent(rnd, stats.CritRate) ? 1 : 0;
}

int ShotDamage(const InforPlayer& stats, int cr, bool oneHit) {
  if (oneHit) return 99999999;
  if (cr == 0) return stats.Damage;
  if (cr == 1) return ClampToInt(W(stats.Damage) * stats.CritDamage / 100);
  return ClampToInt(W(stats.Damage) * 30);
}

int NetDamage(int damage, int resistance) { return ClampToInt(W(damage) - resistance); }

int BoomDamage(int damage) {
  // Floor, not truncation: a negative damage rounds away from zero as the float form does.
  std::int64_t x = W(damage) * 4;
  std::int64_t q = x / 5;
  if (x % 5 != 0 && x < 0) --q;
  return ClampToInt(q);
}

// Rounds down like BoomDamage: 59 gives 2, and -30 gives -2 rather than -1.
int HealOfShot(int plainDamage) {
  std::int64_t x = W(plainDamage);
  std::int64_t q = x / 20;
  if (x % 20 != 0 && x < 0) --q;
  return ClampToInt(q);
}
