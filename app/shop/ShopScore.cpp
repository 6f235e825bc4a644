/*
 * Reduces a hero's stats to one fight-power number: average damage per second times the square
 * root of the health as stretched by dodge, resistance and regained health.
 */
#include "app/shop/ShopScore.h"

#include <algorithm>
#include <cmath>

namespace grimward::shop {

double ShotMultiplier(const InforPlayer& s) {
  double p = (std::min(s.HeadShoot, kCapHeadShoot) + 1) / 100.0;
  double q = (std::min(s.CritRate, kCapCritRate) + 1) / 100.0;
  return p * kHeadShotTimes + (1 - p) * (q * s.CritDamage / 100.0 + 1 - q);
}

double Dps(const InforPlayer& s) {
  return std::max(0, s.Damage) * ShotMultiplier(s) / kShotSeconds;
}

double EffectiveHealth(const InforPlayer& s, double enemyDamage) {
  double dodge = (std::min(s.Dodge, kCapDodge) + 1) / 100.0;
  double d = std::max(1.0, enemyDamage);
  double regained = std::max(0, s.HealthRecovery) * kFightSeconds / kRecoveryEvery;
  // The floor of 1 keeps the divisor positive once Resistance reaches the hit: at d = 25,
  // Resistance 20 multiplies health by 5, and 24 or more by 25.
  return (std::max(0, s.Health) + regained) / (1 - dodge) * d / std::max(1.0, d - s.Resistance);
}

double FightPower(const InforPlayer& s, double enemyDamage) {
  return Dps(s) * std::sqrt(EffectiveHealth(s, enemyDamage));
}

}  // namespace grimward::shop
