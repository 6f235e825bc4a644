#pragma once
// props.json: what dresses the arena and the plaza and only shows: trees, houses, fences,
// paths, tufts and stones, station booths and their name tags. Nothing here collides or
// changes the navmesh; what blocks is a wall or a rock of scene.json.

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace grimward {

// One model (a Model template) placed, turned about y (degrees) and scaled.
struct PropData {
  std::string model;
  engine::Vec3 pos{};
  float turn = 0;
  float scale = 1;
};

// `count` copies of a model strewn over the rectangle from `min` to `max` (x, z), each turned
// and scaled (between scale[0] and scale[1]) by the same fixed sequence for a seed, so the
// place looks the same on every start. A copy that falls on a placed prop named in `keepOff`
// (on its footprint in x and z: grass never grows on the paving) is left out.
struct ScatterData {
  std::string model;
  int count = 0;
  engine::Vec3 min{}, max{};  // y unused
  int seed = 1;
  std::vector<float> scale{1, 1};
  std::vector<std::string> keepOff;
};

// A name over a place, drawn facing the camera.
struct NameTagData {
  std::string text;
  engine::Vec3 pos{};
  int size = 60;  // canvas units; 100 are one unit of the world
  engine::Color color = engine::Color::white();
};

struct PropsData {
  std::vector<PropData> props;
  std::vector<ScatterData> scatter;
  std::vector<NameTagData> tags;
};

}  // namespace grimward
