#include "app/desktop/Meshes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Math.h"

namespace grimward::gfx {

namespace {
using engine::Vec3;
constexpr int kDiscSides = 12;
constexpr float kDiscApothem = 0.49f;

std::uint16_t Vertex(MeshData& m, Vec3 p, Vec3 n) {
  auto i = static_cast<std::uint16_t>(m.vertices.size() / 6);
  m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  return i;
}

void Quad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData Box() {
  MeshData m;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      Vec3 c = n * 0.5f;
      std::uint16_t i0 = Vertex(m, c - u * 0.5f - v * 0.5f, n);
      std::uint16_t i1 = Vertex(m, c + u * 0.5f - v * 0.5f, n);
      std::uint16_t i2 = Vertex(m, c + u * 0.5f + v * 0.5f, n);
      std::uint16_t i3 = Vertex(m, c - u * 0.5f + v * 0.5f, n);
      Quad(m, i0, i1, i2, i3);
    }
  }
  return m;
}

struct ProfilePoint {
  float r, y;    // radius and height
  float nr, ny;  // the surface normal in the (radial, up) plane
};

// A pole or a tip (the sine of a quarter turn leaves a crumb of radius).
bool AtAxis(const ProfilePoint& p) { return std::fabs(p.r) < 1e-6f; }

// The point s of `segments` around a circle of radius r: the cosine and sine, scaled.
Vec3 Around(float r, float y, int s, int segments) {
  float a = 2 * engine::kPi * static_cast<float>(s) / static_cast<float>(segments);
  return {r * std::cos(a), y, r * std::sin(a)};
}

// A smooth surface of revolution about y. Every vertex is shaded once per instance, so none
// is repeated: a ring closes on its own first vertex, and a pole (on the axis, its normal
// along it) is one vertex for the whole ring.
void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
  std::vector<std::uint16_t> first;
  std::vector<bool> pole;
  for (const ProfilePoint& p : profile) {
    first.push_back(static_cast<std::uint16_t>(m.vertices.size() / 6));
    pole.push_back(AtAxis(p) && std::fabs(p.nr) < 1e-6f);
    for (int s = 0; s < (pole.back() ? 1 : segments); ++s) {
      Vec3 n = Around(p.nr, p.ny, s, segments);
      Vertex(m, Around(p.r, p.y, s, segments), n);
    }
  }
  for (std::size_t i = 0; i + 1 < profile.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      auto at = [&](std::size_t row, int col) {
        return static_cast<std::uint16_t>(pole[row] ? first[row] : first[row] + col % segments);
      };
      // Beside a pole (or a cone's tip) one of the quad's two triangles has no area: leave
      // it out, the GL would transform and set it up for nothing.
      const std::uint16_t a = at(i, s), b = at(i + 1, s), c = at(i + 1, s + 1), d = at(i, s + 1);
      if (AtAxis(profile[i + 1]))
        m.indices.insert(m.indices.end(), {a, c, d});
      else if (AtAxis(profile[i]))
        m.indices.insert(m.indices.end(), {a, b, c});
      else
        Quad(m, a, b, c, d);
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void Cap(MeshData& m, float r, float y, float facing, int segments) {
  std::uint16_t centre = Vertex(m, {0, y, 0}, {0, facing, 0});
  auto first = static_cast<std::uint16_t>(m.vertices.size() / 6);
  for (int s = 0; s < segments; ++s) Vertex(m, Around(r, y, s, segments), {0, facing, 0});
  for (int s = 0; s < segments; ++s)
    m.indices.insert(m.indices.end(), {centre, static_cast<std::uint16_t>(first + s),
                                       static_cast<std::uint16_t>(first + (s + 1) % segments)});
}

// Quarter arcs of a sphere of radius r centred at height cy, from the angle `from` to `to`.
void Arc(std::vector<ProfilePoint>& out, float cy, float r, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({r * std::cos(t), cy + r * std::sin(t), std::cos(t), std::sin(t)});
  }
}

// Turns every triangle so that it is wound counter-clockwise on screen when its outside faces
// the camera (in our left-handed world that is a clockwise cross product about the normal),
// so back faces can be culled.
void FaceOutwards(MeshData& m) {
  auto at = [&](std::uint16_t i, int k) {
    const float* v = &m.vertices[static_cast<std::size_t>(i) * 6 + static_cast<std::size_t>(k)];
    return Vec3{v[0], v[1], v[2]};
  };
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    std::uint16_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    Vec3 face = engine::Cross(at(b, 0) - at(a, 0), at(c, 0) - at(a, 0));
    Vec3 normal = at(a, 3) + at(b, 3) + at(c, 3);
    if (engine::Dot(face, normal) > 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

}  // namespace

float DetailSize(std::string_view name, engine::Vec3 scale) {
  const float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
  // A cone's or a cylinder's sides are straight: only its round cross-section needs segments.
  if (name == "cone" || name == "cylinder") return across;
  return std::max(across, std::fabs(scale.y));
}

Detail DetailFor(float pixelsAcross) {
  constexpr float kLowBelow = 28, kMidBelow = 52;
  if (pixelsAcross < kLowBelow) return Detail::Low;
  return pixelsAcross < kMidBelow ? Detail::Mid : Detail::Full;
}

MeshData MakeMesh(std::string_view name, Detail detail) {
  const float h = engine::kPi / 2;
  const int kAround = detail == Detail::Low ? 6 : detail == Detail::Mid ? 8 : 12;
  const int rings = detail == Detail::Low ? 1 : detail == Detail::Mid ? 2 : 3;
  MeshData m;
  if (name == "sphere") {
    std::vector<ProfilePoint> p;
    Arc(p, 0, 0.5f, -h, h, 2 * rings);
    Lathe(m, p, kAround);
  } else if (name == "capsule") {
    std::vector<ProfilePoint> p;
    Arc(p, -0.5f, 0.5f, -h, 0, rings);
    Arc(p, 0.5f, 0.5f, 0, h, rings);
    Lathe(m, p, kAround);
  } else if (name == "cylinder") {
    Lathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, kAround);
    Cap(m, 0.5f, 1, 1, kAround);
    Cap(m, 0.5f, -1, -1, kAround);
  } else if (name == "cone") {
    // The side's normal leans up by the slope (radius 0.5 over height 1).
    const float k = 1 / std::sqrt(1.25f);
    Lathe(m, {{0.5f, -0.5f, k, 0.5f * k}, {0, 0.5f, k, 0.5f * k}}, kAround);
    Cap(m, 0.5f, -0.5f, -1, kAround);
  } else if (name == "disc") {
    // Its sides just clear the blob a shadow shades (it fades out at 0.98 of the half-width):
    // a fifth fewer pixels to blend than the square around it.
    Cap(m, kDiscApothem / std::cos(engine::kPi / kDiscSides), 0, 1, kDiscSides);
  } else if (name == "plane") {
    Vec3 n{0, 1, 0};
    Quad(m, Vertex(m, {-0.5f, 0, -0.5f}, n), Vertex(m, {-0.5f, 0, 0.5f}, n),
         Vertex(m, {0.5f, 0, 0.5f}, n), Vertex(m, {0.5f, 0, -0.5f}, n));
  } else {
    m = Box();
  }
  FaceOutwards(m);
  return m;
}

}  // namespace grimward::gfx
