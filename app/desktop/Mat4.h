/*
 * Builds the transforms the renderer chains: Trs places a model, View and Perspective take world
 * points to clip space, and Ortho does the same for the flat UI. Matrices act on column vectors,
 * so in a product the right-hand factor applies first, and the translation sits in the last
 * column.
 */
#pragma once
// Column-major 4x4 matrices for the renderer.

#include <cmath>

#include "engine/math/Math.h"

namespace grimward::gfx {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Element (row, col) lies at col * 4 + row, so the x translation, at(0, 3), is m[12].
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
};

inline Mat4 Trs(engine::Vec3 p, engine::Quat q, engine::Vec3 s) {
  Mat4 r;
  engine::Vec3 x = q * engine::Vec3{s.x, 0, 0}, y = q * engine::Vec3{0, s.y, 0},
               z = q * engine::Vec3{0, 0, s.z};
  r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
  r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
  r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
  r.at(0, 3) = p.x, r.at(1, 3) = p.y, r.at(2, 3) = p.z;
  return r;
}

// World to camera space (+z in front of the camera).
inline Mat4 View(engine::Vec3 eye, engine::Quat rot) {
  engine::Quat inv = rot.inverse();
  // Undoes the move, then the turn: with the eye at z -10 and no rotation, the world origin lands
  // at z 10.
  engine::Vec3 t = inv * (engine::Vec3{} - eye);
  Mat4 r = Trs(t, inv, engine::Vec3::one());
  return r;
}

// Camera space with +z forward to clip space; depth -1 at near, 1 at far.
inline Mat4 Perspective(float fovDeg, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovDeg * engine::kDeg2Rad * 0.5f);
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  // With n = 1 and f = 3 these two are 2 and -3: z 1 yields (2 - 3) / 1 = -1 and z 3 yields (6 -
  // 3) / 3 = 1.
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2 * f * n / (f - n);
  // Copies z into w for the perspective divide; the identity's 1 at (3, 3) has to go, or w would
  // be z + 1.
  r.at(3, 2) = 1;
  r.at(3, 3) = 0;
  return r;
}

// The inverse of an affine matrix (rotation, scale, translation); identity when singular.
inline Mat4 AffineInverse(const Mat4& a) {
  float m00 = a.at(0, 0), m01 = a.at(0, 1), m02 = a.at(0, 2);
  float m10 = a.at(1, 0), m11 = a.at(1, 1), m12 = a.at(1, 2);
  float m20 = a.at(2, 0), m21 = a.at(2, 1), m22 = a.at(2, 2);
  float c00 = m11 * m22 - m12 * m21, c01 = m02 * m21 - m01 * m22, c02 = m01 * m12 - m02 * m11;
  float det = m00 * c00 + m10 * c01 + m20 * c02;
  Mat4 r;
  if (std::fabs(det) < 1e-12f) return r;
  float k = 1 / det;
  r.at(0, 0) = c00 * k, r.at(0, 1) = c01 * k, r.at(0, 2) = c02 * k;
  r.at(1, 0) = (m12 * m20 - m10 * m22) * k, r.at(1, 1) = (m00 * m22 - m02 * m20) * k;
  r.at(1, 2) = (m02 * m10 - m00 * m12) * k;
  r.at(2, 0) = (m10 * m21 - m11 * m20) * k, r.at(2, 1) = (m01 * m20 - m00 * m21) * k;
  r.at(2, 2) = (m00 * m11 - m01 * m10) * k;
  for (int row = 0; row < 3; ++row)
    r.at(row, 3) =
        -(r.at(row, 0) * a.at(0, 3) + r.at(row, 1) * a.at(1, 3) + r.at(row, 2) * a.at(2, 3));
  return r;
}

// Takes p as a point (w = 1) and leaves out the fourth row, so it suits affine matrices, not
// Perspective.
inline engine::Vec3 Apply(const Mat4& a, engine::Vec3 p) {
  return {a.at(0, 0) * p.x + a.at(0, 1) * p.y + a.at(0, 2) * p.z + a.at(0, 3),
          a.at(1, 0) * p.x + a.at(1, 1) * p.y + a.at(1, 2) * p.z + a.at(1, 3),
          a.at(2, 0) * p.x + a.at(2, 1) * p.y + a.at(2, 2) * p.z + a.at(2, 3)};
}

inline Mat4 Ortho(float w, float h) {
  Mat4 r;
  // Pixel 0 maps to -1 and pixel w to 1: with w 800, x 400 gives 400 * 2 / 800 - 1 = 0.
  r.at(0, 0) = 2 / w;
  r.at(1, 1) = 2 / h;
  r.at(2, 2) = -1;
  r.at(0, 3) = -1;
  r.at(1, 3) = -1;
  return r;
}

}  // namespace grimward::gfx
