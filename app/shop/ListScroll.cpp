#include "app/shop/ListScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ScrollView.h"

namespace grimward::shop {

namespace {

// A drag never starts or ends this near the window's edge (its share of the height).
constexpr float kReach = 0.8f;
constexpr float kEdge = 0.5f;  // pixels a widget may stick out and still count as shown

// The top and bottom of a rect on the screen.
std::pair<float, float> Edges(const engine::Transform& t) {
  const engine::RectData& r = *t.rect;
  float top = t.TransformPoint({0, (1 - r.pivot.y) * r.size.y, 0}).y;
  float bottom = t.TransformPoint({0, -r.pivot.y * r.size.y, 0}).y;
  return {top, bottom};
}

engine::Vec3 Middle(const engine::Transform& t) {
  const engine::RectData& r = *t.rect;
  return t.TransformPoint({(0.5f - r.pivot.x) * r.size.x, (0.5f - r.pivot.y) * r.size.y, 0});
}

}  // namespace

std::optional<FingerDrag> DragToShow(engine::World& world, const std::string& path) {
  engine::GameObject* go = world.Find(path);
  if (!go || !go->transform().rect) return std::nullopt;
  engine::ScrollView* view = nullptr;
  for (engine::Transform* t = go->transform().parent(); t && !view; t = t->parent())
    view = t->gameObject().GetComponent<engine::ScrollView>();
  if (!view || !view->transform().rect) return std::nullopt;
  auto [top, bottom] = Edges(go->transform());
  auto [windowTop, windowBottom] = Edges(view->transform());
  // The finger moves the content with it: up shows what lies below.
  float dy = 0;
  if (bottom < windowBottom - kEdge)
    dy = windowBottom - bottom;
  else if (top > windowTop + kEdge)
    dy = windowTop - top;
  else
    return std::nullopt;
  // A move within the slop would leave the list where it is.
  const float least = view->dragSlop + 1;
  if (std::fabs(dy) < least) dy = dy < 0 ? -least : least;
  const float reach = (windowTop - windowBottom) * kReach;
  dy = std::clamp(dy, -reach, reach);
  engine::Vec3 c = Middle(view->transform());
  return FingerDrag{{c.x, c.y - dy / 2}, {c.x, c.y + dy / 2}};
}

}  // namespace grimward::shop
