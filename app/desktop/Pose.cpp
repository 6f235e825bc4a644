/*
 * Turns an animator's state into a bend of the drawn model: PoseOf reads the first layer's state
 * name and time, PoseKindOf picks a family by substring, and PoseFor computes the pose from the
 * time. Nothing is kept between calls, so the same state, time and length give the same pose.
 */
#include "app/desktop/Pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace grimward::gfx {

namespace {
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

bool Pose::still() const {
  return offset == engine::Vec3{} && euler == engine::Vec3{} && scale == engine::Vec3::one() &&
         ghosts == 0;
}

PoseKind PoseKindOf(std::string_view state) {
  std::string s(state);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The first match wins, so the order of the tests ranks the families: "DashAttack" is a Dash,
  // "RunAttack" an Attack.
  if (Has(s, "die") || Has(s, "death") || Has(s, "dead")) return PoseKind::Death;
  if (Has(s, "dash")) return PoseKind::Dash;
  if (Has(s, "attack") || Has(s, "shoot") || Has(s, "skill") || Has(s, "slot") || Has(s, "cast"))
    return PoseKind::Attack;
  if (Has(s, "run") || Has(s, "fly") || Has(s, "walk") || Has(s, "move")) return PoseKind::Run;
  if (Has(s, "idle") || Has(s, "hover") || Has(s, "bob")) return PoseKind::Idle;
  return PoseKind::None;
}

Pose PoseFor(PoseKind kind, float t, float length) {
  constexpr float kTau = 2 * engine::kPi;
  float len = length > 0 ? length : 1;
  Pose p;
  switch (kind) {
    case PoseKind::None:
      break;
    case PoseKind::Idle:
      p.offset.y = 0.06f * (0.5f - 0.5f * std::cos(kTau * t / 1.2f));
      break;
    case PoseKind::Run:
      p.euler.x = 14;
      p.offset.y = 0.1f * std::fabs(std::sin(kTau * t * 1.6f));
      break;
    case PoseKind::Attack: {
      // Half a sine wave: nothing at the start, the full lunge halfway through the clip, back to
      // rest at its end and after.
      float k = std::sin(engine::kPi * std::clamp(t / len, 0.0f, 1.0f));
      p.offset.z = 0.4f * k;
      p.euler.x = 10 * k;
      break;
    }
    case PoseKind::Death: {
      // Done at 80% of the clip, 0.8 s into a clip of 1 s; Smooth clamps, so the body stays down
      // from then on.
      float k = Smooth(t / (len * 0.8f));
      p.euler.z = 85 * k;
      p.offset.y = -0.15f * k;
      break;
    }
    case PoseKind::Dash:
      p.euler.x = 20;
      p.scale = {0.85f, 0.9f, 1.35f};
      p.ghosts = 3;
      break;
  }
  return p;
}

Pose PoseOf(const engine::Animator& animator) {
  std::string_view state = animator.currentState(0);
  float length = 1;
  // Without a controller or a clip of that name the length stays 1 second.
  if (animator.controller && !animator.controller->layers.empty())
    for (const auto& clip : animator.controller->layers[0].states)
      if (clip.name == state) length = clip.length;
  return PoseFor(PoseKindOf(state), animator.stateTime(0), length);
}

}  // namespace grimward::gfx
