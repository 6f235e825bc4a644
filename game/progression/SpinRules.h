#pragma once
// The lucky wheel's fixed rules: the prize of each segment, the turn, the regain timer's
// numbers and its label.

#include <cstdint>
#include <string>

#include "engine/core/Random.h"

enum class typeSpin : std::int32_t { Gem = 0, Key = 1, Equid = 2 };

// One segment's prize: gems, keys, or the id of a piece of equipment.
struct InforSpin {
  ::typeSpin typeSpin = ::typeSpin::Gem;
  int vlSpin = 0;
  bool operator==(const InforSpin&) const = default;
};

namespace spin {

inline constexpr int kMaxSpin = 10;
inline constexpr float kRegainSeconds = 180;
inline constexpr float kTurnSeconds = 3;
inline constexpr float kSegmentDegrees = 45;
inline constexpr float kFullTurnsDegrees = 720;

// Segment i: multiples of 4 pay gems (10 at 0, else 50), the others of 2 pay keys (1 at 2,
// else 5), odd ones a uniformly drawn item of itemCount (item 0, with no draw, when there are
// no items).
InforSpin DealSegment(int i, int itemCount, engine::Random& rng);
// The relative turn that stops segment idSpin under the pointer after two full turns.
float TurnDegrees(int idSpin);
// "mm:ss" of the time left, whole seconds rounded up, so a fresh timer reads 03:00.
std::string FormatTime(float seconds);
const char* TypeName(typeSpin t);

}  // namespace spin
