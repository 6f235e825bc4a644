/*
 * Samples keyframed curves and maps elapsed time to clip time. ClipTime's result suits Evaluate,
 * which finds the surrounding keys by a linear scan and blends them by the eased fraction.
 */
#include "engine/anim/AnimCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Eased(AnimCurve::Ease ease, float k) {
  switch (ease) {
    case AnimCurve::Ease::Linear:
      return k;
    case AnimCurve::Ease::Step:
      return 0;
    case AnimCurve::Ease::Smooth:
      return k * k * (3 - 2 * k);
    case AnimCurve::Ease::In:
      return k * k;
    case AnimCurve::Ease::Out:
      return 1 - (1 - k) * (1 - k);
  }
  return k;
}
}  // namespace

Vec3 AnimCurve::Evaluate(float time) const {
  if (keys.empty()) return property == Property::Scale ? Vec3::one() : Vec3{};
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const AnimKey& a = keys[i - 1];
    const AnimKey& b = keys[i];
    // With keys sorted by time, getting past this line means a.time < time <= b.time, so k stays
    // within 0 to 1.
    if (time > b.time) continue;
    float span = b.time - a.time;
    float k = span > 0 ? Eased(ease, (time - a.time) / span) : 1;
    return a.value + (b.value - a.value) * k;
  }
  return keys.back().value;
}

float ClipTime(float elapsed, float length, bool loop) {
  // Written as a negation so a NaN length also gives 0, and fmod below never divides by zero.
  if (!(length > 0)) return 0;
  if (loop) return std::fmod(std::max(elapsed, 0.0f), length);
  return std::clamp(elapsed, 0.0f, length);
}

}  // namespace engine
