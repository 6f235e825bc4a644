/*
 * Draws floats and ints from the codec's random functions. The float methods share one draw, while
 * InitState reaches only the world's own generator, so seeding changes no result here.
 */
#include "store/common/RandomCenter.h"

#include <cstdint>

#include "engine/codec/Crypto.h"
#include "engine/core/World.h"

RandomCenter& RandomCenter::Instance() {
  static RandomCenter instance;
  return instance;
}

void RandomCenter::InitState(int seed) {
  if (auto* w = engine::World::currentOrNull())
    w->random().InitState(static_cast<std::uint32_t>(seed));
}

float RandomCenter::GetRandom() {
  // 2^24 + 1 outcomes, so both 0 and 1 can come out.
  constexpr std::uint64_t kSteps = 1u << 24;
  // A float holds 2^24 exactly, so index 0 gives 0.0, 2^23 gives 0.5 and 2^24 gives 1.0.
  return static_cast<float>(engine::codec::RandomIndex(kSteps + 1)) / static_cast<float>(kSteps);
}

float RandomCenter::GetFloatRange(float min, float max) { return min + (max - min) * GetRandom(); }

int RandomCenter::GetIntRange(int min, int max) { return engine::codec::RandomRange(min, max); }
