#pragma once
// Navigation: a walkable mesh built with Recast from the map's ground triangles and its
// wall boxes, path queries with Detour, and agents that walk their paths at constant speed.
//
// The transform is authoritative: every step starts from where the object is now (so code
// that moves an agent's object by hand just works), snaps it onto the walkable area when it
// is within the agent's snap distance, and re-plans when it was moved. A disabled agent is
// off the mesh; enabling it attaches it at the nearest walkable point. isStopped halts it
// but keeps its destination. The agent turns its object toward its velocity.
//
// Each agent keeps its radius from walls and ledges: the mesh is built once per radius class.
// The narrowest comes from the build settings, eroded by its radius in whole cells; wider
// ones get half a cell more, so they keep it round corners too, and are built up front from
// the settings' list or the first time an agent of that radius asks.

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct NavObstacle {
  Vec3 center;
  Vec3 halfExtents;
  Quat rotation;
};

struct NavBuildSettings {
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;           // the narrowest class: smaller agents walk it too
  std::vector<float> moreAgentRadii;  // wider classes to build up front
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
};

class NavMesh {
 public:
  explicit NavMesh(World& world);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;
  static NavMesh& Of(World& world) { return world.Module<NavMesh>(); }

  // Builds from ground triangles (three points each, any winding) with the obstacles cut
  // out. False (and logged) when nothing walkable came out.
  bool Build(const std::vector<Vec3>& groundTriangles, const std::vector<NavObstacle>& obstacles,
             const NavBuildSettings& settings = {});
  bool built() const;
  // The nearest walkable point within maxDistance (horizontally and vertically), for an
  // agent of that radius (0: the narrowest class).
  bool SamplePosition(Vec3 p, float maxDistance, Vec3& out, float agentRadius = 0) const;
  // Corners of the shortest path from a to b (b is moved onto the mesh if needed).
  bool FindPath(Vec3 a, Vec3 b, std::vector<Vec3>& corners, float agentRadius = 0) const;
  // The wall clearance the mesh of that radius keeps (the radius rounded up to cells).
  float ClearanceFor(float agentRadius) const;

 private:
  friend class NavAgent;
  void Step(float dt);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<class NavAgent*> agents_;
};

class NavAgent : public Component {
 public:
  float speed = 3.5f;
  float angularSpeed = 360;  // degrees per second
  float snapDistance = 1;
  float radius = 0.5f;  // kept from walls and ledges
  bool isStopped = false;

  bool isOnNavMesh() const;
  // False (and nothing changes) when the agent is not on the mesh.
  bool SetDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return !corners_.empty(); }
  Vec3 velocity() const { return velocity_; }
  float remainingDistance() const;
  // Forgets the destination and stands still.
  void ResetPath();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;
  bool Attach();
  void Step(NavMesh& mesh, float dt);

  bool attached_ = false;
  bool listed_ = false;  // in the mesh's agent list (between OnEnable and OnDisable)
  bool hasDestination_ = false;
  bool dirty_ = false;
  Vec3 destination_{};
  Vec3 last_{};
  Vec3 velocity_{};
  std::vector<Vec3> corners_;
};

}  // namespace engine
