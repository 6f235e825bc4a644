#pragma once
// The boss unit's number rules and the fan geometry, as plain functions.

#include "engine/math/Math.h"

namespace bosses {

// Seconds a cast may block the boss before it may act again without its end event.
inline constexpr float kAttackFailsafe = 10;
// Distance of a wander point from home.
inline constexpr float kWanderRadius = 5;
// The casts' fixed numbers: spear speed; boomerang reach, wait at the far point and speed;
// the meteor shower's spread radius around its centre.
inline constexpr float kSpearSpeed = 10;
inline constexpr float kBumerangDistance = 12, kBumerangReturnDelay = 0.5f, kBumerangSpeed = 10;
inline constexpr float kMeteorSpread = 11;

// Yaw offset in degrees of the i-th (1-based) missile of a fan: 0, +a, -a, +2a, -2a, ...
float FanOffset(int i, float angle);
// The i-th fan direction from start toward target: the horizontal vector between them,
// turned about the up axis by FanOffset, normalized (zero when shorter than 0.00001).
engine::Vec3 FanDirection(engine::Vec3 start, engine::Vec3 target, int i, float angle);

// Reward value of a kill: MaxHealth / 50 (a negative result gives 1).
int KillValue(int maxHealth);
// Gold of a kill: the value, raised by half (truncated) with the gold mark.
int KillGold(int maxHealth, bool isHitGold);
int KillExp(int maxHealth);
// A hit on a defending boss heals it, capped at HealthDefault: min(health + d, healthDefault).
int DefendedHit(int health, int d, int healthDefault);

}  // namespace bosses
