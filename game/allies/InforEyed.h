#pragma once
// The saved state of the eyes ("DataEyed", the list form of InforEyed, default "null") and the
// eye's rules: the three upgrade lines' prices and percentages, and what they give at a hero's
// health and damage.

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/allies/PetTypes.h"

namespace pets {
// The three lines' percentages at level 0; each level adds its line's step (InforEyed.cpp).
inline constexpr int kEyeEnergyBase = 300, kEyeDamageBase = 50, kEyeRecoveryBase = 150;
}  // namespace pets

struct InforEyed {
  int idEyed = 0;
  std::string Name;
  std::string Information;
  int Level = 0;
  CoinUpgrade typeCoin = CoinUpgrade::Gold;
  int lvEnergy = 0;
  int lvDamage = 0;
  int lvRecovery = 0;
  int bnEnergy = pets::kEyeEnergyBase;
  int bnDamage = pets::kEyeDamageBase;
  int bnRecovery = pets::kEyeRecoveryBase;
  engine::Vec3 PosAddEyed{};  // x = 1 for the eye in use
  template <class V>
  void Fields(V& v) {
    v("idEyed", idEyed);
    v("Name", Name);
    v("Information", Information);
    v("Level", Level);
    v("typeCoin", typeCoin);
    v("lvEnergy", lvEnergy);
    v("lvDamage", lvDamage);
    v("lvRecovery", lvRecovery);
    v("bnEnergy", bnEnergy);
    v("bnDamage", bnDamage);
    v("bnRecovery", bnRecovery);
    v("PosAddEyed", PosAddEyed);
  }
  bool operator==(const InforEyed&) const = default;
  bool InUse() const { return PosAddEyed.x == 1; }
};

namespace pets {

// lv² × 120 gold per line: level 0 upgrades for free.
int EyeUpgradePrice(int level);
// The percentages of the three lines.
int BnEnergy(int lvEnergy);
int BnDamage(int lvDamage);
int BnRecovery(int lvRecovery);
// Fills the three percentages from the levels.
void ComputeBn(InforEyed& e);

// What an eye gives beside a hero: its pool, its shot (damage and energy cost) and its refill
// per second.
struct EyePower {
  int MaxEnergy = 0;
  int Damage = 0;
  int Recovery = 0;
};
EyePower EyePowerFor(int bnEnergy, int bnDamage, int bnRecovery, int heroHealth, int heroDamage);

// The panel's texts.
std::string EyeEnergyText(int bnEnergy);
std::string EyeDamageText(int bnDamage);
std::string EyeRecoveryText(int bnRecovery);

}  // namespace pets
