/*
 * Slides a content object behind a window rect and keeps its offset within the measured range.
 * Layout measures the children and places the content; drags, page steps and ScrollToShow then go
 * through set_scrollPosition, which clamps against that last measurement. Until a layout has run,
 * the range is zero and requests clamp to 0.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/LiveUi.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollView::OnEnable() { LiveUi::Of(world()).scrolls.push_back(this); }
void ScrollView::OnDisable() { LiveUi::Leave(LiveUi::Of(world()).scrolls, this); }

float ScrollView::viewHeight() const {
  const Transform& t = transform();
  return t.rect ? t.rect->size.y : 0;
}

float ScrollView::maxScroll() const { return std::max(0.0f, contentHeight_ - viewHeight()); }

void ScrollView::set_scrollPosition(float units) {
  float p = std::clamp(units, 0.0f, maxScroll());
  if (p == position_) return;
  position_ = p;
  if (GameObject* c = content.get(); c && transform().rect) {
    Vec3 at = c->transform().localPosition();
    const RectData& r = *transform().rect;
    // With pivot 0.5, height 400 and position 50, the content's top goes to 200 + 50 = 250.
    c->transform().set_localPosition({at.x, (1 - r.pivot.y) * r.size.y + position_, at.z});
  }
  onValueChanged.Invoke(position_);
}

void ScrollView::ScrollPages(float pages) {
  // A 400-unit window with wheelStep 120 moves 280 per page; the lower bound keeps a short window
  // moving by a full step.
  ScrollBy(pages * std::max(viewHeight() - wheelStep, wheelStep));
}

void ScrollView::PrepareContent() {
  GameObject* c = content.get();
  if (!c) return;
  Transform& ct = c->transform();
  if (!ct.rect) ct.rect = RectData{};
  ct.rect->pivot.y = 1;
}

void ScrollView::Layout() {
  GameObject* c = content.get();
  const Transform& t = transform();
  if (!c || !t.rect) return;
  PrepareContent();
  Transform& ct = c->transform();
  // The content's top is its pivot: every active child's lowest edge gives the extent.
  float extent = 0;
  for (int i = 0; i < ct.childCount(); ++i) {
    const Transform& child = ct.GetChild(i);
    if (!child.gameObject().activeSelf()) continue;
    RectData r = child.rect ? *child.rect : RectData{{}, {0, 0}, {0.5f, 0.5f}};
    // A child at y -150, 100 tall with a centred pivot, ends at -200 and so needs an extent of
    // 200.
    float bottom = child.localPosition().y - r.pivot.y * r.size.y * child.localScale().y;
    extent = std::max(extent, -bottom);
  }
  contentHeight_ = std::max(extent, viewHeight());
  ct.rect->size.y = contentHeight_;
  // Clamped again because the content may have shrunk since the last layout.
  float p = std::clamp(position_, 0.0f, maxScroll());
  bool moved = p != position_;
  position_ = p;
  Vec3 at = ct.localPosition();
  ct.set_localPosition({at.x, (1 - t.rect->pivot.y) * t.rect->size.y + position_, at.z});
  if (moved) onValueChanged.Invoke(position_);
}

void ScrollView::ScrollToShow(const Transform& item) {
  GameObject* c = content.get();
  if (!c || !item.rect) return;
  const RectData& r = *item.rect;
  Transform& ct = c->transform();
  // Going through world space lets the item sit at any depth below the content.
  float top = ct.InverseTransformPoint(item.TransformPoint({0, (1 - r.pivot.y) * r.size.y, 0})).y;
  float bottom = ct.InverseTransformPoint(item.TransformPoint({0, -r.pivot.y * r.size.y, 0})).y;
  // Visible: content y from -position_ down to -position_ - viewHeight().
  if (top > -position_ || top - bottom > viewHeight())
    set_scrollPosition(-top);
  else if (bottom < -position_ - viewHeight())
    set_scrollPosition(-bottom - viewHeight());
}

void ScrollView::OnDrag(const PointerEvent& e) {
  // Screen movement becomes canvas units: 30 pixels at scale 2 scroll 15.
  float scale = std::fabs(transform().lossyScale().y);
  if (scale > 0) ScrollBy(e.delta.y / scale);  // the content follows the finger
}

}  // namespace engine
