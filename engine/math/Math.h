#pragma once
// Vector and rotation maths. Left-handed, y up, +z forward; Euler angles in degrees applied
// z, then x, then y (yaw last). A positive yaw turns +z toward +x.

#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Vectors no longer than this normalise to zero.
inline constexpr float kNormalizeEpsilon = 0.00001f;

namespace mathf {
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Moves toward target by at most maxDelta; never overshoots.
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Angle in [0, 360).
float Repeat360(float degrees);
bool Approximately(float a, float b);
}  // namespace mathf

struct Vec2 {
  float x{}, y{};
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vec2 normalized() const;
};

struct Vec3 {
  float x{}, y{}, z{};
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vec3 normalized() const;

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
// Zero when |v| <= 0.00001.
Vec3 Normalized(Vec3 v);
Vec2 Normalized(Vec2 v);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
// Moves toward target by at most maxDelta; never overshoots.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
// Turns current toward target by at most maxRadians while its length moves toward the
// target's length by at most maxMagnitude.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitude);
// Unsigned angle in degrees between two directions.
float Angle(Vec3 a, Vec3 b);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);

struct Quat {
  float x{}, y{}, z{}, w{1};
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat identity() { return {}; }
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler({x, y, z}); }
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Identity for a zero forward; callers that must keep their rotation skip the call.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  static Quat Slerp(Quat a, Quat b, float t);
  static float Angle(Quat a, Quat b);
  // Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  Vec3 operator*(Vec3 v) const;
  Quat operator*(Quat q) const;
  constexpr bool operator==(const Quat&) const = default;
};
constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

struct Color {
  float r{1}, g{1}, b{1}, a{1};
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

using LayerMask = std::uint32_t;
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

}  // namespace engine
