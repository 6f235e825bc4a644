#pragma once
// The procedural primitives every visual is made of, as indexed triangle lists with normals.
// Kept low in vertices: a software GL shades every vertex of every instance on the CPU.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace grimward::gfx {

struct MeshData {
  std::vector<float> vertices;  // x y z nx ny nz, per vertex
  std::vector<std::uint16_t> indices;
};

// "box" (1 unit), "sphere" (diameter 1), "capsule" (diameter 1, height 2), "cylinder"
// (diameter 1, height 2), "cone" (diameter 1, height 1), "plane" (1 by 1, facing up), "disc"
// (a 12-sided disc facing up that holds the circle of diameter 0.98).
// Unknown names give a box. Round primitives come in three levels of detail, fewer
// triangles for fewer pixels (boxes, planes and discs are the same at every level).
enum class Detail { Full, Mid, Low };
MeshData MakeMesh(std::string_view name, Detail detail = Detail::Full);

// The size in units that decides a primitive's level at this scale: the widest of its round
// cross-section, and its length too where its outline curves along it (a sphere, a capsule).
float DetailSize(std::string_view name, engine::Vec3 scale);

// The level a round primitive needs when it is this many pixels across on screen: the
// outline of the coarser levels then strays from the true one by under two pixels.
Detail DetailFor(float pixelsAcross);

}  // namespace grimward::gfx
