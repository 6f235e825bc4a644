#pragma once
// The procedural primitives every visual is made of, as indexed triangle lists with normals.
// Kept low in vertices: a software GL shades every vertex of every instance on the CPU.

#include <cstdint>
#include <string_view>
#include <vector>

namespace grimward::gfx {

struct MeshData {
  std::vector<float> vertices;  // x y z nx ny nz, per vertex
  std::vector<std::uint16_t> indices;
};

// "box" (1 unit), "sphere" (diameter 1), "capsule" (diameter 1, height 2), "cylinder"
// (diameter 1, height 2), "cone" (diameter 1, height 1), "plane" (1 by 1, facing up).
// Unknown names give a box. Round primitives come in three levels of detail, fewer
// triangles for fewer pixels (boxes and planes are the same at every level).
enum class Detail { Full, Mid, Low };
MeshData MakeMesh(std::string_view name, Detail detail = Detail::Full);

// The level a round primitive needs when it is this many pixels across on screen: the
// outline of the coarser levels then strays from the true one by under two pixels.
Detail DetailFor(float pixelsAcross);

}  // namespace grimward::gfx
