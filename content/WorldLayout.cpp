/*
 * Turns the scene's layout data into game objects under one root and prepares the navmesh input
 * from the same data. BuildWorldLayout makes one group object per kind of thing, fills it through
 * Child and Box, and returns refs to what it placed. The navmesh input does not come from the
 * colliders: GroundTriangles and NavObstacles work it out from the layout again. A change to how a
 * floor, wall, rock or lock is placed therefore has to be made on both sides, or walkers and
 * colliders will disagree.
 */
#include "content/WorldLayout.h"

#include <algorithm>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/Layers.h"

namespace grimward {

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

GameObject& Child(World& w, GameObject& parent, const std::string& name, GameLayer layer) {
  GameObject& go = w.CreateEmpty(name, &parent.transform());
  go.layer = LayerIndex(layer);
  return go;
}

void AddMesh(World& w, GameObject& go, const char* mesh, Vec3 scale, engine::Color color) {
  AddMeshPart(w, go, mesh, {}, scale, color).name = "Mesh";
}

// A box object: placed and turned, with a box collider of its size and, when shown, a mesh.
GameObject& Box(World& w, GameObject& parent, const std::string& name, const BoxData& b,
                GameLayer layer, bool trigger, bool visible) {
  GameObject& go = Child(w, parent, name, layer);
  // This is a world position, not a local one, so a box under a moved parent such as a bridge
  // still lands on its own centre, the same point Obstacle uses.
  go.transform().set_position(b.center);
  go.transform().set_eulerAngles({0, b.yaw, 0});
  auto& col = go.AddComponent<engine::Collider>();
  col.shape = engine::Collider::Shape::Box;
  // The object's own scale is left alone: the full size goes to the collider here and to the scale
  // of the mesh child below.
  col.size = b.size;
  col.isTrigger = trigger;
  if (visible) AddMesh(w, go, "box", b.size, b.color);
  return go;
}

engine::NavObstacle Obstacle(const BoxData& b) {
  // The obstacle is given half extents while BoxData holds full sizes: a wall of size {4, 2, 1}
  // becomes {2, 1, 0.5}.
  return {b.center, b.size * 0.5f, engine::Quat::Euler(0, b.yaw, 0)};
}

}  // namespace

GameObject& AddMeshPart(World& w, GameObject& parent, const char* mesh, Vec3 at, Vec3 scale,
                        engine::Color color) {
  GameObject& part = w.CreateEmpty(std::string("Mesh_") + mesh, &parent.transform());
  // The layer is copied once, so the parent must have its layer before parts are added.
  part.layer = parent.layer;
  part.transform().set_localPosition(at);
  part.transform().set_localScale(scale);
  auto& r = part.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  // Each part gets a material of its own, so recolouring one part leaves the others as they are.
  r.material = std::make_shared<engine::Material>();
  r.material->name = mesh;
  r.material->color = color;
  return part;
}

