#pragma once
// The fight's world from scene.json: the floor, walls and rocks, the enemy house, the
// bridges' locks and zones, the healing zones and hole traps, and the navmesh built from
// the floor with the walls, rocks and bridge locks cut out.

#include <vector>

#include "content/data/ContentData.h"
#include "engine/core/World.h"
#include "engine/nav/Nav.h"

namespace grimward {

struct WorldRefs {
  engine::Ref<engine::GameObject> root;       // "World"
  engine::Ref<engine::GameObject> house;      // "EnemyHouse", when built
  engine::Ref<engine::GameObject> heroStart;  // "HeroStart" marker
  std::vector<engine::Ref<engine::GameObject>> ground, walls, rocks;
  std::vector<engine::Ref<engine::GameObject>> bridgeLocks, bridgeZones;  // by bridge id
  std::vector<engine::Ref<engine::GameObject>> buffZones, holeTraps;
  bool navBuilt = false;
};

struct WorldLayoutOptions {
  // Off when another builder places the house (the enemy side does, at the same position).
  bool houseMarker = true;
  bool buildNavMesh = true;
  // The walkers' radii, so the mesh of each one's clearance is built with the scene.
  std::vector<float> agentRadii{};
  // Bridges paid off for good: their locks are left out of the navmesh.
  std::vector<int> openBridges{};
};

// Builds the layout under a new root "World" and sets the layer contacts of the fight.
// Walls, rocks and bridge locks are solid colliders on the Wall layer tagged Defense; the
// floor is on the Ground layer; bridge zones and healing zones are Zone triggers.
WorldRefs BuildWorldLayout(engine::World& world, const SceneLayout& layout,
                           const WorldLayoutOptions& options = {});

// A primitive mesh part under parent (the meshes are unit shapes scaled to size).
engine::GameObject& AddMeshPart(engine::World& w, engine::GameObject& parent, const char* mesh,
                                engine::Vec3 at, engine::Vec3 scale, engine::Color color);

// The navmesh sources: two triangles per floor box top, and the blocking boxes.
std::vector<engine::Vec3> GroundTriangles(const SceneLayout& layout);
std::vector<engine::NavObstacle> NavObstacles(const SceneLayout& layout,
                                              const std::vector<int>& openBridges = {});

}  // namespace grimward
