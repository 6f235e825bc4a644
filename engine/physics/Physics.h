#pragma once
// Physics: spheres, upright capsules and oriented boxes; overlap and sphere-cast queries;
// trigger pairs; bodies that fly under gravity. No contact response.
//
// Queries see the current transforms and consider enabled colliders on active objects
// whose layer is in the mask; triggers are included unless told otherwise. Overlap
// results come nearest first (distance from the centre to the collider's surface, ties by
// collider id), so "the first collider found" is deterministic.
//
// Trigger pairs: a pair starts when two colliders overlap and at least one is a trigger
// (and the layer matrix allows it); it then lasts while they overlap, even if both turn
// solid. Starts and ends are gathered first, then delivered in (lower id, higher id) order
// to the components of both objects; every side not destroyed by then gets every event,
// whatever earlier handlers of the batch did. A pair that cannot stay open (a side was
// disabled or destroyed meanwhile) is closed at once with an exit to the sides still active.
// Disabling a collider, deactivating or destroying its object ends its pairs at once with an
// exit to the other side.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class QueryTriggers { Include, Ignore };

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

class Collider : public Component {
 public:
  enum class Shape { Sphere, Capsule, Box };
  struct Bounds {
    Vec3 center, extents;
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
  };

  Shape shape = Shape::Sphere;
  Vec3 center{};        // local offset
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule: total height along world up
  Vec3 size{1, 1, 1};   // box
  bool isTrigger = false;

  // World AABB of the shape, whether or not the collider is enabled.
  Bounds bounds() const;
  std::uint64_t id() const { return id_; }
  // Distance from a world point to the surface (0 inside).
  float DistanceTo(Vec3 point) const;
  Vec3 ClosestPoint(Vec3 point) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  std::uint64_t id_ = 0;
};

// Moves its object each physics step when not kinematic: v += g dt (with gravity), p += v dt.
class Rigidbody : public Component {
 public:
  Vec3 velocity{};
  bool useGravity = false;
  bool isKinematic = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

struct CastHit {
  Ref<Collider> collider;
  Vec3 point, normal;
  float distance = 0;
};

class Physics {
 public:
  explicit Physics(World& world);
  static Physics& Of(World& world) { return world.Module<Physics>(); }

  Vec3 gravity{0, -9.81f, 0};
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  std::vector<Ref<Collider>> OverlapSphere(Vec3 centre, float radius, LayerMask mask,
                                           QueryTriggers q = QueryTriggers::Include) const;
  // The nearest contact of a sphere moved along dir within maxDistance; colliders that
  // already overlap the start sphere are ignored.
  std::optional<CastHit> SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance,
                                    LayerMask mask, QueryTriggers q = QueryTriggers::Include) const;
  bool InContact(const Collider& a, const Collider& b) const;
  int pairCount() const { return static_cast<int>(pairs_.size()); }

  // Trigger delivery to a component's hooks.
  static void CallEnter(Component& c, Collider& other);
  static void CallExit(Component& c, Collider& other);

 private:
  friend class Collider;
  friend class Rigidbody;
  void Step();
  void Register(Collider& c);
  void Unregister(Collider& c);
  bool Eligible(const Collider& c, LayerMask mask, QueryTriggers q) const;
  bool IsLive(const Collider& c) const;

  World* world_;
  std::uint64_t nextId_ = 1;
  std::vector<Collider*> live_;  // enabled colliders on active objects, by id
  std::vector<Rigidbody*> bodies_;
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Ref<Collider>, Ref<Collider>>> pairs_;
  std::uint32_t matrix_[32];
};

// Shape overlap tests, exposed for tests.
bool Overlaps(const Collider& a, const Collider& b);

}  // namespace engine
