#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace engine {

namespace {
Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

bool IsTarget(const GameObject& go) {
  if (!go.transform().rect) return false;
  if (auto* i = go.GetComponent<Image>(); i && i->raycastTarget && i->isActiveAndEnabled())
    return true;
  // A button is pressed by its rect even without a picture of its own.
  return go.GetComponent<Button>() != nullptr;
}

GameObject* Receiver(GameObject& hit) {
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    GameObject& go = t->gameObject();
    if (go.GetComponent<PointerHandler>() || go.GetComponent<Button>()) return &go;
  }
  return nullptr;
}

// Topmost target under the point in this subtree: later children are drawn over earlier ones.
GameObject* Topmost(GameObject& go, Vec2 screen) {
  if (!go.activeInHierarchy()) return nullptr;
  const Transform& t = go.transform();
  for (int i = t.childCount() - 1; i >= 0; --i)
    if (GameObject* hit = Topmost(t.GetChild(i).gameObject(), screen)) return hit;
  if (IsTarget(go) && RectContains(go.transform(), screen)) return &go;
  return nullptr;
}
}  // namespace

bool ScreenToLocal(const Transform& rect, Vec2 screen, const Camera*, Vec2& local) {
  Vec3 s = rect.lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  local = Flat(rect.InverseTransformPoint({screen.x, screen.y, rect.position().z}));
  return true;
}

bool RectContains(const Transform& rect, Vec2 screen) {
  if (!rect.rect) return false;
  Vec2 p;
  if (!ScreenToLocal(rect, screen, nullptr, p)) return false;
  const RectData& r = *rect.rect;
  float left = -r.pivot.x * r.size.x, bottom = -r.pivot.y * r.size.y;
  return p.x >= left && p.x <= left + r.size.x && p.y >= bottom && p.y <= bottom + r.size.y;
}

EventSystem::EventSystem(World& world) : world_(&world) {}

namespace {
// Grids place their active children in rows from the top left of their rect.
void LayoutGrids(GameObject& go) {
  Transform& t = go.transform();
  if (auto* grid = go.GetComponent<GridLayout>(); grid && t.rect && grid->isActiveAndEnabled()) {
    const RectData& r = *t.rect;
    int columns = std::max(1, grid->constraintCount);
    float left = -r.pivot.x * r.size.x, top = (1 - r.pivot.y) * r.size.y;
    int index = 0;
    for (int i = 0; i < t.childCount(); ++i) {
      Transform& child = t.GetChild(i);
      if (!child.gameObject().activeSelf()) continue;
      int col = index % columns, row = index / columns;
      ++index;
      if (!child.rect) child.rect = RectData{};
      child.rect->size = grid->cellSize;
      child.set_localPosition(
          {left + (grid->cellSize.x + grid->spacing.x) * static_cast<float>(col) +
               grid->cellSize.x * child.rect->pivot.x,
           top - (grid->cellSize.y + grid->spacing.y) * static_cast<float>(row) -
               grid->cellSize.y * (1 - child.rect->pivot.y),
           0});
    }
  }
  for (int i = 0; i < t.childCount(); ++i) LayoutGrids(t.GetChild(i).gameObject());
}
}  // namespace

void EventSystem::LayoutCanvases() {
  for (GameObject* root : world_->roots()) {
    auto* c = root->GetComponent<Canvas>();
    if (!c || c->mode != Canvas::Mode::ScreenOverlay) continue;
    // Fit the reference resolution inside the screen.
    c->scaleFactor =
        std::min(screenSize.x / c->referenceResolution.x, screenSize.y / c->referenceResolution.y);
    root->transform().set_position({screenSize.x / 2, screenSize.y / 2, 0});
    root->transform().set_localScale({c->scaleFactor, c->scaleFactor, 1});
    if (!root->transform().rect) root->transform().rect = RectData{};
    root->transform().rect->size = screenSize / c->scaleFactor;
    LayoutGrids(*root);
  }
}

GameObject* EventSystem::HitTest(Vec2 screen) const {
  auto roots = world_->roots();
  std::vector<std::pair<int, GameObject*>> canvases;
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (auto* c = roots[i]->GetComponent<Canvas>(); c && c->mode == Canvas::Mode::ScreenOverlay)
      canvases.emplace_back(c->sortingOrder, roots[i]);
  // Higher sorting order on top; among equals, the later canvas.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [order, root] : canvases) {
    (void)order;
    if (GameObject* hit = Topmost(*root, screen)) return Receiver(*hit);
  }
  return nullptr;
}

void EventSystem::PointerDown(int id, Vec2 screen) {
  world_->QueueInput([=, this] { Down(id, screen); });
}
void EventSystem::PointerMove(int id, Vec2 screen) {
  world_->QueueInput([=, this] { Move(id, screen); });
}
void EventSystem::PointerUp(int id, Vec2 screen) {
  world_->QueueInput([=, this] { Up(id, screen); });
}

void EventSystem::Down(int id, Vec2 screen) {
  GameObject* target = HitTest(screen);
  presses_[id] = {target ? target->ref() : Ref<GameObject>{}, screen, screen};
  if (!target) return;
  PointerEvent e{id, screen, screen, {}, nullptr};
  for (auto* h : target->GetComponents<PointerHandler>())
    if (h->isActiveAndEnabled()) h->OnPointerDown(e);
}

void EventSystem::Move(int id, Vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& p = it->second;
  PointerEvent e{id, screen, p.pressPosition, screen - p.last, nullptr};
  p.last = screen;
  if (GameObject* target = p.target.get())
    for (auto* h : target->GetComponents<PointerHandler>())
      if (h->isActiveAndEnabled()) h->OnDrag(e);
}

void EventSystem::Up(int id, Vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press p = it->second;
  presses_.erase(it);
  GameObject* target = p.target.get();
  if (!target) return;
  PointerEvent e{id, screen, p.pressPosition, screen - p.last, nullptr};
  for (auto* h : target->GetComponents<PointerHandler>())
    if (h->isActiveAndEnabled()) h->OnPointerUp(e);
  if (auto* b = target->GetComponent<Button>(); b && HitTest(screen) == target) b->Click();
}

}  // namespace engine
