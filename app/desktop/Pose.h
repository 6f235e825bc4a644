#pragma once
// How an animator's clips bend the drawn model: each layer's current clip, at the state's
// own time, moves named parts (and the whole model) by its keyframed curves. Read-only: the
// game state is never touched, the pose is only drawn.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Math.h"

namespace grimward::gfx {

// What the curves do to one part, in the part's own frame (+z forward for the whole model).
struct PartPose {
  engine::Vec3 offset{};
  engine::Vec3 euler{};  // degrees
  engine::Vec3 scale = engine::Vec3::one();
  float fade = 1;   // alpha multiplier
  float flash = 0;  // 0 own colour .. 1 white
  int ghosts = 0;   // faded copies trailing behind (the dash streak)
  bool moves() const;
};

class ModelPose {
 public:
  // Samples every layer's current clip at its state time (wrapped when it loops).
  void Sample(const engine::Animator& animator);
  // Adds one curve's value at a clip time (several curves of a part combine: turns and moves
  // add, stretches and fades multiply, flashes and trails take the largest).
  void Add(const engine::AnimCurve& curve, float clipTime);
  // The pose of a named part, or null when no curve names it; "" is the whole model.
  const PartPose* Find(std::string_view part) const;
  bool empty() const { return parts_.empty(); }
  void clear() { parts_.clear(); }

 private:
  std::vector<std::pair<std::string, PartPose>> parts_;
};

}  // namespace grimward::gfx
