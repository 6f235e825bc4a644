/*
 * Works out the wheel's prizes, its turn angle and the texts shown for them, with no state beyond
 * the random generator passed in.
 */
#include "game/progression/SpinRules.h"

#include <cmath>
#include <cstdio>

namespace spin {

InforSpin DealSegment(int i, int itemCount, engine::Random& rng) {
  if (i % 2 == 0) {
    if (i % 4 == 0) return {typeSpin::Gem, i == 0 ? 10 : 50};
    return {typeSpin::Key, i == 2 ? 1 : 5};
  }
  return {typeSpin::Equid, itemCount > 0 ? rng.Range(0, itemCount) : 0};
}

// Segment 3 gives 3 x 45 + 720 = 855 degrees.
float TurnDegrees(int idSpin) {
  return static_cast<float>(idSpin) * kSegmentDegrees + kFullTurnsDegrees;
}

std::string FormatTime(float seconds) {
  // 61.2 seconds becomes 62 and reads "01:02"; zero or negative time reads "00:00".
  int whole = seconds > 0 ? static_cast<int>(std::ceil(seconds)) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
  return text;
}

const char* TypeName(typeSpin t) {
  switch (t) {
    case typeSpin::Gem:
      return "Gem";
    case typeSpin::Key:
      return "Key";
    case typeSpin::Equid:
      return "Equid";
  }
  return "Gem";
}

}  // namespace spin
