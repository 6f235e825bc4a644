#pragma once
// The parts an enemy and a boss are built from alike: the standing capsule with its kinematic
// body and walker on the root, and the Container > Body > Model chain with the model's look,
// its animator and the PosBullet muzzle.

#include <functional>
#include <memory>
#include <string>

#include "content/data/ContentData.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/enemies/UnitParts.h"

namespace grimward {

// A capsule standing on the unit's feet; a trigger unless the unit is pushed by what it hits.
void SetUnitCapsule(engine::Collider& c, float radius, float height, bool trigger = true);

// The root's collider (a trigger capsule), kinematic body and walker (speed 0 for a unit
// that stands; agentRadius its clearance from walls), in that order. The unit component goes on
// after them.
struct UnitBody {
  engine::Collider& col;
  engine::NavAgent& agent;
};
UnitBody AddUnitBody(engine::GameObject& root, float radius, float height, float walkSpeed,
                     float agentRadius);

// A unit's model under its "Model" object: the parts, or a plain capsule when there are none.
// Returns the renderer that shows the stun tint (the first part).
engine::MeshRenderer& BuildUnitModel(engine::World& w, engine::GameObject& model,
                                     const Visual& parts, const std::string& name);

// What differs between the units' rigs (held only for the build).
struct UnitRig {
  const std::string& name;  // the capsule material's name when the model has no parts
  const Visual& model;
  std::shared_ptr<const engine::AnimController> controller;
  engine::Vec3 muzzle{};  // PosBullet, local to Body
  // Adds the component that forwards the animator's events to the unit (on Model, right after
  // its animator).
  std::function<void(engine::GameObject& model)> addEvents;
};

// Builds Container > Body > Model under root and the PosBullet muzzle under Body, and points
// the unit's Container, Body, MeshEnemy, Anim and PosBullet at them.
void BuildUnitRig(engine::World& w, engine::GameObject& root, enemies::UnitBase& unit,
                  const UnitRig& rig);

}  // namespace grimward
