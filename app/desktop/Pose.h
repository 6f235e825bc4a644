#pragma once
// How an animator's current state bends the drawn model: an offset, a rotation and a
// stretch in the animator object's own frame (+z forward). Read-only: the game state is
// never touched, the pose is only drawn.

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/math/Math.h"

namespace grimward::gfx {

enum class PoseKind { None, Idle, Run, Attack, Death, Dash };

// The pose family of a state by its name: idle/hover/bob, run/fly/walk, attack/shoot/skill,
// die/death, dash. Anything else keeps the model still.
PoseKind PoseKindOf(std::string_view state);

struct Pose {
  engine::Vec3 offset{};
  engine::Vec3 euler{};  // degrees
  engine::Vec3 scale = engine::Vec3::one();
  int ghosts = 0;  // faded copies trailing behind (the dash streak)
  bool still() const;
};

// stateTime in seconds since the state began; clipLength its clip's length (> 0).
Pose PoseFor(PoseKind kind, float stateTime, float clipLength);
// The pose of the animator's first layer now.
Pose PoseOf(const engine::Animator& animator);

}  // namespace grimward::gfx
