#include "content/WorldProps.h"

#include <algorithm>
#include <cmath>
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

void Place(engine::World& w, GameObject& root, const ContentSet& content, const PropData& p) {
  const TemplateData* t = content.Template(p.model);
  if (!t) return;  // the loader checks every model
  GameObject& go = w.CreateEmpty(p.model, &root.transform());
  go.transform().set_localPosition(p.pos);
  go.transform().set_localEulerAngles({0, p.turn, 0});
  go.transform().set_localScale({p.scale, p.scale, p.scale});
  BuildVisual(w, go.transform(), t->visual);
}

// Whether a spot (x, z) lies on what a placed prop covers: its parts' extents in x and z, in the
// prop's own turned and scaled frame.
bool OnFootprint(const ContentSet& content, const PropData& p, float x, float z) {
  const TemplateData* t = content.Template(p.model);
  if (!t || !(p.scale > 0)) return false;
  // Into the prop's frame: undo the turn about y, then the scale.
  const Vec3 local =
      engine::Quat::Euler(0, p.turn, 0).inverse() * Vec3{x - p.pos.x, 0, z - p.pos.z};
  const float lx = local.x / p.scale, lz = local.z / p.scale;
  for (const VisualPart& part : t->visual)
    if (std::fabs(lx - part.offset.x) <= part.size.x / 2 &&
        std::fabs(lz - part.offset.z) <= part.size.z / 2)
      return true;
  return false;
}

bool KeptOff(const ContentSet& content, const ScatterData& s, float x, float z) {
  for (const PropData& p : content.props.props)
    if (std::find(s.keepOff.begin(), s.keepOff.end(), p.model) != s.keepOff.end() &&
        OnFootprint(content, p, x, z))
      return true;
  return false;
}
}  // namespace

std::vector<PropData> StrewnCopies(const ContentSet& content, const ScatterData& s) {
  std::vector<PropData> out;
  Strew strew(s.seed);
  for (int i = 0; i < s.count; ++i) {
    float x = s.min.x + (s.max.x - s.min.x) * strew.Next();
    float z = s.min.z + (s.max.z - s.min.z) * strew.Next();
    float turn = 360 * strew.Next();
    float k = s.scale[0] + (s.scale[1] - s.scale[0]) * strew.Next();
    if (!KeptOff(content, s, x, z)) out.push_back({s.model, {x, 0, z}, turn, k});
  }
  return out;
}

GameObject& BuildProps(engine::World& w, const ContentSet& content) {
  GameObject& root = w.CreateEmpty("Props");
  const PropsData& d = content.props;
  for (const PropData& p : d.props) Place(w, root, content, p);
  for (const ScatterData& s : d.scatter)
    for (const PropData& p : StrewnCopies(content, s)) Place(w, root, content, p);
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
