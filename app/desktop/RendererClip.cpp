// The renderer's UI clipping: a scroll view cuts what its content draws to its own window,
// through the scissor test, in the viewport's pixels.
#include "app/desktop/Gl.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/Renderer.h"
#include "engine/ui/ScrollView.h"

namespace grimward::gfx {

void Renderer::ClipChildren(engine::GameObject& go, bool onScreen) {
  auto* scroll = go.GetComponent<engine::ScrollView>();
  auto& t = go.transform();
  if (!scroll || !scroll->isActiveAndEnabled() || !t.rect || !onScreen) return;
  const engine::RectData& r = *t.rect;
  float left = -r.pivot.x * r.size.x, bottom = -r.pivot.y * r.size.y;
  UiClip c{true, 1e9f, 1e9f, -1e9f, -1e9f};
  for (engine::Vec2 corner :
       {engine::Vec2{left, bottom}, engine::Vec2{left + r.size.x, bottom},
        engine::Vec2{left, bottom + r.size.y}, engine::Vec2{left + r.size.x, bottom + r.size.y}}) {
    engine::Vec3 p = t.TransformPoint({corner.x, corner.y, 0});
    c.x0 = std::min(c.x0, p.x), c.y0 = std::min(c.y0, p.y);
    c.x1 = std::max(c.x1, p.x), c.y1 = std::max(c.y1, p.y);
  }
  if (clip_.on) {  // a list inside a list shows only where both windows do
    c.x0 = std::max(c.x0, clip_.x0), c.y0 = std::max(c.y0, clip_.y0);
    c.x1 = std::min(c.x1, clip_.x1), c.y1 = std::min(c.y1, clip_.y1);
  }
  clip_ = c;
}

void Renderer::ApplyClip(const UiClip& clip) const {
  if (!clip.on) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  float sx = viewport_.x / logical_.x, sy = viewport_.y / logical_.y;
  int x0 = static_cast<int>(std::lround(clip.x0 * sx)),
      y0 = static_cast<int>(std::lround(clip.y0 * sy));
  int x1 = static_cast<int>(std::lround(clip.x1 * sx)),
      y1 = static_cast<int>(std::lround(clip.y1 * sy));
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

}  // namespace grimward::gfx
