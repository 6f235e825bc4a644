/*
 * Turns an animator's running clips into one PartPose per named part. Sample empties the list,
 * finds each layer's current clip by name and hands its curves to Add, which merges them in layer
 * order. A pointer from Find lasts only until the next Sample or Add, since the vector may move
 * its entries.
 */
#include "app/desktop/Pose.h"

#include <algorithm>
#include <cmath>

namespace grimward::gfx {

// Fade, flash and ghosts are left out because they change no matrix.
bool PartPose::moves() const {
  return !(offset == engine::Vec3{} && euler == engine::Vec3{} && scale == engine::Vec3::one());
}

void ModelPose::Sample(const engine::Animator& animator) {
  parts_.clear();
  if (!animator.controller) return;
  const auto& layers = animator.controller->layers;
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const int layer = static_cast<int>(l);
    std::string_view state = animator.currentState(layer);
    for (const engine::AnimClip& clip : layers[l].states) {
      if (clip.name != state) continue;
      float t = engine::ClipTime(animator.stateTime(layer), clip.length, clip.loop);
      for (const engine::AnimCurve& c : clip.curves) Add(c, t);
      // The first clip of that name wins; a state without a clip adds nothing.
      break;
    }
  }
}

void ModelPose::Add(const engine::AnimCurve& curve, float clipTime) {
  auto it = std::find_if(parts_.begin(), parts_.end(),
                         [&](const auto& p) { return p.first == curve.part; });
  if (it == parts_.end()) {
    parts_.emplace_back(curve.part, PartPose{});
    it = parts_.end() - 1;
  }
  PartPose& p = it->second;
  engine::Vec3 v = curve.Evaluate(clipTime);
  using Prop = engine::AnimCurve::Property;
  switch (curve.property) {
    case Prop::Rotation:
      p.euler = p.euler + v;
      break;
    case Prop::Position:
      p.offset = p.offset + v;
      break;
    case Prop::Scale:
      p.scale = {p.scale.x * v.x, p.scale.y * v.y, p.scale.z * v.z};
      break;
    case Prop::Fade:
      p.fade *= std::clamp(v.x, 0.0f, 1.0f);
      break;
    case Prop::Flash:
      p.flash = std::max(p.flash, std::clamp(v.x, 0.0f, 1.0f));
      break;
    case Prop::Trail:
      // Rounded to whole copies: 2.6 gives 3.
      p.ghosts = std::max(p.ghosts, static_cast<int>(std::lround(std::clamp(v.x, 0.0f, 6.0f))));
      break;
  }
}

const PartPose* ModelPose::Find(std::string_view part) const {
  for (const auto& [name, pose] : parts_)
    if (name == part) return &pose;
  return nullptr;
}

}  // namespace grimward::gfx
