/*
 * Turns colliders into world-space shapes, answers distance, overlap and sweep questions on them,
 * and runs the trigger contacts of a world. Registered colliders sit in parallel arrays sorted by
 * id, so one index names the same collider in each array until the next Register or Unregister.
 * Queries call Sync to take up moves, then narrow the candidates through lists kept per layer.
 * Step moves the bodies, refreshes the arrays, finds touching pairs through a grid, sorts the
 * events by key and only then calls handlers. Queries are const yet write shared caches and
 * scratch lists, so two must not run at once.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using detail::WorldShape;

Collider::Shape Kind(const WorldShape& w) { return static_cast<Collider::Shape>(w.kind); }

float MaxAbs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A capsule takes no rotation from its transform: its core is always vertical in the world, and
// the capsule tests below depend on that.
WorldShape ShapeOf(const Collider& col) {
  const Transform& t = col.transform();
  Vec3 scale = t.lossyScale();
  WorldShape w;
  w.kind = static_cast<int>(col.shape);
  w.c = t.TransformPoint(col.center);
  switch (col.shape) {
    case Collider::Shape::Sphere:
      // The largest scale axis wins, so an unevenly scaled sphere stays round and is never smaller
      // than the stretched one.
      w.r = col.radius * MaxAbs(scale);
      break;
    case Collider::Shape::Capsule: {
      w.r = col.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
      float half = col.height * 0.5f * std::fabs(scale.y);
      // s is half the length of the core segment, what is left once both round caps are taken off.
      // Height 2 and radius 0.5 at scale 1 give half 1 and s 0.5. A capsule shorter than its caps
      // gets s 0 and acts as a sphere.
      w.s = std::max(0.0f, half - w.r);
      break;
    }
    case Collider::Shape::Box:
      w.rot = t.rotation();
      // Abs keeps a mirroring scale from making half extents negative, which would cross the clamp
      // limits in ClampToBox: size 2 at scale -3 gives 3.
      w.he = Scale(Abs(scale), col.size) * 0.5f;
      break;
  }
  return w;
}

// The result is in the box's own frame, relative to its centre, and a caller that wants a world
// point must rotate and shift it back as Closest does. A point inside the box comes back
// unchanged.
Vec3 ClampToBox(const WorldShape& b, Vec3 p, Vec3* localOut = nullptr) {
  Vec3 local = b.rot.inverse() * (p - b.c);
  if (localOut) *localOut = local;
  return {mathf::Clamp(local.x, -b.he.x, b.he.x), mathf::Clamp(local.y, -b.he.y, b.he.y),
          mathf::Clamp(local.z, -b.he.z, b.he.z)};
}

// With a vertical core, the nearest core point to any point depends on that point's height alone,
// so clamping y is enough.
Vec3 SegmentPoint(const WorldShape& cap, float y) {
  return {cap.c.x, mathf::Clamp(y, cap.c.y - cap.s, cap.c.y + cap.s), cap.c.z};
}

// Zero means inside or touching; there is no negative depth.
float Distance(const WorldShape& w, Vec3 p) {
  switch (Kind(w)) {
    case Collider::Shape::Sphere:
      return std::max(0.0f, (p - w.c).magnitude() - w.r);
    case Collider::Shape::Capsule:
      return std::max(0.0f, (p - SegmentPoint(w, p.y)).magnitude() - w.r);
    case Collider::Shape::Box: {
      Vec3 local;
      Vec3 clamped = ClampToBox(w, p, &local);
      // Both points are in the box's frame; rotation keeps lengths, so the distance needs no way
      // back to world space.
      return (local - clamped).magnitude();
    }
  }
  return 0;
}

Vec3 Closest(const WorldShape& w, Vec3 p) {
  switch (Kind(w)) {
    case Collider::Shape::Sphere: {
      Vec3 d = p - w.c;
      float m = d.magnitude();
      // A point in or on the sphere is its own nearest point. With a radius of zero or more, the
      // division is then only reached when m is above zero.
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
  switch (Kind(w)) {
    case Collider::Shape::Sphere:
      return {w.c, {w.r, w.r, w.r}};
    case Collider::Shape::Capsule:
      return {w.c, {w.r, w.s + w.r, w.r}};
    case Collider::Shape::Box: {
      // Each half axis is rotated and its absolute parts are added, which gives the smallest
      // upright box around the turned one. Half extents of 1 turned 45 degrees about y reach 0.707
      // + 0.707 = 1.414 along x.
      Vec3 ax = Abs(w.rot * Vec3{w.he.x, 0, 0}), ay = Abs(w.rot * Vec3{0, w.he.y, 0}),
           az = Abs(w.rot * Vec3{0, 0, w.he.z});
      return {w.c, ax + ay + az};
    }
  }
  return {w.c, {}};
}

// Bounds as a first cut before the exact tests, a hair loose so rounding never drops a touch.
Physics::Span Loose(const Collider::Bounds& b) {
  // The margin grows with the size and with the distance from the origin, as float rounding does:
  // extent 1 at centre 1000 gains about 0.1.
  auto grow = [](float e, float c) { return e + 1e-4f * (1 + std::fabs(e) + std::fabs(c)); };
  Vec3 e{grow(b.extents.x, b.center.x), grow(b.extents.y, b.center.y),
         grow(b.extents.z, b.center.z)};
  return {b.center - e, b.center + e};
}

inline bool MayTouch(const Physics::Span& a, const Physics::Span& b) {
  // Plain & evaluates all six comparisons without branching between them. Equal edges count as
  // touching.
  return (a.lo.x <= b.hi.x) & (b.lo.x <= a.hi.x) & (a.lo.y <= b.hi.y) & (b.lo.y <= a.hi.y) &
         (a.lo.z <= b.hi.z) & (b.lo.z <= a.hi.z);
}

// Smallest distance from the box to the points of a vertical segment, exactly: in the box's
// frame the squared distance along the segment is a convex quadratic between the places
// where a coordinate crosses a face, so each piece is minimised on its own.
float BoxToSegment(const WorldShape& box, const WorldShape& cap) {
  Quat inv = box.rot.inverse();
  // The segment is a + t * d in the box's frame, with t 0 at the lower end and 1 at the upper.
  Vec3 a = inv * (Vec3{cap.c.x, cap.c.y - cap.s, cap.c.z} - box.c);
  Vec3 d = inv * Vec3{0, 2 * cap.s, 0};
  const float pa[3] = {a.x, a.y, a.z}, pd[3] = {d.x, d.y, d.z};
  const float he[3] = {box.he.x, box.he.y, box.he.z};
  // Room for both ends plus two face crossings on each of three axes, eight at most.
  float ts[8] = {0, 1};
  int n = 2;
  for (int k = 0; k < 3; ++k) {
    // Running parallel to these two faces, the segment never crosses them, and the division below
    // would be by zero.
    if (pd[k] == 0) continue;
    for (float face : {-he[k], he[k]}) {
      float t = (face - pa[k]) / pd[k];
      if (!(t > 0 && t < 1)) continue;
      int at = n++;
      for (; ts[at - 1] > t; --at) ts[at] = ts[at - 1];  // kept sorted; ts[0] = 0 stops it
      ts[at] = t;
    }
  }
  float best = std::numeric_limits<float>::infinity();
  for (int s = 0; s + 1 < n; ++s) {
    float t0 = ts[s], t1 = ts[s + 1], mid = 0.5f * (t0 + t1);
    // Over this piece each axis is below, inside or above the box: A t^2 + B t + C.
    float A = 0, B = 0, C = 0;
    for (int k = 0; k < 3; ++k) {
      // No crossing lies inside a piece, so the side its midpoint is on holds for the whole piece.
      float x = pa[k] + mid * pd[k];
      if (x >= -he[k] && x <= he[k]) continue;
      // o is the offset from the nearer face at t 0, and (o + t * pd)^2 gives the three terms
      // added below. A box of half extent 1 and an upright core at x 3 give o 2, A 0 and C 4, so a
      // distance of 2.
      float o = pa[k] - (x > he[k] ? he[k] : -he[k]);
      A += pd[k] * pd[k];
      B += 2 * o * pd[k];
      C += o * o;
    }
    // When A is 0 the distance does not change over the piece, so any t will do. Otherwise the
    // lowest point of the curve is used, held inside the piece.
    float t = A > 0 ? mathf::Clamp(-B / (2 * A), t0, t1) : t0;
    best = std::min(best, std::max(0.0f, (A * t + B) * t + C));
  }
  return std::sqrt(best);
}

// Separating axis test: two boxes are apart exactly when their shadows are apart on one of 15
// axes, the three face normals of each and the nine cross products of their edges.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  Vec3 A[3] = {a.rot * Vec3::right(), a.rot * Vec3::up(), a.rot * Vec3::forward()};
  Vec3 B[3] = {b.rot * Vec3::right(), b.rot * Vec3::up(), b.rot * Vec3::forward()};
  float ea[3] = {a.he.x, a.he.y, a.he.z}, eb[3] = {b.he.x, b.he.y, b.he.z};
  Vec3 d = b.c - a.c;
  auto separated = [&](Vec3 axis) {
    // Parallel edges have a cross product near zero, which names no direction; the face normals
    // already cover that case.
    if (axis.sqrMagnitude() < 1e-10f) return false;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += ea[i] * std::fabs(Dot(A[i], axis));
      rb += eb[i] * std::fabs(Dot(B[i], axis));
    }
    // The axis need not be of unit length, since both sides grow with it alike. The strict
    // comparison makes boxes that just touch overlap.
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
  // A sphere overlaps whatever lies within its radius of its centre, so Distance settles it
  // against each kind of shape. With spheres out of the way, only capsule and box combinations
  // remain below.
  if (Kind(a) == S::Sphere) return Distance(b, a.c) <= a.r;
  if (Kind(b) == S::Sphere) return Distance(a, b.c) <= b.r;
  if (Kind(a) == S::Capsule && Kind(b) == S::Capsule) {
    float dx = a.c.x - b.c.x, dz = a.c.z - b.c.z;
    // Height between the two vertical cores, zero when they share a height. Centres 3 apart in y
    // with s 0.5 each leave a gap of 2.
    float gap = std::max(0.0f, std::fabs(a.c.y - b.c.y) - (a.s + b.s));
    return std::sqrt(dx * dx + dz * dz + gap * gap) <= a.r + b.r;
  }
  if (Kind(a) == S::Capsule) return BoxToSegment(b, a) <= a.r;
  if (Kind(b) == S::Capsule) return BoxToSegment(a, b) <= b.r;
  return BoxBox(a, b);
}

// Sweeps: the first t >= 0 at which a sphere of radius r moving from o along the unit
// direction d touches the shape (touching counts), or a negative number.
constexpr float kNoHit = -1;

// Solves |m + t * d| = r for the smaller root, which is t^2 + 2bt + k = 0 because d has length 1.
// Starting 5 away, heading straight in with r 1: b is -5, k is 24, disc is 1 and t is 4.
float SweepPoint(Vec3 o, Vec3 d, Vec3 c, float r) {
  Vec3 m = o - c;
  float b = Dot(m, d), k = Dot(m, m) - r * r;
  if (k <= 0) return 0;
  if (b > 0) return kNoHit;  // moving away
  float disc = b * b - k;
  // Rounding can push a grazing path slightly below zero. Within this margin, scaled by the
  // radius, it still counts as a touch, and the root below is taken of zero.
  if (disc < -1e-5f * r * r) return kNoHit;
  return std::max(0.0f, -b - std::sqrt(std::max(0.0f, disc)));
}

// A miss is negative, so a plain min would prefer it over a real hit.
float Earliest(float a, float b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

// The target is a capsule: a ball at each end and a cylinder between them. The balls are swept
// first, then the cylinder as a circle, with the parts of m and d along the axis taken out.
float SweepSegment(Vec3 o, Vec3 d, Vec3 p, Vec3 q, float r) {
  Vec3 ab = q - p;
  float len = ab.magnitude();
  float best = Earliest(SweepPoint(o, d, p, r), SweepPoint(o, d, q, r));
  // A capsule with s 0 comes here with equal ends; it is just a ball, and the axis cannot be found
  // by dividing by its length.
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
  // The entry into the endless cylinder lies behind the start, so only an end can still be met
  // ahead. SphereCast screens out starts that already overlap.
  if (t < 0) return best;
  // Where along the segment the touch falls. Outside 0 to len the cylinder wall is not there and
  // only the end balls count.
  float along = md + t * nd;
  if (along >= 0 && along <= len) return Earliest(best, t);
  return best;
}

Vec3 WithAxis(Vec3 v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}

// Works in the box's frame, where the sides line up with the axes. Rotation keeps lengths, so the
// t found there is also the world distance.
float SweepBox(Vec3 o, Vec3 d, const WorldShape& box, float r) {
  Quat inv = box.rot.inverse();
  Vec3 lo = inv * (o - box.c), ld = inv * d;
  float po[3] = {lo.x, lo.y, lo.z}, pd[3] = {ld.x, ld.y, ld.z};
  float he[3] = {box.he.x, box.he.y, box.he.z};
  // The box grown by r on every side first; its corners and edges are rounded below.
  float tmin = 0, tmax = 1e30f;
  for (int i = 0; i < 3; ++i) {
    float e = he[i] + r;
    // Moving parallel to this pair of sides, the path is either between them all the way or never.
    if (std::fabs(pd[i]) < 1e-12f) {
      if (std::fabs(po[i]) > e) return kNoHit;
      continue;
    }
    float t1 = (-e - po[i]) / pd[i], t2 = (e - po[i]) / pd[i];
    if (t1 > t2) std::swap(t1, t2);
    // The path is inside the grown box from the latest entry to the earliest exit. With half
    // extent 1, r 0.5, start -5 and direction 1, this axis gives 3.5 and 6.5.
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
    // Counts the axes on which the sphere's centre, at entry, is past the real side. Up to one
    // means it meets a flat face; two mean an edge and three a corner.
    if (std::fabs(at[i]) > he[i]) ++outside;
  }
  if (outside <= 1) return tmin;  // a face
  // An edge or a corner: the sweep meets the rounded edges there.
  Vec3 corner{sign[0] * he[0], sign[1] * he[1], sign[2] * he[2]};
  float best = kNoHit;
  for (int axis = 0; axis < 3; ++axis) {
    if (outside == 2 && std::fabs(at[axis]) > he[axis]) continue;  // the edge runs along the other
    // The ends of the box edge that runs along this axis through the nearest corner. At a corner
    // all three such edges are tried and the earliest touch wins.
    Vec3 p = WithAxis(corner, axis, -he[axis]), q = WithAxis(corner, axis, he[axis]);
    best = Earliest(best, SweepSegment(lo, ld, p, q, r));
  }
  return best;
}

// The moving radius is added to the shape's own, so the sphere can be swept as a single point.
float Sweep(const WorldShape& w, Vec3 o, Vec3 d, float r) {
  switch (Kind(w)) {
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
  // A layer outside 0 to 31 matches no mask, not even one with every bit set.
  return layer >= 0 && layer < 32 && (mask & LayerBit(layer)) != 0;
}

void Deliver(GameObject& go, Collider& other, bool enter) {
  // Components of this object see the event, whether or not they are enabled.
  auto& comps = go.components();
  // The size is read again on each turn and no iterator is held, because a handler may add
  // components to this object.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    // An earlier handler may have destroyed the object; its other components then hear nothing
    // more.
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

const WorldShape& Collider::shaped() const {
  // The cached shape holds only while both the transform's version and the collider's own fields
  // match the last build. Fields edited by hand do not show in the transform's version, hence the
  // second check.
  std::uint64_t version = transform().version();
  Fields now = fields();
  if (version != builtFor_ || !(now == builtFrom_)) {
    world_ = ShapeOf(*this);
    bounds_ = BoundsOf(world_);
    builtFor_ = version;
    builtFrom_ = now;
  }
  return world_;
}

Collider::Bounds Collider::bounds() const {
  // Called for its side effect: it rebuilds bounds_ together with the shape when either is out of
  // date.
  shaped();
  return bounds_;
}
float Collider::DistanceTo(Vec3 point) const { return Distance(shaped(), point); }
Vec3 Collider::ClosestPoint(Vec3 point) const { return Closest(shaped(), point); }

void Collider::Awake() {
  // OnEnable and OnDisable use physics_ without a check, so this must have run before them.
  physics_ = &Physics::Of(world());
  // Zero means no id yet. The id is given once and kept through disabling, so the collider keeps
  // its place in the sort order.
  if (id_ == 0) id_ = physics_->nextId_++;
  transform().Watch(*this);
}
void Collider::OnEnable() { physics_->Register(*this); }
void Collider::OnDisable() { physics_->Unregister(*this); }
void Collider::OnDestroy() { transform().Unwatch(*this); }

void Collider::OnTransformChanged() {
  // An unregistered collider needs no entry, since Register reads its shape anew. The queued_ flag
  // keeps a collider that moves many times in moved_ only once.
  if (!registered_ || queued_) return;
  queued_ = true;
  physics_->moved_.push_back(this);
}

bool Overlaps(const Collider& a, const Collider& b) {
  // Builds both shapes on the spot, so it also works for unregistered colliders and takes no
  // notice of layers or the trigger flag.
  return ShapesOverlap(ShapeOf(a), ShapeOf(b));
}

// ---------------------------------------------------------------- Physics

Physics::Physics(World& world) : world_(&world) {
  // At the start every layer collides with every other and with itself.
  std::fill(std::begin(matrix_), std::end(matrix_), ~std::uint32_t{0});
  world.AddSystem(Phase::Physics, [this](World&) { Step(); });
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  // meets_ holds copies of the matrix rows, which must be taken again before the next pair search.
  bitsStale_ = true;
  if (collide) {
    // Both rows are written to keep the matrix symmetric; Consider relies on that and looks at one
    // direction only.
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
  if (c.registered_) return;
  auto at = std::lower_bound(live_.begin(), live_.end(), &c,
                             [](Collider* x, Collider* y) { return x->id_ < y->id_; });
  // bounds() must come before the next line: it brings c.world_ up to date, and that is what is
  // copied into shapes_.
  boxes_.insert(boxes_.begin() + (at - live_.begin()), Loose(c.bounds()));
  shapes_.insert(shapes_.begin() + (at - live_.begin()), c.world_);
  // Inserting shifts the indices of later colliders, so the layer lists and the layer bits no
  // longer fit.
  byXRebuild_ = bitsStale_ = true;
  ids_.insert(ids_.begin() + (at - live_.begin()), c.id_);
  live_.insert(at, &c);
  c.registered_ = true;
  // Until the next step, Sync stores a fresh collider again on each query, so fields set by hand
  // just after enabling are seen.
  fresh_.push_back(&c);
}

void Physics::Unregister(Collider& c) {
  if (!c.registered_) return;
  auto at = std::lower_bound(live_.begin(), live_.end(), &c,
                             [](Collider* x, Collider* y) { return x->id_ < y->id_; });
  boxes_.erase(boxes_.begin() + (at - live_.begin()));
  shapes_.erase(shapes_.begin() + (at - live_.begin()));
  byXRebuild_ = bitsStale_ = true;
  ids_.erase(ids_.begin() + (at - live_.begin()));
  live_.erase(at);
  c.registered_ = false;
  // Both queues hold plain pointers, so the collider must leave them before it can go away.
  if (c.queued_) {
    c.queued_ = false;
    moved_.erase(std::remove(moved_.begin(), moved_.end(), &c), moved_.end());
  }
  fresh_.erase(std::remove(fresh_.begin(), fresh_.end(), &c), fresh_.end());
  // Its pairs end now, so nobody stays "inside" a collider that is gone; exits go out in
  // the order of the pairs' keys.
  std::vector<Collider*> others = std::move(c.partners_);
  // A moved-from vector is valid but its content is unspecified; clearing makes it surely empty.
  c.partners_.clear();
  std::sort(others.begin(), others.end(), [](Collider* x, Collider* y) { return x->id_ < y->id_; });
  // All links are cut before the first handler runs, so handlers see finished state. The partners
  // are held by Ref and looked up again before each delivery, as an earlier handler may have
  // destroyed one.
  std::vector<Ref<Collider>> refs;
  for (Collider* o : others) {
    pairs_.erase(std::minmax(c.id_, o->id_));
    auto& back = o->partners_;
    back.erase(std::remove(back.begin(), back.end(), &c), back.end());
    refs.push_back(RefTo(*o));
  }
  for (auto& other : refs) {
    Collider* o = other.get();
    if (o && o->gameObject().activeInHierarchy()) Deliver(o->gameObject(), c, false);
    if (o && c.gameObject().activeInHierarchy()) Deliver(c.gameObject(), *o, false);
  }
}

void Physics::OpenPair(const Key& key, Collider& a, Collider& b) {
  // pairs_ and the partners_ lists of both sides must always change together: Unregister finds a
  // collider's pairs through partners_ instead of searching the whole map.
  pairs_[key] = {RefTo(a), RefTo(b), steps_};
  a.partners_.push_back(&b);
  b.partners_.push_back(&a);
}

bool Physics::ClosePair(const Key& key, Collider& a, Collider& b) {
  // False tells the caller that the pair had already ended, so its exit must not be sent again.
  if (!pairs_.erase(key)) return false;
  a.partners_.erase(std::remove(a.partners_.begin(), a.partners_.end(), &b), a.partners_.end());
  b.partners_.erase(std::remove(b.partners_.begin(), b.partners_.end(), &a), b.partners_.end());
  return true;
}

std::size_t Physics::IndexOf(const Collider& c) const {
  // The collider must be registered; for another one the search gives the place of a neighbour or
  // the end.
  return static_cast<std::size_t>(std::lower_bound(ids_.begin(), ids_.end(), c.id_) - ids_.begin());
}

void Physics::Store(std::size_t i, const Collider& c) const {
  boxes_[i] = Loose(c.bounds());
  shapes_[i] = c.world_;
  // When a rebuild is due, layerOf_ may not fit the arrays and is left alone; Index marks every
  // list stale anyway.
  if (!byXRebuild_ && layerOf_[i] != kNoLayer) layers_[layerOf_[i]].stale = true;
}

void Physics::Index() const {
  std::uint64_t epoch = ObjectLayer::changes();
  // Rebuilds after a collider comes or goes, or after a layer change.
  if (!byXRebuild_ && epoch == layerEpoch_) return;
  for (auto& list : layers_) {
    list.byX.clear();
    list.wide.clear();
    list.stale = true;
  }
  layerOf_.assign(live_.size(), kNoLayer);
  for (std::size_t i = 0; i < live_.size(); ++i) {
    int layer = live_[i]->gameObject().layer;
    if (layer < 0 || layer >= 32) continue;  // in no mask
    layerOf_[i] = static_cast<std::uint8_t>(layer);
    const Span& b = boxes_[i];
    auto at = static_cast<std::uint32_t>(i);
    // Wide boxes are kept apart because a single one in byX would raise widest and make every
    // search in that layer start far to the left.
    if (b.hi.x - b.lo.x > kWide) {
      layers_[layer].wide.push_back(at);
    } else {
      layers_[layer].byX.emplace_back(b.lo.x, at);
    }
  }
  byXRebuild_ = false;
  layerEpoch_ = epoch;
}

void Physics::Refresh(LayerList& list) const {
  if (!list.stale) return;
  // The keys are copies of the left edges and must be renewed before sorting. widest is measured
  // afresh too, since Within would miss boxes if it were too small.
  for (auto& e : list.byX) e.first = boxes_[e.second].lo.x;
  std::sort(list.byX.begin(), list.byX.end());  // nearly sorted: cheap
  list.widest = 0;
  for (auto& e : list.byX)
    list.widest = std::max(list.widest, boxes_[e.second].hi.x - boxes_[e.second].lo.x);
  list.stale = false;
}

template <class F>
void Physics::Within(LayerMask mask, const Span& around, F&& visit) const {
  Index();
  // m & (m - 1) clears the lowest set bit, so mask binary 1010 visits layer 1, then layer 3.
  for (LayerMask m = mask; m != 0; m &= m - 1) {
    LayerList& list = layers_[std::countr_zero(m)];
    for (std::uint32_t i : list.wide)
      if (MayTouch(boxes_[i], around)) visit(static_cast<std::size_t>(i));
    if (list.byX.empty()) continue;
    Refresh(list);
    // The list is sorted by left edge only, so the search steps back by the widest box. With
    // around starting at 10 and widest 4 it begins at 6: a box starting before 6 ends before 10.
    auto from = std::lower_bound(list.byX.begin(), list.byX.end(),
                                 std::pair<float, std::uint32_t>{around.lo.x - list.widest, 0});
    for (auto it = from; it != list.byX.end() && it->first <= around.hi.x; ++it)
      if (MayTouch(boxes_[it->second], around)) visit(static_cast<std::size_t>(it->second));
  }
}

void Physics::Sync() const {
  for (Collider* c : moved_) {
    // Reset here so that the next move queues the collider again.
    c->queued_ = false;
    Store(IndexOf(*c), *c);
  }
  moved_.clear();
  // fresh_ is not emptied here; Step does that once it has synced.
  for (Collider* c : fresh_) Store(IndexOf(*c), *c);
}

bool Physics::Eligible(const Collider& c, LayerMask mask, QueryTriggers q) const {
  return InMask(c.gameObject().layer, mask) && !(q == QueryTriggers::Ignore && c.isTrigger);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                  QueryTriggers q) const {
  // Takes up moves made since the last step, so a query sees colliders where they are now.
  Sync();
  Span around = Loose({centre, {radius, radius, radius}});
  // A member kept between calls so its memory is used again.
  auto& hits = hits_;
  hits.clear();
  Within(mask, around, [&](std::size_t i) {
    Collider* c = live_[i];
    if (!Eligible(*c, mask, q)) return;
    float d = Distance(shapes_[i], centre);
    if (d <= radius) hits.emplace_back(d, c);
  });
  // Nearest first, then by id, so the result does not depend on the order in which Within visits.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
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
  // A zero direction gives no path, and so no hit.
  if (n == Vec3{}) return std::nullopt;
  Sync();
  // Everything the moving sphere can reach lies in the box around its whole path.
  Vec3 end = origin + n * std::min(maxDistance, 1e6f);
  // The midpoint of the path and half its length, widened by the radius: 10 units along x from 0
  // with radius 1 gives centre 5 and extent 6, so -1 to 11. The end is capped at 1e6, which keeps
  // the box finite for an infinite maxDistance.
  Span path =
      Loose({(origin + end) * 0.5f, Abs(end - origin) * 0.5f + Vec3{radius, radius, radius}});
  std::optional<CastHit> best;
  std::uint64_t bestId = 0;
  Within(mask, path, [&](std::size_t i) {
    Collider* c = live_[i];
    if (!Eligible(*c, mask, q)) return;
    const WorldShape& w = shapes_[i];
    if (Distance(w, origin) <= radius) return;  // already overlapping at the start
    float t = Sweep(w, origin, n, radius);
    if (t < 0 || t > maxDistance) return;
    // On equal distance the lower id wins, which makes the answer independent of the visiting
    // order.
    if (best && (t > best->distance || (t == best->distance && c->id_ > bestId))) return;
    Vec3 at = origin + n * t;
    Vec3 point = Closest(w, at);
    // at is the sphere's centre at the touch, so the normal points from the surface towards the
    // sphere.
    best = CastHit{RefTo(*c), point, Normalized(at - point), t};
    bestId = c->id_;
  });
  return best;
}

bool Physics::InContact(const Collider& a, const Collider& b) const {
  // The smaller id comes first in a key, so the arguments may be given either way round. Only
  // pairs opened with a trigger in them are ever found here.
  return pairs_.count(std::minmax(a.id_, b.id_)) != 0;
}

void Physics::CallEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
void Physics::CallExit(Component& c, Collider& other) { c.OnTriggerExit(other); }

void Physics::Step() {
  MoveBodies(world_->time().deltaTime());
  // Raised before the search: pairs found touching are stamped with the new number, and FindEnds
  // ends those that still carry an older one.
  ++steps_;
  RefreshColliders();
  Sync();
  // Emptied before delivery, so colliders enabled by a handler stay listed for the queries that
  // follow.
  fresh_.clear();
  // Must come before BuildGrid, which leaves out colliders whose meets_ entry is zero.
  RefreshLayerBits();
  ContactEvents events;
  FindStarts(BuildGrid(), events);
  FindEnds(events);
  DeliverContacts(events);
}

void Physics::MoveBodies(float dt) {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (i + 8 < bodies_.size()) __builtin_prefetch(bodies_[i + 8]);  // scattered: fetch ahead
    Rigidbody* body = bodies_[i];
    if (body->isKinematic) continue;
    // Velocity changes first and the new value moves the body: from rest with gravity -10 and dt
    // 0.1, velocity becomes -1 and the body drops 0.1 in this step.
    if (body->useGravity) body->velocity += gravity * dt;
    body->transform().set_position(body->transform().position() + body->velocity * dt);
  }
}

// Shape fields changed by hand on a collider that has not moved are taken up here; what the
// pair tests read of each collider is copied out on the same pass.
void Physics::RefreshColliders() {
  const std::size_t n = live_.size();
  owner_.resize(n);
  trigger_.resize(n);
  constexpr std::size_t kAhead = 8;  // colliders are scattered in memory: fetch ahead
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      const char* next = reinterpret_cast<const char*>(live_[i + kAhead]);
      __builtin_prefetch(next);
      __builtin_prefetch(next + 64);
      __builtin_prefetch(next + 128);
    }
    Collider* c = live_[i];
    // Only the fields are compared here; moved colliders are stored by the Sync that follows.
    if (!(c->fields() == c->builtFrom_)) Store(i, *c);
    owner_[i] = &c->gameObject();
    trigger_[i] = c->isTrigger;
  }
}

void Physics::RefreshLayerBits() {
  if (!bitsStale_ && bitsEpoch_ == ObjectLayer::changes()) return;
  const std::size_t n = live_.size();
  bit_.resize(n);
  meets_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    int layer = live_[i]->gameObject().layer;
    bool known = layer >= 0 && layer < 32;
    // An unknown layer gets zero in both arrays, so it meets nothing from either side.
    bit_[i] = known ? LayerBit(layer) : 0;
    meets_[i] = known ? matrix_[layer] : 0;
  }
  bitsStale_ = false;
  bitsEpoch_ = ObjectLayer::changes();
}

void Physics::Consider(std::size_t i, std::size_t j, ContactEvents& events) {
  // The cheap tests run first; the exact shape test is only paid for by pairs whose layers and
  // boxes match.
  if (!(meets_[i] & bit_[j]) || !MayTouch(boxes_[i], boxes_[j])) return;
  // The arrays are sorted by id, so the lower index is also the lower id and the key comes out in
  // the order pairs_ uses.
  std::size_t lo = std::min(i, j), hi = std::max(i, j);
  // Two colliders on the same object never form a pair.
  if (owner_[lo] == owner_[hi] || !ShapesOverlap(shapes_[lo], shapes_[hi])) return;
  Key key{ids_[lo], ids_[hi]};
  auto known = pairs_.find(key);
  if (known != pairs_.end()) {
    // An open pair is only marked as still touching. This comes before the trigger check, so
    // clearing isTrigger does not end it while the shapes touch.
    known->second.seen = steps_;
  } else if (trigger_[lo] || trigger_[hi]) {
    events.push_back({key, RefTo(*live_[lo]), RefTo(*live_[hi]), true});
  }
}

// Broadphase: a uniform grid over x and z. Cells are hashed into at least as many buckets as
// they have entries; a bucket shared by two cells only costs the comparisons of their
// coordinates.
std::size_t Physics::BuildGrid() {
  const std::size_t n = live_.size();
  const auto& boxes = boxes_;
  auto cellOf = [](float v) {
    // The clamp keeps far-off or infinite coordinates within what a 32-bit integer can hold.
    return static_cast<std::int32_t>(std::floor(std::clamp(v / kCell, -1e8f, 1e8f)));
  };
  big_.clear();
  bigFlag_.assign(n, 0);
  range_.resize(n);
  std::size_t entries = 0;
  for (std::size_t i = 0; i < n; ++i) {
    CellRange& r = range_[i];
    r = {cellOf(boxes[i].lo.x), cellOf(boxes[i].hi.x), cellOf(boxes[i].lo.z),
         cellOf(boxes[i].hi.z)};
    if (meets_[i] == 0) {  // its layer meets none: it can take part in no pair
      // An end before the start is an empty range, so the loops that count and fill cells pass
      // over it.
      r.x1 = r.x0 - 1;
      continue;
    }
    // Multiplied in 64 bits, as a huge box can cover more cells than 32 bits can count.
    std::int64_t count = static_cast<std::int64_t>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
    if (count > kMaxCells) {
      big_.push_back(i);  // floors and long walls meet everything instead
      bigFlag_[i] = 1;
      r.x1 = r.x0 - 1;
      continue;
    }
    entries += static_cast<std::size_t>(count);
  }
  std::size_t buckets = 16;
  while (buckets < entries) buckets *= 2;
  // The bucket count is a power of two, so a mask does the work of a remainder: 40 entries give 64
  // buckets and mask 63.
  auto bucketOf = [mask = static_cast<std::uint32_t>(buckets - 1)](std::int32_t x, std::int32_t z) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(z) * 0x85EBCA77u;
    // The mask keeps low bits only, so the high bits are folded into them first.
    return (h ^ (h >> 15)) & mask;
  };
  // A counting sort: each bucket's count goes one place later, and the running sum turns counts
  // into starts. Counts 2, 0, 3 become 0, 2, 2, 5, with bucket b running from start_[b] up to
  // start_[b + 1].
  start_.assign(buckets + 1, 0);
  for (const CellRange& r : range_)
    for (std::int32_t x = r.x0; x <= r.x1; ++x)
      for (std::int32_t z = r.z0; z <= r.z1; ++z) ++start_[bucketOf(x, z) + 1];
  for (std::size_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
  // A copy that moves on as entries are written, since FindStarts still needs start_ as it is.
  fill_.assign(start_.begin(), start_.end() - 1);
  cells_.resize(entries);
  for (std::size_t i = 0; i < n; ++i) {
    const CellRange& r = range_[i];
    for (std::int32_t x = r.x0; x <= r.x1; ++x)
      for (std::int32_t z = r.z0; z <= r.z1; ++z)
        cells_[fill_[bucketOf(x, z)]++] = {x, z, static_cast<std::uint32_t>(i)};
  }
  return buckets;
}

// A pair is tested only in the cell where the lower corners of both boxes meet, so it is
// looked at once. Which cell comes first changes nothing: the events are sorted by key
// before delivery.
void Physics::FindStarts(std::size_t buckets, ContactEvents& events) {
  for (std::size_t b = 0; b < buckets; ++b) {
    for (std::uint32_t p = start_[b]; p < start_[b + 1]; ++p) {
      const CellEntry ep = cells_[p];
      const CellRange& ri = range_[ep.i];
      for (std::uint32_t q = p + 1; q < start_[b + 1]; ++q) {
        const CellEntry& eq = cells_[q];
        // Different cells can share a bucket, so the coordinates must be compared as well.
        if (eq.x != ep.x || eq.z != ep.z || !(meets_[ep.i] & bit_[eq.i])) continue;
        // cellOf grows with its argument: the cell of the larger corner is the larger cell.
        const CellRange& rj = range_[eq.i];
        // Boxes over x cells 0 to 2 and 1 to 3 share cells 1 and 2; only cell 1, the larger of the
        // two lower corners, passes.
        if (std::max(ri.x0, rj.x0) != ep.x || std::max(ri.z0, rj.z0) != ep.z) continue;
        Consider(ep.i, eq.i, events);
      }
    }
  }
  const std::size_t n = live_.size();
  // Big colliders are in no cell, so each is tried against all the others. Two big ones would meet
  // twice, so the turn of the higher index skips the lower.
  for (std::size_t i : big_)
    for (std::size_t j = 0; j < n; ++j)
      if (j != i && !(bigFlag_[j] && j < i)) Consider(i, j, events);
}

// The open pairs no longer found touching end; then every event in key order.
void Physics::FindEnds(ContactEvents& events) {
  // pairs_ is only read here; DeliverContacts closes each pair when its event's turn comes.
  for (auto& [key, pair] : pairs_)
    if (pair.seen != steps_) events.push_back({key, pair.a, pair.b, false});
  std::sort(events.begin(), events.end(),
            [](const ContactEvent& x, const ContactEvent& y) { return x.key < y.key; });
}

// Every side that is still there gets every event of the batch, whatever earlier handlers
// did; a pair that cannot stay open is closed with an exit to its survivors.
void Physics::DeliverContacts(ContactEvents& events) {
  for (auto& e : events) {
    Collider* a = e.a.raw();
    Collider* b = e.b.raw();
    if (e.start) {
      if (!a->gameObject().destroyed()) Deliver(a->gameObject(), *b, true);
      if (!b->gameObject().destroyed()) Deliver(b->gameObject(), *a, true);
      // The pair is opened only after both enter calls, because a handler may have disabled either
      // side. Unregister could not have found a pair that was not open yet, so the exits are sent
      // here instead.
      if (a->registered_ && b->registered_) {
        if (!pairs_.count(e.key)) OpenPair(e.key, *a, *b);
      } else {
        if (a->gameObject().activeInHierarchy()) Deliver(a->gameObject(), *b, false);
        if (b->gameObject().activeInHierarchy()) Deliver(b->gameObject(), *a, false);
      }
    } else {
      if (!ClosePair(e.key, *a, *b)) continue;  // already ended by a disable in this batch
      if (!a->gameObject().destroyed()) Deliver(a->gameObject(), *b, false);
      if (!b->gameObject().destroyed()) Deliver(b->gameObject(), *a, false);
    }
  }
}

// ---------------------------------------------------------------- Rigidbody

void Rigidbody::OnEnable() { Physics::Of(world()).bodies_.push_back(this); }
void Rigidbody::OnDisable() {
  auto& b = Physics::Of(world()).bodies_;
  // remove keeps the order of the bodies that stay, so they go on being moved in the order they
  // were enabled.
  b.erase(std::remove(b.begin(), b.end(), this), b.end());
}

}  // namespace engine
