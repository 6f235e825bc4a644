#include "content/PortraitFigure.h"

#include <algorithm>
#include <string>

#include "engine/ui/Widgets.h"

namespace grimward {

using engine::GameObject;
using engine::Vec2;

namespace {

// How much of the picture the figure fills, so it does not touch the frame.
constexpr float kFill = 0.92f;

struct Extent {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void Add(const VisualPart& p) {
    x0 = std::min(x0, p.offset.x - p.size.x / 2), x1 = std::max(x1, p.offset.x + p.size.x / 2);
    y0 = std::min(y0, p.offset.y - p.size.y / 2), y1 = std::max(y1, p.offset.y + p.size.y / 2);
  }
};

// Ground marks (a flat plane) show nothing from the front.
bool Seen(const VisualPart& p) { return p.mesh != "plane" && p.size.x > 0 && p.size.y > 0; }

}  // namespace

void BuildPortraitFigure(engine::World& w, GameObject& picture, const Visual& parts) {
  auto* image = picture.GetComponent<engine::Image>();
  if (!image || !picture.transform().rect) return;
  std::vector<const VisualPart*> seen;
  Extent e;
  for (const VisualPart& p : parts)
    if (Seen(p)) seen.push_back(&p), e.Add(p);
  if (seen.empty()) return;
  const Vec2 box = picture.transform().rect->size;
  const float scale = kFill * std::min(box.x / (e.x1 - e.x0), box.y / (e.y1 - e.y0));
  const Vec2 mid{(e.x0 + e.x1) / 2, (e.y0 + e.y1) / 2};
  // Seen from in front (the model faces +z): its right on the viewer's left, back parts first.
  std::stable_sort(seen.begin(), seen.end(), [](const VisualPart* a, const VisualPart* b) {
    return a->offset.z < b->offset.z;
  });
  GameObject& figure = w.CreateEmpty("Figure", &picture.transform());
  figure.transform().rect = engine::RectData{{}, box, {0.5f, 0.5f}};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const VisualPart& p = *seen[i];
    GameObject& go = w.CreateEmpty("Part" + std::to_string(i), &figure.transform());
    go.transform().rect = engine::RectData{{}, {p.size.x * scale, p.size.y * scale}, {0.5f, 0.5f}};
    go.transform().set_localPosition(
        {-(p.offset.x - mid.x) * scale, (p.offset.y - mid.y) * scale, 0});
    go.transform().set_localEulerAngles({0, 0, -p.rotation.z});
    auto& piece = go.AddComponent<engine::Image>();
    piece.color = p.color;
    piece.raycastTarget = false;
  }
  image->color.a = 0;  // the figure is the picture now
}

std::vector<Visual> HeroFigures(const ContentSet& content) {
  std::vector<Visual> out;
  for (const HeroData& h : content.heroes.heroes) {
    const TemplateData* t = h.model.empty() ? nullptr : content.Template(h.model);
    out.push_back(t ? t->visual : Visual{});
  }
  return out;
}

}  // namespace grimward
