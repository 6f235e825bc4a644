#pragma once
// What the window's own effects (shots, sparks, warnings on the ground) may draw in a frame:
// flat shapes on the ground, hidden by what stands on them, and camera-facing glows and
// streaks that show over everything, appended to the renderer's blended effect triangles
// (x y z u v r g b a; u < 0 is a flat colour, else a soft round spot). Needs no GL context,
// so what an effect draws can be checked headless.

#include <vector>

#include "engine/math/Math.h"

namespace grimward::gfx {

struct EffectView {
  engine::Vec3 eye{}, right{1, 0, 0}, up{0, 1, 0};
  float pixelsPerUnit = 1;  // screen pixels a unit covers at one unit from the eye
};

class EffectCanvas {
 public:
  EffectCanvas(std::vector<float>& ground, std::vector<float>& glows, const EffectView& view)
      : ground_(ground), glows_(glows), view_(view) {}
  const EffectView& view() const { return view_; }
  // World units that cover px screen pixels at p.
  float Span(engine::Vec3 p, float px) const;
  // A soft round spot facing the camera, size units across.
  void Glow(engine::Vec3 c, float size, engine::Color color);
  // A band facing the camera from a to b, its colour blending from ca to cb.
  void Streak(engine::Vec3 a, engine::Vec3 b, float width, engine::Color ca, engine::Color cb);
  // A flat disc on the ground (y of c) with a rim of its own colour; rim 0 draws none.
  void Disc(engine::Vec3 c, float radius, engine::Color fill, float rim, engine::Color rimColor);
  // A thin flat ring on the ground.
  void Ring(engine::Vec3 c, float radius, float width, engine::Color color);
  // A flat band on the ground from a to b.
  void Band(engine::Vec3 a, engine::Vec3 b, float width, engine::Color color);
  std::size_t vertices() const { return (ground_.size() + glows_.size()) / kFloats; }

  static constexpr std::size_t kFloats = 9;

 private:
  static void Vertex(std::vector<float>& to, engine::Vec3 p, float u, float v, engine::Color c);
  static void Quad(std::vector<float>& to, const engine::Vec3 (&q)[4], const float (&uv)[4][2],
                   const engine::Color (&c)[4]);
  std::vector<float>& ground_;
  std::vector<float>& glows_;
  EffectView view_;
};

}  // namespace grimward::gfx
