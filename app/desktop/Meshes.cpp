#include "app/desktop/Meshes.h"

#include <cmath>

#include "engine/math/Math.h"

namespace grimward::gfx {

namespace {
using engine::Vec3;

void Tri(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
  for (auto [p, n] : {std::pair{a, na}, std::pair{b, nb}, std::pair{c, nc}})
    m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

void Flat(MeshData& m, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = engine::Normalized(engine::Cross(b - a, c - a));
  Tri(m, a, b, c, n, n, n);
}

MeshData Box() {
  MeshData m;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      Vec3 c = n * 0.5f;
      Vec3 p[4] = {c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                   c - u * 0.5f + v * 0.5f};
      Tri(m, p[0], p[1], p[2], n, n, n);
      Tri(m, p[0], p[2], p[3], n, n, n);
    }
  }
  return m;
}

// A surface of revolution about y: profile points (radius, height) with their normals.
MeshData Lathe(const std::vector<std::pair<float, float>>& profile, int segments = 24) {
  MeshData m;
  auto at = [](float r, float y, float ang) {
    return Vec3{r * std::cos(ang), y, r * std::sin(ang)};
  };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    auto [r0, y0] = profile[i];
    auto [r1, y1] = profile[i + 1];
    for (int s = 0; s < segments; ++s) {
      float a0 = 2 * engine::kPi * static_cast<float>(s) / static_cast<float>(segments);
      float a1 = 2 * engine::kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
      Vec3 p00 = at(r0, y0, a0), p01 = at(r0, y0, a1), p10 = at(r1, y1, a0), p11 = at(r1, y1, a1);
      if (r0 > 1e-6f) Flat(m, p00, p10, p01);
      if (r1 > 1e-6f) Flat(m, p01, p10, p11);
    }
  }
  return m;
}

std::vector<std::pair<float, float>> Arc(float cy, float r, float from, float to, int steps) {
  std::vector<std::pair<float, float>> out;
  for (int i = 0; i <= steps; ++i) {
    float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    out.emplace_back(r * std::cos(t), cy + r * std::sin(t));
  }
  return out;
}
}  // namespace

MeshData MakeMesh(std::string_view name) {
  const float h = engine::kPi / 2;
  if (name == "sphere") return Lathe(Arc(0, 0.5f, -h, h, 12));
  if (name == "capsule") {
    auto p = Arc(-0.5f, 0.5f, -h, 0, 6);
    auto top = Arc(0.5f, 0.5f, 0, h, 6);
    p.insert(p.end(), top.begin(), top.end());
    return Lathe(p);
  }
  if (name == "cylinder") return Lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}});
  if (name == "cone") return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
  if (name == "plane") {
    MeshData m;
    Vec3 n{0, 1, 0};
    Tri(m, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, n, n, n);
    Tri(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, n, n, n);
    return m;
  }
  return Box();
}

}  // namespace grimward::gfx
