#pragma once
// Pieces of the bot's steering in a fight that need no scripted player: the ground it keeps
// out of, and the heading along a path of the walkable mesh.

#include <vector>

#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace grimward::shop {

// A box on the ground (x, z), as the hero's feet see it.
struct GroundBox {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// How far from a closed toll zone the fighting hero keeps its middle: its own collider and
// a frame's step must stay out of the zone, or the toll starts flowing.
inline constexpr float kZoneMargin = 1.5f;

// The zones of the bridges still closed: a hero standing in one pays its toll, so the bot
// steps in only on purpose (its bridge errand), never while it fights.
std::vector<GroundBox> ClosedBridgeZones(engine::World& world);

// The heading `dir` for a hero at p, kept out of every box grown by `margin`: within the
// margin, the part of it that leads further in is dropped (the hero slides along the edge);
// inside the box itself, straight out by the nearest side.
engine::Vec2 KeepOut(engine::Vec3 p, engine::Vec2 dir, const std::vector<GroundBox>& boxes,
                     float margin);

// Whether a straight move of `reach` from p along dir ends in or crosses a box grown by
// `margin` (a dash would carry the hero in).
bool Crosses(engine::Vec3 p, engine::Vec2 dir, float reach, const std::vector<GroundBox>& boxes,
             float margin);

// The heading from p toward goal along the corners of a mesh path from p (the first corner
// is p put onto the mesh): toward the first corner more than a step away. A hero off the mesh
// whose path stops short of the goal stands beside a part of the mesh it cannot leave by
// path (a gap a bridge opened after the mesh was built): it heads straight at the goal.
engine::Vec2 PathHeading(engine::Vec3 p, engine::Vec3 goal,
                         const std::vector<engine::Vec3>& corners);

}  // namespace grimward::shop
