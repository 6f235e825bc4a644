#pragma once
// The game's one random source (xoshiro128**), seedable so fights are reproducible.

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 0x5eed) { InitState(seed); }
  void InitState(std::uint32_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in [a, b], both ends included.
  float Range(float a, float b);
  // A float in [0, 1], both ends included.
  float value();
  // A point inside (or on) the unit circle / unit ball.
  Vec2 insideUnitCircle();
  Vec3 insideUnitSphere();
  std::uint32_t NextU32();

 private:
  std::uint32_t s_[4];
};

}  // namespace engine
