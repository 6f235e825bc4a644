#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A collider's shape in world space.
struct WorldShape {
  Collider::Shape kind;
  Vec3 c;
  float r = 0;  // sphere, capsule
  float s = 0;  // capsule: half length of the vertical segment
  Quat rot;     // box
  Vec3 he;      // box half extents
};

float MaxAbs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

WorldShape ShapeOf(const Collider& col) {
  const Transform& t = col.transform();
  Vec3 scale = t.lossyScale();
  WorldShape w;
  w.kind = col.shape;
  w.c = t.TransformPoint(col.center);
  switch (col.shape) {
    case Collider::Shape::Sphere:
      w.r = col.radius * MaxAbs(scale);
      break;
    case Collider::Shape::Capsule: {
      w.r = col.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
      float half = col.height * 0.5f * std::fabs(scale.y);
      w.s = std::max(0.0f, half - w.r);
      break;
    }
    case Collider::Shape::Box:
      w.rot = t.rotation();
      w.he = Scale(Abs(scale), col.size) * 0.5f;
      break;
  }
  return w;
}

Vec3 ClampToBox(const WorldShape& b, Vec3 p, Vec3* localOut = nullptr) {
  Vec3 local = b.rot.inverse() * (p - b.c);
  if (localOut) *localOut = local;
  return {mathf::Clamp(local.x, -b.he.x, b.he.x), mathf::Clamp(local.y, -b.he.y, b.he.y),
          mathf::Clamp(local.z, -b.he.z, b.he.z)};
}

Vec3 SegmentPoint(const WorldShape& cap, float y) {
  return {cap.c.x, mathf::Clamp(y, cap.c.y - cap.s, cap.c.y + cap.s), cap.c.z};
}

float Distance(const WorldShape& w, Vec3 p) {
  switch (w.kind) {
    case Collider::Shape::Sphere:
      return std::max(0.0f, (p - w.c).magnitude() - w.r);
    case Collider::Shape::Capsule:
      return std::max(0.0f, (p - SegmentPoint(w, p.y)).magnitude() - w.r);
    case Collider::Shape::Box: {
      Vec3 local;
      Vec3 clamped = ClampToBox(w, p, &local);
      return (local - clamped).magnitude();
    }
  }
  return 0;
}

Vec3 Closest(const WorldShape& w, Vec3 p) {
  switch (w.kind) {
    case Collider::Shape::Sphere: {
      Vec3 d = p - w.c;
      float m = d.magnitude();
      return m <= w.r ? p : w.c + d / m * w.r;
    }
    case Collider::Shape::Capsule: {
      Vec3 q = SegmentPoint(w, p.y);
      Vec3 d = p - q;
      float m = d.magnitude();
      return m <= w.r ? p : q + d / m * w.r;
    }
    case Collider::Shape::Box:
      return w.c + w.rot * ClampToBox(w, p);
  }
  return p;
}

Collider::Bounds BoundsOf(const WorldShape& w) {
  switch (w.kind) {
    case Collider::Shape::Sphere:
      return {w.c, {w.r, w.r, w.r}};
    case Collider::Shape::Capsule:
      return {w.c, {w.r, w.s + w.r, w.r}};
    case Collider::Shape::Box: {
      Vec3 ax = Abs(w.rot * Vec3{w.he.x, 0, 0}), ay = Abs(w.rot * Vec3{0, w.he.y, 0}),
           az = Abs(w.rot * Vec3{0, 0, w.he.z});
      return {w.c, ax + ay + az};
    }
  }
  return {w.c, {}};
}

