// The renderer's UI covers: a flat quad is not filled where an opaque flat quad of a later
// sibling paints over it (UiCover.h).
#include <cmath>

#include "app/desktop/Renderer.h"
#include "app/desktop/Sprites.h"
#include "engine/ui/Widgets.h"

namespace grimward::gfx {

namespace {
constexpr int kStencilNotEqual = 6;  // a material's "_StencilComp", as the engine numbers them
// Covers are drawn in a little from their edges, so a rounding in the change of plane never
// leaves a hair of the quad under them undrawn.
constexpr float kInset = 0.01f;

bool Unturned(const engine::Transform& t) {
  const engine::Quat q = t.localRotation();
  return std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f;
}
}  // namespace

bool Renderer::AroundMasks(const engine::Image& img) {
  engine::MaterialRef drawn = img.GetModifiedMaterial(engine::Material{});
  if (!drawn) return false;
  auto comp = drawn->ints.find("_StencilComp");
  return comp != drawn->ints.end() && comp->second == kStencilNotEqual;
}

bool Renderer::CoverOf(engine::GameObject& go, Cover& out) const {
  auto& t = go.transform();
  if (!go.activeInHierarchy() || !t.rect || !Unturned(t)) return false;
  auto* img = go.GetComponent<engine::Image>();
  if (!img || !img->isActiveAndEnabled() || !img->texture.empty() || img->color.a < 0.999f)
    return false;
  if (IconFor(img->sprite) != Icon::None && !img->filled) return false;  // a picture
  if (auto* mask = go.GetComponent<engine::Mask>(); mask && mask->isActiveAndEnabled())
    return false;
  if (AroundMasks(*img)) return false;  // it does not paint its whole rect
  const engine::RectData& r = *t.rect;
  const float w = img->filled ? r.size.x * img->fillAmount() : r.size.x;
  const float left = -r.pivot.x * r.size.x, bottom = -r.pivot.y * r.size.y;
  const engine::Vec3 p = t.localPosition(), s = t.localScale();
  const float xa = p.x + s.x * left, xb = p.x + s.x * (left + w);
  const float ya = p.y + s.y * bottom, yb = p.y + s.y * (bottom + r.size.y);
  out.rect = {std::fmin(xa, xb) + kInset, std::fmin(ya, yb) + kInset, std::fmax(xa, xb) - kInset,
              std::fmax(ya, yb) - kInset};
  out.z = p.z;
  return out.rect.Area() > 0;
}

void Renderer::CoveredQuad(const Mapper& map, const engine::Transform& t, bool planar, UiRect r,
                           engine::Color c, std::size_t first, std::size_t last) {
  const engine::Vec3 p = t.localPosition(), s = t.localScale();
  coverLocal_.clear();
  if (planar && Unturned(t) && s.x != 0 && s.y != 0)
    for (std::size_t i = first; i < last; ++i) {
      const Cover& cover = covers_[i];
      if (std::fabs(cover.z - p.z) > 1e-6f) continue;  // nearer or farther: not the same plane
      const float xa = (cover.rect.x0 - p.x) / s.x, xb = (cover.rect.x1 - p.x) / s.x;
      const float ya = (cover.rect.y0 - p.y) / s.y, yb = (cover.rect.y1 - p.y) / s.y;
      coverLocal_.push_back(
          {std::fmin(xa, xb), std::fmin(ya, yb), std::fmax(xa, xb), std::fmax(ya, yb)});
    }
  if (coverLocal_.empty()) return Quad(map, r.x0, r.y0, r.x1, r.y1, c);
  pieces_.clear();
  Uncovered(r, coverLocal_, pieces_);
  for (const UiRect& q : pieces_) Quad(map, q.x0, q.y0, q.x1, q.y1, c);
}

}  // namespace grimward::gfx
