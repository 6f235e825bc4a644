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
//
// World shapes are cached: a collider's shape is rebuilt when its transform (or an
// ancestor) moves, turns or scales. Shape fields (shape, center, radius, height, size) set
// in the frame the collider was enabled count at once; set later on a collider that does
// not move, they count from the next physics step.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class QueryTriggers { Include, Ignore };

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

namespace detail {
// A collider's shape in world space.
struct WorldShape {
  int kind = 0;  // Collider::Shape
  Vec3 c;
  float r = 0;  // sphere, capsule
  float s = 0;  // capsule: half length of the vertical segment
  Quat rot;     // box
  Vec3 he;      // box half extents
};
}  // namespace detail

class Collider : public Component, private TransformWatcher {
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
  void OnDestroy() override;

 private:
  friend class Physics;
  void OnTransformChanged() override;
  // The world shape, rebuilt only when the transform or a shape field changed.
  const detail::WorldShape& shaped() const;
  struct Fields {
    Shape shape;
    Vec3 center;
    float radius, height;
    Vec3 size;
    bool operator==(const Fields&) const = default;
  };
  Fields fields() const { return {shape, center, radius, height, size}; }
  std::uint64_t id_ = 0;
  bool registered_ = false;
  bool queued_ = false;  // in the physics module's list of moved colliders
  Physics* physics_ = nullptr;
  mutable std::uint64_t builtFor_ = ~std::uint64_t{0};  // transform version of the cache
  mutable Fields builtFrom_{};
  mutable detail::WorldShape world_;
  mutable Bounds bounds_;
  std::vector<Collider*> partners_;  // the other sides of its open pairs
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
  struct Span {
    Vec3 lo, hi;
  };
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
  // The physics step, in its phases: bodies move, colliders are brought up to date, the
  // broadphase finds the pairs that start and end touching, and their events are delivered.
  void Step();
  struct ContactEvent {
    std::pair<std::uint64_t, std::uint64_t> key;
    Ref<Collider> a, b;
    bool start;
  };
  using ContactEvents = std::vector<ContactEvent>;
  void MoveBodies(float dt);
  void RefreshColliders();
  void RefreshLayerBits();
  // The grid's buckets filled for this step; returns their count.
  std::size_t BuildGrid();
  void FindStarts(std::size_t buckets, ContactEvents& events);
  void Consider(std::size_t i, std::size_t j, ContactEvents& events);
  void FindEnds(ContactEvents& events);
  void DeliverContacts(ContactEvents& events);
  void Register(Collider& c);
  void Unregister(Collider& c);
  bool Eligible(const Collider& c, LayerMask mask, QueryTriggers q) const;

  World* world_;
  std::uint64_t nextId_ = 1;
  using Key = std::pair<std::uint64_t, std::uint64_t>;  // (lower id, higher id)
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
    }
  };
  struct Pair {
    Ref<Collider> a, b;
    std::uint64_t seen = 0;  // the last step that found them touching
  };
  // Brings every live collider's cached shape and bounds up to date.
  void Sync() const;
  // Moved since the last sync, and enabled since the last step (whose fields may still be
  // set by their builder); only these are brought up to date between steps.
  mutable std::vector<Collider*> moved_, fresh_;
  std::size_t IndexOf(const Collider& c) const;
  void OpenPair(const Key& key, Collider& a, Collider& b);
  bool ClosePair(const Key& key, Collider& a, Collider& b);

  std::vector<Collider*> live_;                     // enabled colliders on active objects, by id
  std::vector<std::uint64_t> ids_;                  // their ids, for the lookups
  mutable std::vector<Span> boxes_;                 // their bounds, index for index, slightly loose
  mutable std::vector<detail::WorldShape> shapes_;  // and their shapes, packed for the sweep
  void Store(std::size_t i, const Collider& c) const;
  // The queries' index: per layer, live indices by the low x of their bounds (very wide ones
  // apart), so a search looks only at the layers of its mask. Rebuilt when the live set or
  // any object's layer changed; a layer whose colliders moved is re-sorted on its next use.
  struct LayerList {
    std::vector<std::pair<float, std::uint32_t>> byX;
    std::vector<std::uint32_t> wide;  // wider than kWide along x: always looked at
    float widest = 0;                 // of the entries in byX
    bool stale = false;
  };
  static constexpr float kWide = 16;
  static constexpr int kNoLayer = 32;
  void Index() const;
  void Refresh(LayerList& list) const;
  template <class F>
  void Within(LayerMask mask, const Span& around, F&& visit) const;
  mutable LayerList layers_[32];
  mutable std::vector<std::uint8_t> layerOf_;  // each live index's list (kNoLayer: none)
  mutable std::uint64_t layerEpoch_ = ~std::uint64_t{0};
  mutable bool byXRebuild_ = true;
  mutable std::vector<std::pair<float, Collider*>> hits_;  // OverlapSphere's scratch
  std::vector<Rigidbody*> bodies_;
  // Looked up by key; never walked in an order that reaches the results.
  std::unordered_map<Key, Pair, KeyHash> pairs_;
  std::uint64_t steps_ = 0;
  // The broadphase grid over x and z, hashed into a flat table rebuilt each step (kept
  // between steps for its memory): bucket b holds cells_[start_[b] .. start_[b + 1]).
  static constexpr float kCell = 4;
  static constexpr std::int64_t kMaxCells = 64;
  struct CellEntry {
    std::int32_t x, z;
    std::uint32_t i;
  };
  struct CellRange {
    std::int32_t x0, x1, z0, z1;  // empty when x1 < x0
  };
  std::vector<CellEntry> cells_;
  std::vector<CellRange> range_;  // per live index
  std::vector<std::uint32_t> start_, fill_;
  // Per live index: its layer bit and the layers it meets; redone when the live set, a
  // layer or the layer matrix changed.
  std::vector<LayerMask> bit_, meets_;
  bool bitsStale_ = true;
  std::uint64_t bitsEpoch_ = 0;
  std::vector<const GameObject*> owner_;  // per live index, copied each step
  std::vector<char> trigger_;
  std::vector<std::size_t> big_;
  std::vector<char> bigFlag_;
  std::uint32_t matrix_[32];
};

// Shape overlap tests, exposed for tests.
bool Overlaps(const Collider& a, const Collider& b);

}  // namespace engine
