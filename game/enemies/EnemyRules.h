#pragma once
// The enemy unit's number rules, as plain functions.

namespace enemies {

// Health at a level: HealthDefault + trunc(float(HealthDefault x level) x 0.1f).
int ScaledHealth(int healthDefault, int level);
// Damage at a level: DamageDefault + 2 x level.
int ScaledDamage(int damageDefault, int level);
// A hit while burning deals 30 % more, truncated.
int BurnedHit(int damage);
// Gold and experience of a kill: MaxHealth / 100 (a negative result pays 1 gold); the gold
// mark raises the gold by half, truncated.
int KillGold(int maxHealth, bool isHitGold);
// The gold mark's rule, for enemies and bosses alike: the gold raised by half, truncated.
int GoldMarked(int gold);
int KillExp(int maxHealth);

// Seconds without a hit before an enemy heals fully.
inline constexpr float kRecoveryTime = 15;

}  // namespace enemies
