/*
 * Implements scalar, vector and quaternion maths as functions that share no state. Sines, cosines
 * and their inverses go through portable. Normalising a near-zero length gives a zero vector or
 * the identity, and several callers test for that exact result. LookRotation builds a basis matrix
 * and converts it to a quaternion, while eulerAngles goes from quaternion to matrix to angles.
 * Both RotateTowards functions measure the full angle first, then limit the step.
 */
#include "engine/math/Math.h"

#include <algorithm>

#include "engine/math/Portable.h"

namespace engine {

namespace mathf {
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r = 0;  // fmod of tiny negatives rounds up to 360
  return r;
}

// From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the 340 becomes -20. Exactly half a turn
// stays +180.
float DeltaAngle(float current, float target) {
  float d = Repeat360(target - current);
  return d > 180.0f ? d - 360.0f : d;
}

// The tolerance is relative, with an absolute floor that takes over once both magnitudes are below
// 0.1.
bool Approximately(float a, float b) {
  return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}
}  // namespace mathf

Vec2 Vec2::normalized() const { return Normalized(*this); }
Vec3 Vec3::normalized() const { return Normalized(*this); }

Vec3 Normalized(Vec3 v) {
  float m = v.magnitude();
  return m > kNormalizeEpsilon ? v / m : Vec3{};
}

Vec2 Normalized(Vec2 v) {
  float m = v.magnitude();
  return m > kNormalizeEpsilon ? v / m : Vec2{};
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * mathf::Clamp01(t); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float dist = d.magnitude();
  // The zero test matters for a negative maxDelta, where the first test fails and d / dist would
  // divide by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float dist = d.magnitude();
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

float Angle(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (denom < 1e-15f) return 0;
  // Rounding can push the ratio just past 1, outside the domain of acos, hence the clamp.
  return portable::Acos(mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
  float sq = normal.sqrMagnitude();
  if (sq < 1e-12f) return v;
  // Dividing by the squared length lets normal have any length above the cutoff.
  return v - normal * (Dot(v, normal) / sq);
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitude) {
  float curMag = current.magnitude();
  float tgtMag = target.magnitude();
  // A near-zero vector has no usable direction to turn, so the move is a straight line limited by
  // maxMagnitude alone.
  if (curMag <= kNormalizeEpsilon || tgtMag <= kNormalizeEpsilon) {
    return MoveTowards(current, target, maxMagnitude);
  }
  Vec3 from = current / curMag;
  Vec3 to = target / tgtMag;
  float angle = portable::Acos(mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
  float newMag = mathf::MoveTowards(curMag, tgtMag, maxMagnitude);
  if (angle <= maxRadians) return to * newMag;
  Vec3 axis = Cross(from, to);
  if (axis.sqrMagnitude() < 1e-12f) {
    // Opposite directions: any perpendicular axis will do; prefer turning about up.
    axis = Cross(from, Vec3::up());
    // Reached when from is itself vertical, which makes its cross product with up vanish.
    if (axis.sqrMagnitude() < 1e-12f) axis = Cross(from, Vec3::right());
  }
  Quat q = Quat::AngleAxis(maxRadians * kRad2Deg, Normalized(axis));
  return (q * from) * newMag;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = Normalized(axis);
  if (n == Vec3{}) return {};
  float half = degrees * kDeg2Rad * 0.5f;
  float s = portable::Sin(half);
  return {n.x * s, n.y * s, n.z * s, portable::Cos(half)};
}

Quat Quat::Euler(Vec3 d) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(d.y, Vec3::up()) * AngleAxis(d.x, Vec3::right()) *
         AngleAxis(d.z, Vec3::forward());
}

Quat Quat::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return {};
  return {x / m, y / m, z / m, w / m};
}

// Hamilton product: the right operand acts first, so (a * b) * v equals a * (b * v) for unit
// quaternions.
Quat Quat::operator*(Quat q) const {
  return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
          w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
}

// Expanded form of q * v * inverse(q), which holds only for a unit quaternion; another length
// would distort the result.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

namespace {
struct Mat3 {
  float m[3][3];
};

// Expects a unit quaternion. The columns are the rotated x, y and z axes.
Mat3 ToMatrix(Quat q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Each branch solves for a component that is not small, keeping the divisor s away from zero. A
// half turn about y has trace -1 and w 0, so it takes the y branch with s = 4 and y = 1.
Quat FromMatrix(const Mat3& a) {
  float trace = a.m[0][0] + a.m[1][1] + a.m[2][2];
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(a.m[2][1] - a.m[1][2]) / s, (a.m[0][2] - a.m[2][0]) / s, (a.m[1][0] - a.m[0][1]) / s,
         0.25f * s};
  } else if (a.m[0][0] > a.m[1][1] && a.m[0][0] > a.m[2][2]) {
    float s = std::sqrt(1.0f + a.m[0][0] - a.m[1][1] - a.m[2][2]) * 2;
    q = {0.25f * s, (a.m[0][1] + a.m[1][0]) / s, (a.m[0][2] + a.m[2][0]) / s,
         (a.m[2][1] - a.m[1][2]) / s};
  } else if (a.m[1][1] > a.m[2][2]) {
    float s = std::sqrt(1.0f + a.m[1][1] - a.m[0][0] - a.m[2][2]) * 2;
    q = {(a.m[0][1] + a.m[1][0]) / s, 0.25f * s, (a.m[1][2] + a.m[2][1]) / s,
         (a.m[0][2] - a.m[2][0]) / s};
  } else {
    float s = std::sqrt(1.0f + a.m[2][2] - a.m[0][0] - a.m[1][1]) * 2;
    q = {(a.m[0][2] + a.m[2][0]) / s, (a.m[1][2] + a.m[2][1]) / s, 0.25f * s,
         (a.m[1][0] - a.m[0][1]) / s};
  }
  return q.normalized();
}
}  // namespace

