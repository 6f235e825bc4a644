/*
 * Turns simple shapes into triangles, nine floats a vertex, appended to two buffers the canvas
 * borrows. Disc, Ring and Band lie level and go to the ground buffer; Glow and Streak turn towards
 * the eye and go to the glow buffer through Quad. Nothing here clears either buffer, so shapes
 * pile up in call order until their owner empties them.
 */
#include "app/desktop/EffectCanvas.h"

#include <cmath>

namespace grimward::gfx {

namespace {
using engine::Color;
using engine::Vec3;
constexpr int kSegments = 28;
constexpr float kLift = 0.04f;  // over the ground, so the ground's depth does not hide it
constexpr float kFlat[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};  // no spot: flat colour
}  // namespace

void EffectCanvas::Vertex(std::vector<float>& to, Vec3 p, float u, float v, Color c) {
  to.insert(to.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// The corners must run round the edge: 0,1,2 and 0,2,3 then share the diagonal from q[0] to q[2].
// The write pointer is taken after the resize, which may move the storage.
void EffectCanvas::Quad(std::vector<float>& to, const Vec3 (&q)[4], const float (&uv)[4][2],
                        const Color (&c)[4]) {
  // Grown once for its two triangles: shots and sparks make thousands of these a frame.
  const std::size_t at = to.size();
  to.resize(at + 6 * kFloats);
  float* w = to.data() + at;
  for (int k : {0, 1, 2, 0, 2, 3}) {
    const Vec3& p = q[k];
    const Color& col = c[k];
    *w++ = p.x, *w++ = p.y, *w++ = p.z, *w++ = uv[k][0], *w++ = uv[k][1];
    *w++ = col.r, *w++ = col.g, *w++ = col.b, *w++ = col.a;
  }
}

float EffectCanvas::Span(Vec3 p, float px) const {
  float dist = (p - view_.eye).magnitude();
  // With 800 pixels per unit, 4 px at 10 units from the eye is 4 * 10 / 800 = 0.05 units.
  return view_.pixelsPerUnit > 0 ? px * dist / view_.pixelsPerUnit : 0;
}

void EffectCanvas::Glow(Vec3 c, float size, Color color) {
  Vec3 r = view_.right * (size * 0.5f), u = view_.up * (size * 0.5f);
  const Vec3 q[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Color c4[4] = {color, color, color, color};
  Quad(glows_, q, uv, c4);
}

void EffectCanvas::Streak(Vec3 a, Vec3 b, float width, Color ca, Color cb) {
  Vec3 side = engine::Cross(b - a, view_.eye - a);
  // A streak of no length, or one aimed straight at the eye, has no sideways direction to
  // normalise, so it draws nothing.
  if (side.sqrMagnitude() < 1e-12f) return;
  side = engine::Normalized(side) * (width * 0.5f);
  const Vec3 q[4] = {a - side, a + side, b + side, b - side};
  const Color c[4] = {ca, ca, cb, cb};
  Quad(glows_, q, kFlat, c);
}

void EffectCanvas::Disc(Vec3 c, float radius, Color fill, float rim, Color rimColor) {
  c.y += kLift;
  for (int i = 0; i < kSegments; ++i) {
    float a0 = 2 * engine::kPi * static_cast<float>(i) / kSegments;
    float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / kSegments;
    Vertex(ground_, c, -1, -1, fill);
    Vertex(ground_, c + Vec3{std::cos(a0), 0, std::sin(a0)} * radius, -1, -1, fill);
    Vertex(ground_, c + Vec3{std::cos(a1), 0, std::sin(a1)} * radius, -1, -1, fill);
  }
  // Ring adds its own lift of 0.06, so the disc's 0.04 is taken off first; the rim ends up 0.02
  // above the fill.
  if (rim > 0) Ring({c.x, c.y - kLift, c.z}, radius, rim, rimColor);
}

void EffectCanvas::Ring(Vec3 c, float radius, float width, Color color) {
  c.y += kLift * 1.5f;
  // A width beyond the radius fills the ring to its centre.
  const float in = std::max(radius - width, 0.0f);
  for (int i = 0; i < kSegments; ++i) {
    float a0 = 2 * engine::kPi * static_cast<float>(i) / kSegments;
    float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / kSegments;
    Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    const Vec3 q[4] = {c + d0 * in, c + d0 * radius, c + d1 * radius, c + d1 * in};
    for (int k : {0, 1, 2, 0, 2, 3}) Vertex(ground_, q[k], -1, -1, color);
  }
}

void EffectCanvas::Band(Vec3 a, Vec3 b, float width, Color color) {
  Vec3 along{b.x - a.x, 0, b.z - a.z};
  if (along.sqrMagnitude() < 1e-8f) return;
  Vec3 side = engine::Normalized(Vec3{-along.z, 0, along.x}) * (width * 0.5f);
  // b takes a's height, so the band stays level even when its ends differ.
  a.y += kLift, b.y = a.y;
  const Vec3 q[4] = {a - side, a + side, b + side, b - side};
  for (int k : {0, 1, 2, 0, 2, 3}) Vertex(ground_, q[k], -1, -1, color);
}

}  // namespace grimward::gfx
