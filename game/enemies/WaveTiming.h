#pragma once
// The wave director's timing rules as plain functions, so the random draws can be forced.

#include <functional>

#include "engine/math/Math.h"

namespace waves {

// A uniform draw in [lo, hi], both ends included (the world's random source in the game).
using Draw = std::function<float(float lo, float hi)>;

struct GroupTiming {
  float period = 0;          // ListTimeCooldown: time between later spawns
  float firstCountdown = 0;  // timeCoolDowns: time to the group's first spawn
};

// The timing of one group of a turn of spread timeTurn (both already corrected to be
// positive). Draws, in this order: the cap [0, 2.5], the first-spawn lead [0.1, 0.3], and
// only when the first countdown exceeds 3, the replacement period [0.5, 1.2].
GroupTiming PrepareGroup(float timeTurn, int numEnemy, const Draw& draw);

// Spawn delay: the enemy enters this long after its spawn effect shows.
inline constexpr float kSpawnDelay = 0.85f;
// The boss enters this far into its turn.
inline constexpr float kBossEntry = 0.1f;
// Spawn points lie in a disc of this radius around the enemy house.
inline constexpr float kSpawnRadius = 20;

// The spawn point for a draw p of the unit disc.
engine::Vec3 SpawnPoint(engine::Vec3 house, engine::Vec2 p);

// The map played for a stored "turnEnemy": past the last map the last one is replayed,
// below 0 the first. -1 when there are no maps.
int MapToPlay(int stored, int mapCount);
// The map's number as a player counts it (from 1): the one played after `won` maps won (the
// last one again past the end). Without known maps, won + 1.
int MapNumber(int won, int mapCount);

}  // namespace waves
