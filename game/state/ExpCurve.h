#pragma once
// The player's experience curve.

#include <algorithm>
#include <cstdint>

// The highest player level: above it the requirement no longer fits 32 bits.
inline constexpr std::int32_t kMaxLevelPlayer = 223;

// A stored level as the game reads it. Far below 1 the requirement would round to 0 and every
// check would climb a level; above the top level it would not fit.
constexpr std::int32_t ClampLevelPlayer(std::int32_t level) {
  return std::clamp<std::int32_t>(level, 1, kMaxLevelPlayer);
}

// Experience needed to leave `level`: 200 × ⌊2^x⌋ with x = level × 0.1 + 1 taken in single
// precision, widened, raised in double precision and truncated. Computed in 64 bits and
// clamped to INT32_MAX, which every level from 224 on needs.
std::int32_t ExpForLevel(std::int32_t level);
