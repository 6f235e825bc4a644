/*
 * Sizes, places and scales one rect from the canvas size handed to Fit. Stretching comes first
 * because the later placement and growth may read the size it writes. While enabled, the component
 * is listed in LiveUi.
 */
#include "engine/ui/ScreenFit.h"

#include <algorithm>

#include "engine/ui/LiveUi.h"

namespace engine {

void ScreenFit::OnEnable() { LiveUi::Of(world()).fits.push_back(this); }
void ScreenFit::OnDisable() { LiveUi::Leave(LiveUi::Of(world()).fits, this); }

float ScreenFit::GrowOn(Vec2 canvas, Vec2 own) const {
  if (portraitGrow <= 1 || canvas.y <= canvas.x || own.x <= 0 || own.y <= 0) return 1;
  // The tightest limit wins: on a 1080 x 1920 canvas, a 600 x 400 rect with portraitGrow 2 and the
  // default shares gets min(2, 1.728, 3.36) = 1.728.
  const float k = std::min({portraitGrow, canvas.x * width / own.x, canvas.y * height / own.y});
  return std::max(k, 1.0f);
}

void ScreenFit::Fit(Vec2 canvas) {
  Transform& t = transform();
  if (!t.rect) t.rect = RectData{};
  RectData& r = *t.rect;
  if (stretch.x > 0) r.size.x = stretch.x * canvas.x;
  if (stretch.y > 0) r.size.y = stretch.y * canvas.y;
  if (r.anchor && place && stretch.x <= 0 && stretch.y <= 0) {
    const Vec2 a = *r.anchor;
    const Vec3 at{(a.x - 0.5f) * canvas.x + r.anchoredPosition.x,
                  (a.y - 0.5f) * canvas.y + r.anchoredPosition.y, t.localPosition().z};
    if (at != t.localPosition()) t.set_localPosition(at);
  }
  if (r.anchor && (stretch.x > 0 || stretch.y > 0)) {
    // The rect's own corner on the anchor: a centred pivot moves in by half the size.
    const Vec2 a = *r.anchor;
    // Anchor x 0, canvas width 1000 and rect width 300 give -500 + 150 = -350.
    const Vec3 at{(a.x - 0.5f) * canvas.x + (0.5f - a.x) * r.size.x + r.anchoredPosition.x,
                  (a.y - 0.5f) * canvas.y + (0.5f - a.y) * r.size.y + r.anchoredPosition.y,
                  t.localPosition().z};
    if (at != t.localPosition()) t.set_localPosition(at);
  }
  const float k = GrowOn(canvas, fits.x > 0 && fits.y > 0 ? fits : r.size);
  const Vec3 scale{k, k, 1};
  if (t.localScale() != scale) t.set_localScale(scale);
}

}  // namespace engine
