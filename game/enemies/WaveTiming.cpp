/*
 * Turns a turn's length, enemy count and random draws into spawn times and points, and stored
 * progress into a valid map index.
 */
#include "game/enemies/WaveTiming.h"

#include <algorithm>

namespace waves {

GroupTiming PrepareGroup(float timeTurn, int numEnemy, const Draw& draw) {
  GroupTiming t;
  // For 30 s and 5 enemies the period is 6, capped to 5.6 if the first draw is 0. A lead of 0.2
  // gives a first countdown of 5.4, which exceeds 3, so a last draw of 0.9 makes the period 3.5.
  t.period = timeTurn / static_cast<float>(numEnemy);
  if (t.period < 0.2f) t.period = 0.2f;
  float cap = 5.6f + draw(0.0f, 2.5f);
  t.period = std::min(cap, t.period);
  t.firstCountdown = t.period - draw(0.1f, 0.3f);
  if (t.firstCountdown < 0.2f) t.firstCountdown = 0.2f;
  // A long first wait keeps its countdown; only the later spawns come sooner.
  if (t.firstCountdown > 3) t.period = 2.6f + draw(0.5f, 1.2f);
  return t;
}

engine::Vec3 SpawnPoint(engine::Vec3 house, engine::Vec2 p) {
  return {house.x + kSpawnRadius * p.x, house.y, house.z + kSpawnRadius * p.y};
}

int MapToPlay(int stored, int mapCount) {
  if (mapCount <= 0) return -1;
  return std::clamp(stored, 0, mapCount - 1);
}

int MapNumber(int won, int mapCount) {
  // With 5 maps, 4 won gives number 5, and so does 5 won.
  return mapCount > 0 ? MapToPlay(won, mapCount) + 1 : std::max(won, 0) + 1;
}

}  // namespace waves
