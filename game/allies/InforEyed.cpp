/*
 * Turns the levels of an eye's three lines into percentages, and those into whole amounts of
 * energy, damage and recovery beside a given hero. The percentages grow linearly with the level,
 * and amounts are kept between 0 and INT32_MAX. Recovery is a share of the eye's own damage, so
 * raising the damage line can raise it too.
 */
#include "game/allies/InforEyed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/allies/InforDragon.h"

namespace pets {

namespace {
// The clamp comes before the cast so that the value fits an int: 12.9 gives 12 and -3 gives 0.
int ClampInt(double v) {
  return static_cast<int>(std::clamp(
      std::trunc(v), 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}
int Bn(int lv, int step, int base) {
  return ClampPrice(static_cast<std::int64_t>(lv) * step + base);
}
}  // namespace

int EyeUpgradePrice(int level) { return SquarePrice(level, 120); }

int BnEnergy(int lvEnergy) { return Bn(lvEnergy, 25, kEyeEnergyBase); }
int BnDamage(int lvDamage) { return Bn(lvDamage, 2, kEyeDamageBase); }
int BnRecovery(int lvRecovery) { return Bn(lvRecovery, 10, kEyeRecoveryBase); }

void ComputeBn(InforEyed& e) {
  e.bnEnergy = BnEnergy(e.lvEnergy);
  e.bnDamage = BnDamage(e.lvDamage);
  e.bnRecovery = BnRecovery(e.lvRecovery);
}

// Damage must be set before Recovery, which reads it already truncated. With 300, 50 and 150
// percent beside 200 health and 25 damage, the pool is 600, the shot 12 (from 12.5) and the refill
// 18.
EyePower EyePowerFor(int bnEnergy, int bnDamage, int bnRecovery, int heroHealth, int heroDamage) {
  EyePower p;
  p.MaxEnergy = ClampInt(bnEnergy / 100.0 * heroHealth);
  p.Damage = ClampInt(bnDamage / 100.0 * heroDamage);
  p.Recovery = ClampInt(bnRecovery / 100.0 * p.Damage);
  return p;
}

// The step in brackets is fixed text, so it has to change together with the step in BnEnergy; the
// same goes for the two texts below.
std::string EyeEnergyText(int bnEnergy) {
  return std::to_string(bnEnergy) + "% of Hero's maximum health.<color=#B700FF>(+25%)</color>";
}
std::string EyeDamageText(int bnDamage) {
  return std::to_string(bnDamage) + "% of Hero's damage. <color=#FF5B00>(+2%)</color>";
}
std::string EyeRecoveryText(int bnRecovery) {
  return "Energy recovery per second equivalent " + std::to_string(bnRecovery) +
         "% of Mage damage.<color=#33FF00>(+10%)</color>";
}

}  // namespace pets
