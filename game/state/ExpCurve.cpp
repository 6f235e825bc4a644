#include "game/state/ExpCurve.h"

#include <cmath>
#include <limits>

std::int32_t ExpForLevel(std::int32_t level) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // Kept as separate float steps: the exponent is rounded to single precision on purpose.
  float x = static_cast<float>(level) * 0.1f;
  x = x + 1.0f;
  double p = std::pow(2.0, static_cast<double>(x));
  if (!std::isfinite(p) || p >= static_cast<double>(kMax)) return static_cast<std::int32_t>(kMax);
  if (p < 0) p = 0;
  std::int64_t need = static_cast<std::int64_t>(p) * 200;
  return static_cast<std::int32_t>(need > kMax ? kMax : need);
}
