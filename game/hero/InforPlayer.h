#pragma once
// The eight hero stats: the composed stats of the hero, the base stats of a hero model per
// hero level, and the bonuses of the master upgrades and the equipped items.

#include <cstdint>

#include "engine/core/Random.h"

// The eight stats, in their fixed order.
struct HeroStats {
  int Damage = 0;
  int Health = 0;
  int CritDamage = 0;
  int CritRate = 0;
  int Dodge = 0;
  int HealthRecovery = 0;
  int Resistance = 0;
  int HeadShoot = 0;

  template <class V>
  void Fields(V& v) {
    v("Damage", Damage);
    v("Health", Health);
    v("CritDamage", CritDamage);
    v("CritRate", CritRate);
    v("Dodge", Dodge);
    v("HealthRecovery", HealthRecovery);
    v("Resistance", Resistance);
    v("HeadShoot", HeadShoot);
  }
  bool operator==(const HeroStats&) const = default;
};

// The hero's composed stats, or a stat bonus.
struct InforPlayer : HeroStats {
  bool operator==(const InforPlayer&) const = default;
};

// A hero model's base stats per hero level (design data).
struct InforDefaultHeroes : HeroStats {
  bool operator==(const InforDefaultHeroes&) const = default;
};

// Stat arithmetic is done in 64 bits and clamped into the int range, so huge composed stats
// saturate instead of wrapping.
std::int32_t ClampToInt(std::int64_t v);

// The hero's own stats at player level P and hero level h, before any bonus.
InforPlayer ComposeBaseStats(int P, int h, const InforDefaultHeroes& b);
// Adds every field of the bonus.
void AddStats(InforPlayer& to, const InforPlayer& bonus);

// The cap a stat is lowered to when it is rolled.
inline constexpr int kCapDodge = 50;
inline constexpr int kCapCritRate = 80;
inline constexpr int kCapHeadShoot = 50;

// A percent roll: r uniform in 0..99 succeeds when r <= chance (so 0 still has 1 in 100).
bool RollPercent(engine::Random& rnd, int chance);
// Crit state of one shot: 2 head shot (rolled first, wins), 1 critical, 0 normal. Lowers the
// rolled stats to their caps in place.
int RollCrit(InforPlayer& stats, engine::Random& rnd);
// The damage of one shot of crit state cr: Damage, Damage × CritDamage / 100, or Damage × 30.
int ShotDamage(const InforPlayer& stats, int cr, bool oneHit);
// What a hit of `damage` takes after flat resistance (may be <= 0: nothing is taken).
int NetDamage(int damage, int resistance);

// The damage of an explosion area: 80 % of the bullet's damage, rounded down.
int BoomDamage(int damage);
// What a healing bullet restores: 5 % of the hero's plain damage, rounded down.
int HealOfShot(int plainDamage);
