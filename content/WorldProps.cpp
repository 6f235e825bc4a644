#include "content/WorldProps.h"

#include <cstdint>

#include "content/TemplateBuilder.h"
#include "engine/ui/Widgets.h"

namespace grimward {

using engine::GameObject;
using engine::Vec3;

namespace {
// A fixed sequence in [0, 1) per seed: the props' own, so the game's random source is untouched.
class Strew {
 public:
  explicit Strew(int seed) : s_(static_cast<std::uint32_t>(seed) * 2654435761u + 1) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ >> 8) / 16777216.0f;
  }

 private:
  std::uint32_t s_;
};

void Place(engine::World& w, GameObject& root, const ContentSet& content, const std::string& model,
           Vec3 pos, float turn, float scale) {
  const TemplateData* t = content.Template(model);
  if (!t) return;  // the loader checks every model
  GameObject& go = w.CreateEmpty(model, &root.transform());
  go.transform().set_localPosition(pos);
  go.transform().set_localEulerAngles({0, turn, 0});
  go.transform().set_localScale({scale, scale, scale});
  BuildVisual(w, go.transform(), t->visual);
}
}  // namespace

GameObject& BuildProps(engine::World& w, const ContentSet& content) {
  GameObject& root = w.CreateEmpty("Props");
  const PropsData& d = content.props;
  for (const PropData& p : d.props) Place(w, root, content, p.model, p.pos, p.turn, p.scale);
  for (const ScatterData& s : d.scatter) {
    Strew strew(s.seed);
    for (int i = 0; i < s.count; ++i) {
      float x = s.min.x + (s.max.x - s.min.x) * strew.Next();
      float z = s.min.z + (s.max.z - s.min.z) * strew.Next();
      float turn = 360 * strew.Next();
      float k = s.scale[0] + (s.scale[1] - s.scale[0]) * strew.Next();
      Place(w, root, content, s.model, {x, 0, z}, turn, k);
    }
  }
  for (const NameTagData& tag : d.tags) {
    GameObject& go = w.CreateEmpty("NameTag", &root.transform());
    go.transform().set_localPosition(tag.pos);
    auto& label = go.AddComponent<engine::Label>();
    label.text = tag.text;
    label.fontSize = tag.size;
    label.color = tag.color;
    label.richText = false;
  }
  return root;
}

}  // namespace grimward