Vec3 Quat::eulerAngles() const {
  Mat3 r = ToMatrix(normalized());
  // R = Ry * Rx * Rz: row 1 is (cx sz, cx cz, -sx).
  float sx = mathf::Clamp(-r.m[1][2], -1.0f, 1.0f);
  float ex = portable::Asin(sx);
  float ey, ez;
  // Near a pitch of 90 degrees up or down, cos x approaches zero and with it all four atan2 inputs
  // below, so yaw and roll can't be separated.
  if (std::fabs(sx) < 0.99999f) {
    ey = portable::Atan2(r.m[0][2], r.m[2][2]);
    ez = portable::Atan2(r.m[1][0], r.m[1][1]);
  } else {  // gimbal lock: put all the turn into yaw
    ey = portable::Atan2(-r.m[2][0], r.m[0][0]);
    ez = 0;
  }
  return {mathf::Repeat360(ex * kRad2Deg), mathf::Repeat360(ey * kRad2Deg),
          mathf::Repeat360(ez * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = Normalized(forward);
  if (f == Vec3{}) return {};
  Vec3 r = Normalized(Cross(up, f));
  if (r == Vec3{}) {
    // Looking straight along up: pick any right vector.
    r = Normalized(Cross(Vec3::forward(), f));
    // Still zero when forward lies along z too, which a zero up or one parallel to z can cause.
    if (r == Vec3{}) r = Vec3::right();
  }
  // Recomputed from f and r so the basis is orthonormal even when up is not perpendicular to
  // forward.
  Vec3 u = Cross(f, r);
  Mat3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
  return FromMatrix(m);
}

float Quat::Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  if (d > 1.0f - 1e-6f) return 0;
  return portable::Acos(std::min(d, 1.0f)) * 2.0f * kRad2Deg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = mathf::Clamp01(t);
  float d = Dot(a, b);
  // Negating b keeps its rotation but makes the blend follow the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sin(theta) nears zero for close rotations, so blend linearly and renormalise instead of
  // dividing by it.
  if (d > 0.9995f) {
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    return q.normalized();
  }
  float theta = portable::Acos(d);
  float s = portable::Sin(theta);
  float wa = portable::Sin((1 - t) * theta) / s;
  float wb = portable::Sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  // Angle reads 0 for turns below roughly 0.16 degrees, so those snap to the target and the
  // division below never sees zero.
  if (angle == 0.0f) return to;
  // A limit of 30 on a 90 degree turn gives t = 1/3; a negative limit is clamped to 0 by Slerp.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
