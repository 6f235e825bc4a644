/*
 * Steers the fighting hero on the ground plane, where a Vec2's y stands for z. ClosedBridgeZones
 * reads the boxes to avoid from the scene; KeepOut bends a heading around them and Crosses tests a
 * straight move against them, both growing the boxes by a margin. PathHeading is independent of
 * the boxes and turns a mesh path into a heading.
 */
#include "app/shop/FightSteering.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "game/allies/BridgeControl.h"

namespace grimward::shop {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kNear = 0.3f;   // a corner this close is where the hero stands
constexpr float kShort = 3.0f;  // a path ending this far from its goal stops short of it

GroundBox Grown(const GroundBox& b, float m) {
  return {b.minX - m, b.minZ - m, b.maxX + m, b.maxZ + m};
}

bool Inside(const GroundBox& b, float x, float z) {
  return x > b.minX && x < b.maxX && z > b.minZ && z < b.maxZ;
}

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vec2 Toward(Vec3 p, Vec3 q) { return engine::Normalized(Vec2{q.x - p.x, q.z - p.z}); }

// The outward normal of the side of b nearest to (x, z).
Vec2 NearestSide(const GroundBox& b, float x, float z) {
  const float d[4] = {x - b.minX, b.maxX - x, z - b.minZ, b.maxZ - z};
  const Vec2 n[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (d[i] < d[best]) best = i;
  return n[best];
}

}  // namespace

std::vector<GroundBox> ClosedBridgeZones(engine::World& world) {
  std::vector<GroundBox> out;
  engine::GameObject* bridges = world.Find("World/Bridges");
  if (!bridges) return out;
  engine::Transform& t = bridges->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform& bridge = t.GetChild(i);
    auto* control = bridge.gameObject().GetComponent<BridgeControl>();
    engine::Transform* zone = bridge.Find("ColBridge");
    auto* col = zone ? zone->gameObject().GetComponent<engine::Collider>() : nullptr;
    // A bridge with no toll left adds no box, so the hero may walk through its zone.
    if (!control || !col || control->CoinUnlock <= 0) continue;
    engine::Collider::Bounds b = col->bounds();
    out.push_back({b.min().x, b.min().z, b.max().x, b.max().z});
  }
  return out;
}

Vec2 KeepOut(Vec3 p, Vec2 dir, const std::vector<GroundBox>& boxes, float margin) {
  for (const GroundBox& box : boxes) {
    if (Inside(box, p.x, p.z)) return NearestSide(box, p.x, p.z);
    const GroundBox g = Grown(box, margin);
    if (!Inside(g, p.x, p.z)) continue;
    Vec2 n = NearestSide(g, p.x, p.z);
    // Negative when dir leads inward. For a box from 0 to 4 on both axes, margin 1.5 and p at (5,
    // 2), n is (1, 0); dir (-0.6, 0.8) gives -0.6, and taking that part out leaves (0, 0.8),
    // normalized to (0, 1).
    float in = dir.x * n.x + dir.y * n.y;
    if (in < 0) dir = {dir.x - in * n.x, dir.y - in * n.y};
  }
  // A heading straight at the edge has nothing left after the cut, and normalizing so short a rest
  // would only magnify rounding noise.
  if (std::hypot(dir.x, dir.y) < 1e-4f) return {};
  return engine::Normalized(dir);
}

bool Crosses(Vec3 p, Vec2 dir, float reach, const std::vector<GroundBox>& boxes, float margin) {
  for (const GroundBox& box : boxes) {
    const GroundBox g = Grown(box, margin);
    // Sampling starts at 0, so a hero already within the margin counts as crossing even when dir
    // leads away.
    for (float s = 0; s <= reach; s += 0.25f)
      if (Inside(g, p.x + dir.x * s, p.z + dir.y * s)) return true;
  }
  return false;
}

Vec2 PathHeading(Vec3 p, Vec3 goal, const std::vector<Vec3>& corners) {
  if (corners.empty()) return Toward(p, goal);
  // Both signs are needed to leave the path: a hero on the mesh still follows a path that stops
  // short, and one slightly off it still follows a path that arrives.
  const bool offMesh = Flat(corners.front(), p) > kNear;
  const bool stopsShort = Flat(corners.back(), goal) > kShort;
  if (offMesh && stopsShort) return Toward(p, goal);
  for (Vec3 c : corners)
    if (Flat(c, p) > kNear) return Toward(p, c);
  return Toward(p, goal);
}

}  // namespace grimward::shop
