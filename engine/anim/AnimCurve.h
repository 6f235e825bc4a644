#pragma once
// Keyframed curves on a clip: how a named part of the animated model turns (degrees), moves,
// stretches, fades (alpha), flashes (mix to white) or trails copies of itself (their count)
// over the clip's time. The animator carries them with its clips but never
// reads them; whoever draws the model evaluates them at the state's time.

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct AnimKey {
  float time = 0;
  Vec3 value{};  // fade, flash and trail use x alone
};

struct AnimCurve {
  enum class Property { Rotation, Position, Scale, Fade, Flash, Trail };
  // How a span between two keys is crossed: straight, held at the first key, smooth at both
  // ends, slow start, slow finish.
  enum class Ease { Linear, Step, Smooth, In, Out };
  std::string part;  // a named object under the animator's own; empty: the animator's own
  Property property = Property::Rotation;
  Ease ease = Ease::Smooth;
  std::vector<AnimKey> keys;  // by time; the first key's value holds before it, the last's after

  Vec3 Evaluate(float time) const;
};

// The time at which a clip of `length` is shown `elapsed` seconds after its state began:
// wrapped when it loops, held at the end when it does not.
float ClipTime(float elapsed, float length, bool loop);

}  // namespace engine