std::vector<Vec3> GroundTriangles(const SceneLayout& layout) {
  std::vector<Vec3> tris;
  for (const BoxData& g : layout.ground) {
    engine::Quat q = engine::Quat::Euler(0, g.yaw, 0);
    // The middle of the top face: a floor centred at y -0.5 with height 1 gives a top at y 0.
    Vec3 top = g.center + Vec3{0, g.size.y * 0.5f, 0};
    float hx = g.size.x * 0.5f, hz = g.size.z * 0.5f;
    Vec3 c[4] = {top + q * Vec3{-hx, 0, -hz}, top + q * Vec3{hx, 0, -hz}, top + q * Vec3{hx, 0, hz},
                 top + q * Vec3{-hx, 0, hz}};
    // Both triangles share the diagonal from c[0] to c[2] and run round the face in the same
    // direction.
    tris.insert(tris.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
  }
  return tris;
}

std::vector<engine::NavObstacle> NavObstacles(const SceneLayout& layout,
                                              const std::vector<int>& openBridges) {
  std::vector<engine::NavObstacle> out;
  for (const BoxData& w : layout.walls) out.push_back(Obstacle(w));
  // A rock's position is its foot, so the box is raised by half the height. With radius 1 and
  // height 2 at y 0, the centre is at y 1 and the half extents are {1, 1, 1}. The box is square,
  // so its corners reach past the round rock.
  for (const RockData& r : layout.rocks)
    out.push_back({r.pos + Vec3{0, r.height * 0.5f, 0}, {r.radius, r.height * 0.5f, r.radius}, {}});
  for (const BridgeData& b : layout.bridges)
    if (std::find(openBridges.begin(), openBridges.end(), b.id) == openBridges.end())
      out.push_back(Obstacle(b.wallBox));
  return out;
}

WorldRefs BuildWorldLayout(World& w, const SceneLayout& layout, const WorldLayoutOptions& options) {
  ApplyLayerContacts(engine::Physics::Of(w));
  WorldRefs refs;
  GameObject& root = w.CreateEmpty("World");
  refs.root = root.ref();

  GameObject& ground = Child(w, root, "Ground", GameLayer::Ground);
  // Refs are pushed in layout order, so refs.ground[i] belongs to layout.ground[i]; walls and
  // rocks keep the same rule.
  for (std::size_t i = 0; i < layout.ground.size(); ++i)
    refs.ground.push_back(Box(w, ground, "Floor" + std::to_string(i), layout.ground[i],
                              GameLayer::Ground, false, true)
                              .ref());

  GameObject& walls = Child(w, root, "Walls", GameLayer::Wall);
  for (std::size_t i = 0; i < layout.walls.size(); ++i) {
    GameObject& go =
        Box(w, walls, "Wall" + std::to_string(i), layout.walls[i], GameLayer::Wall, false, true);
    go.tag = KeySave::Defense;
    refs.walls.push_back(go.ref());
  }

  GameObject& rocks = Child(w, root, "Rocks", GameLayer::Wall);
  for (std::size_t i = 0; i < layout.rocks.size(); ++i) {
    const RockData& r = layout.rocks[i];
    GameObject& go = Child(w, rocks, "Rock" + std::to_string(i), GameLayer::Wall);
    go.tag = KeySave::Defense;
    go.transform().set_position(r.pos);
    auto& col = go.AddComponent<engine::Collider>();
    col.shape = engine::Collider::Shape::Capsule;
    col.radius = r.radius;
    // A capsule cannot be shorter than its two round ends. Radius 1.5 with height 2 gives a
    // collider 3 high, and the centre is taken from that raised height so the foot stays at the
    // rock's position.
    col.height = std::max(r.height, 2 * r.radius);
    col.center = {0, col.height * 0.5f, 0};
    AddMesh(w, go, "cylinder", {2 * r.radius, r.height, 2 * r.radius}, {0.45f, 0.42f, 0.4f, 1});
    refs.rocks.push_back(go.ref());
  }

  if (options.houseMarker) {
    GameObject& house = Child(w, root, "EnemyHouse", GameLayer::Default);
    house.transform().set_position(layout.house);
    refs.house = house.ref();
  }
  GameObject& start = Child(w, root, "HeroStart", GameLayer::Default);
  start.transform().set_position(layout.heroStart);
  refs.heroStart = start.ref();

  GameObject& bridges = Child(w, root, "Bridges", GameLayer::Default);
  // Every bridge adds one lock and one zone, so entry i of both ref lists belongs to
  // layout.bridges[i], whatever its id. Locks are built for open bridges too: openBridges only
  // affects the navmesh.
  for (const BridgeData& b : layout.bridges) {
    GameObject& bridge = Child(w, bridges, "Bridge" + std::to_string(b.id), GameLayer::Default);
    bridge.transform().set_position(b.pos);
    GameObject& lock = Box(w, bridge, "WallLock", b.wallBox, GameLayer::Wall, false, true);
    lock.tag = KeySave::Defense;
    refs.bridgeLocks.push_back(lock.ref());
    refs.bridgeZones.push_back(
        Box(w, bridge, "ColBridge", b.zoneBox, GameLayer::Zone, true, false).ref());
  }

  GameObject& zones = Child(w, root, "BuffZones", GameLayer::Zone);
  for (std::size_t i = 0; i < layout.buffZones.size(); ++i) {
    const BuffZoneData& z = layout.buffZones[i];
    GameObject& go = Child(w, zones, "BuffHealth" + std::to_string(i), GameLayer::Zone);
    go.transform().set_position(z.pos);
    auto& col = go.AddComponent<engine::Collider>();
    col.shape = engine::Collider::Shape::Sphere;
    col.radius = z.r;
    col.isTrigger = true;
    AddMesh(w, go, "cylinder", {2 * z.r, 0.05f, 2 * z.r}, {0.3f, 0.9f, 0.4f, 0.35f});
    refs.buffZones.push_back(go.ref());
  }

  GameObject& traps = Child(w, root, "HoleTraps", GameLayer::Default);
  for (std::size_t i = 0; i < layout.holeTraps.size(); ++i) {
    GameObject& go = Child(w, traps, "TrapHole" + std::to_string(i), GameLayer::Default);
    go.transform().set_position(layout.holeTraps[i].pos);
    // The disc has a fixed size that does not follow the trap's reach, and no collider is added
    // here.
    AddMesh(w, go, "cylinder", {3, 0.05f, 3}, {0.15f, 0.1f, 0.1f, 1});
    refs.holeTraps.push_back(go.ref());
  }

  // navBuilt also stays false when the build is switched off, so false alone does not mean that a
  // build failed.
  if (options.buildNavMesh) {
    engine::NavBuildSettings nav;
    nav.moreAgentRadii = options.agentRadii;
    refs.navBuilt = engine::NavMesh::Of(w).Build(GroundTriangles(layout),
                                                 NavObstacles(layout, options.openBridges), nav);
  }
  return refs;
}

}  // namespace grimward