bool AabbOverlap(const Collider::Bounds& a, const Collider::Bounds& b) {
  Vec3 d = Abs(a.center - b.center), e = a.extents + b.extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

// Smallest distance from the box to points of a vertical segment; convex in y.
float BoxToSegment(const WorldShape& box, const WorldShape& cap) {
  float lo = cap.c.y - cap.s, hi = cap.c.y + cap.s;
  auto f = [&](float y) { return Distance(box, {cap.c.x, y, cap.c.z}); };
  for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (f(m1) < f(m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  return f((lo + hi) * 0.5f);
}

bool BoxBox(const WorldShape& a, const WorldShape& b) {
  Vec3 A[3] = {a.rot * Vec3::right(), a.rot * Vec3::up(), a.rot * Vec3::forward()};
  Vec3 B[3] = {b.rot * Vec3::right(), b.rot * Vec3::up(), b.rot * Vec3::forward()};
  float ea[3] = {a.he.x, a.he.y, a.he.z}, eb[3] = {b.he.x, b.he.y, b.he.z};
  Vec3 d = b.c - a.c;
  auto separated = [&](Vec3 axis) {
    if (axis.sqrMagnitude() < 1e-10f) return false;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += ea[i] * std::fabs(Dot(A[i], axis));
      rb += eb[i] * std::fabs(Dot(B[i], axis));
    }
    return std::fabs(Dot(d, axis)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(A[i]) || separated(B[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(Cross(A[i], B[j]))) return false;
  return true;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  using S = Collider::Shape;
  if (a.kind == S::Sphere) return Distance(b, a.c) <= a.r;
  if (b.kind == S::Sphere) return Distance(a, b.c) <= b.r;
  if (a.kind == S::Capsule && b.kind == S::Capsule) {
    float dx = a.c.x - b.c.x, dz = a.c.z - b.c.z;
    float gap = std::max(0.0f, std::fabs(a.c.y - b.c.y) - (a.s + b.s));
    return std::sqrt(dx * dx + dz * dz + gap * gap) <= a.r + b.r;
  }
  if (a.kind == S::Capsule) return BoxToSegment(b, a) <= a.r;
  if (b.kind == S::Capsule) return BoxToSegment(a, b) <= b.r;
  return BoxBox(a, b);
}

// Sweeps: the first t >= 0 at which a sphere of radius r moving from o along the unit
// direction d touches the shape (touching counts), or a negative number.
constexpr float kNoHit = -1;

float SweepPoint(Vec3 o, Vec3 d, Vec3 c, float r) {
  Vec3 m = o - c;
  float b = Dot(m, d), k = Dot(m, m) - r * r;
  if (k <= 0) return 0;
  if (b > 0) return kNoHit;  // moving away
  float disc = b * b - k;
  if (disc < -1e-5f * r * r) return kNoHit;
  return std::max(0.0f, -b - std::sqrt(std::max(0.0f, disc)));
}

float Earliest(float a, float b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

float SweepSegment(Vec3 o, Vec3 d, Vec3 p, Vec3 q, float r) {
  Vec3 ab = q - p;
  float len = ab.magnitude();
  float best = Earliest(SweepPoint(o, d, p, r), SweepPoint(o, d, q, r));
  if (len < 1e-6f) return best;
  Vec3 axis = ab / len;
  Vec3 m = o - p;
  float md = Dot(m, axis), nd = Dot(d, axis);
  Vec3 mp = m - axis * md, dp = d - axis * nd;
  float A = Dot(dp, dp), B = Dot(mp, dp), C = Dot(mp, mp) - r * r;
  if (A < 1e-12f) return best;  // moving along the axis: only the ends can be met
  float disc = B * B - A * C;
  if (disc < -1e-5f * r * r * A) return best;
  float t = (-B - std::sqrt(std::max(0.0f, disc))) / A;
  if (t < 0) return best;
  float along = md + t * nd;
  if (along >= 0 && along <= len) return Earliest(best, t);
  return best;
}

Vec3 WithAxis(Vec3 v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}

float SweepBox(Vec3 o, Vec3 d, const WorldShape& box, float r) {
  Quat inv = box.rot.inverse();
  Vec3 lo = inv * (o - box.c), ld = inv * d;
  float po[3] = {lo.x, lo.y, lo.z}, pd[3] = {ld.x, ld.y, ld.z};
  float he[3] = {box.he.x, box.he.y, box.he.z};
  // The box grown by r on every side first; its corners and edges are rounded below.
  float tmin = 0, tmax = 1e30f;
  for (int i = 0; i < 3; ++i) {
    float e = he[i] + r;
    if (std::fabs(pd[i]) < 1e-12f) {
      if (std::fabs(po[i]) > e) return kNoHit;
      continue;
    }
    float t1 = (-e - po[i]) / pd[i], t2 = (e - po[i]) / pd[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax * (1 + 1e-6f) + 1e-6f) return kNoHit;
  }
  float at[3];
  int outside = 0;
  float sign[3];
  for (int i = 0; i < 3; ++i) {
    at[i] = po[i] + pd[i] * tmin;
    sign[i] = at[i] < 0 ? -1.0f : 1.0f;
    if (std::fabs(at[i]) > he[i]) ++outside;
  }
  if (outside <= 1) return tmin;  // a face
  // An edge or a corner: the sweep meets the rounded edges there.
  Vec3 corner{sign[0] * he[0], sign[1] * he[1], sign[2] * he[2]};
  float best = kNoHit;
  for (int axis = 0; axis < 3; ++axis) {
    if (outside == 2 && std::fabs(at[axis]) > he[axis]) continue;  // the edge runs along the other
    Vec3 p = WithAxis(corner, axis, -he[axis]), q = WithAxis(corner, axis, he[axis]);
    best = Earliest(best, SweepSegment(lo, ld, p, q, r));
  }
  return best;
}

float Sweep(const WorldShape& w, Vec3 o, Vec3 d, float r) {
  switch (w.kind) {
    case Collider::Shape::Sphere:
      return SweepPoint(o, d, w.c, w.r + r);
    case Collider::Shape::Capsule:
      return SweepSegment(o, d, w.c - Vec3{0, w.s, 0}, w.c + Vec3{0, w.s, 0}, w.r + r);
    case Collider::Shape::Box:
      return SweepBox(o, d, w, r);
  }
  return kNoHit;
}

bool InMask(int layer, LayerMask mask) {
  return layer >= 0 && layer < 32 && (mask & LayerBit(layer)) != 0;
}

void Deliver(GameObject& go, Collider& other, bool enter) {
  // Components of this object see the event, whether or not they are enabled.
  auto& comps = go.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    if (go.destroyed()) return;
    Component& c = *comps[i];
    if (enter) {
      Physics::CallEnter(c, other);
    } else {
      Physics::CallExit(c, other);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- Collider

Collider::Bounds Collider::bounds() const { return BoundsOf(ShapeOf(*this)); }
float Collider::DistanceTo(Vec3 point) const { return Distance(ShapeOf(*this), point); }
Vec3 Collider::ClosestPoint(Vec3 point) const { return Closest(ShapeOf(*this), point); }

void Collider::Awake() {
  if (id_ == 0) id_ = Physics::Of(world()).nextId_++;
}
void Collider::OnEnable() { Physics::Of(world()).Register(*this); }
void Collider::OnDisable() { Physics::Of(world()).Unregister(*this); }

bool Overlaps(const Collider& a, const Collider& b) {
  return ShapesOverlap(ShapeOf(a), ShapeOf(b));
}

// ---------------------------------------------------------------- Physics

Physics::Physics(World& world) : world_(&world) {
  std::fill(std::begin(matrix_), std::end(matrix_), ~std::uint32_t{0});
  world.AddSystem(Phase::Physics, [this](World&) { Step(); });
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (collide) {
    matrix_[a] |= LayerBit(b);
    matrix_[b] |= LayerBit(a);
  } else {
    matrix_[a] &= ~LayerBit(b);
    matrix_[b] &= ~LayerBit(a);
  }
}

bool Physics::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (matrix_[a] & LayerBit(b)) != 0;
}

void Physics::Register(Collider& c) {
  auto at = std::lower_bound(live_.begin(), live_.end(), &c,
                             [](Collider* x, Collider* y) { return x->id_ < y->id_; });
  if (at != live_.end() && *at == &c) return;
  live_.insert(at, &c);
}

void Physics::Unregister(Collider& c) {
  live_.erase(std::remove(live_.begin(), live_.end(), &c), live_.end());
  // Its pairs end now, so nobody stays "inside" a collider that is gone.
  std::vector<Ref<Collider>> others;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Collider* a = it->second.first.raw();
    Collider* b = it->second.second.raw();
    if (a == &c || b == &c) {
      others.push_back(a == &c ? it->second.second : it->second.first);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& other : others) {
    Collider* o = other.get();
    if (o && o->gameObject().activeInHierarchy()) Deliver(o->gameObject(), c, false);
    if (o && c.gameObject().activeInHierarchy()) Deliver(c.gameObject(), *o, false);
  }
}

bool Physics::Eligible(const Collider& c, LayerMask mask, QueryTriggers q) const {
  return InMask(c.gameObject().layer, mask) && !(q == QueryTriggers::Ignore && c.isTrigger);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                  QueryTriggers q) const {
  std::vector<std::pair<float, Collider*>> hits;
  for (Collider* c : live_) {
    if (!Eligible(*c, mask, q)) continue;
    float d = Distance(ShapeOf(*c), centre);
    if (d <= radius) hits.emplace_back(d, c);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->id_ < b.second->id_;
  });
  std::vector<Ref<Collider>> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(RefTo(*h.second));
  return out;
}

std::optional<CastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance,
                                           LayerMask mask, QueryTriggers q) const {
  Vec3 n = Normalized(dir);
  if (n == Vec3{}) return std::nullopt;
  std::optional<CastHit> best;
  for (Collider* c : live_) {
    if (!Eligible(*c, mask, q)) continue;
    WorldShape w = ShapeOf(*c);
    if (Distance(w, origin) <= radius) continue;  // already overlapping at the start
    float t = Sweep(w, origin, n, radius);
    if (t < 0 || t > maxDistance || (best && t >= best->distance)) continue;
    Vec3 at = origin + n * t;
    Vec3 point = Closest(w, at);
    best = CastHit{RefTo(*c), point, Normalized(at - point), t};
  }
  return best;
}

bool Physics::InContact(const Collider& a, const Collider& b) const {
  auto key = std::minmax(a.id_, b.id_);
  return pairs_.count({key.first, key.second}) != 0;
}

void Physics::CallEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
void Physics::CallExit(Component& c, Collider& other) { c.OnTriggerExit(other); }

void Physics::Step() {
  float dt = world_->time().deltaTime();
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic) continue;
    if (body->useGravity) body->velocity += gravity * dt;
    body->transform().set_position(body->transform().position() + body->velocity * dt);
  }

  std::vector<WorldShape> shapes;
  std::vector<Collider::Bounds> boxes;
  shapes.reserve(live_.size());
  for (Collider* c : live_) {
    shapes.push_back(ShapeOf(*c));
    boxes.push_back(BoundsOf(shapes.back()));
  }
  struct Event {
    std::pair<std::uint64_t, std::uint64_t> key;
    Ref<Collider> a, b;
    bool start;
  };
  std::vector<Event> events;
  // Sweep along x: only colliders whose bounds overlap in x are paired up.
  std::vector<std::size_t> order(live_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t x, std::size_t y) { return boxes[x].min().x < boxes[y].min().x; });
  std::vector<std::pair<std::uint64_t, std::uint64_t>> touching;
  for (std::size_t oi = 0; oi < order.size(); ++oi) {
    std::size_t i = order[oi];
    float maxX = boxes[i].max().x;
    for (std::size_t oj = oi + 1; oj < order.size() && boxes[order[oj]].min().x <= maxX; ++oj) {
      std::size_t j = order[oj];
      if (!AabbOverlap(boxes[i], boxes[j])) continue;
      Collider* a = live_[std::min(i, j)];
      Collider* b = live_[std::max(i, j)];
      if (&a->gameObject() == &b->gameObject()) continue;
      if (!LayersCollide(a->gameObject().layer, b->gameObject().layer)) continue;
      std::pair key{a->id_, b->id_};
      bool known = pairs_.count(key) != 0;
      if (!known && !a->isTrigger && !b->isTrigger) continue;
      if (!ShapesOverlap(shapes[std::min(i, j)], shapes[std::max(i, j)])) continue;
      touching.push_back(key);
      if (!known) events.push_back({key, RefTo(*a), RefTo(*b), true});
    }
  }
  std::sort(touching.begin(), touching.end());
  for (auto& [key, pair] : pairs_) {
    if (!std::binary_search(touching.begin(), touching.end(), key))
      events.push_back({key, pair.first, pair.second, false});
  }
  std::sort(events.begin(), events.end(),
            [](const Event& x, const Event& y) { return x.key < y.key; });

  // Every side that is still there gets every event of the batch, whatever earlier
  // handlers did; a pair that cannot stay open is closed with an exit to its survivors.
  for (auto& e : events) {
    Collider* a = e.a.raw();
    Collider* b = e.b.raw();
    if (e.start) {
      if (!a->gameObject().destroyed()) Deliver(a->gameObject(), *b, true);
      if (!b->gameObject().destroyed()) Deliver(b->gameObject(), *a, true);
      if (IsLive(*a) && IsLive(*b)) {
        pairs_[e.key] = {e.a, e.b};
      } else {
        if (a->gameObject().activeInHierarchy()) Deliver(a->gameObject(), *b, false);
        if (b->gameObject().activeInHierarchy()) Deliver(b->gameObject(), *a, false);
      }
    } else {
      if (!pairs_.erase(e.key)) continue;  // already ended by a disable in this batch
      if (!a->gameObject().destroyed()) Deliver(a->gameObject(), *b, false);
      if (!b->gameObject().destroyed()) Deliver(b->gameObject(), *a, false);
    }
  }
}

bool Physics::IsLive(const Collider& c) const {
  auto at = std::lower_bound(live_.begin(), live_.end(), c.id_,
                             [](Collider* x, std::uint64_t id) { return x->id_ < id; });
  return at != live_.end() && *at == &c;
}

// ---------------------------------------------------------------- Rigidbody

void Rigidbody::OnEnable() { Physics::Of(world()).bodies_.push_back(this); }
void Rigidbody::OnDisable() {
  auto& b = Physics::Of(world()).bodies_;
  b.erase(std::remove(b.begin(), b.end(), this), b.end());
}

}  // namespace engine
