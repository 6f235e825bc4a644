/*
 * Lays out canvases and turns pointer input into presses, drags, clicks and scrolling. The public
 * input calls queue closures on the world. When a press runs, Find walks the sorted canvases from
 * the last to the first, takes the topmost target under the point and climbs to the object that
 * receives it. Down keeps that object and its camera in presses_ under the pointer id; Move and Up
 * work from that entry, so a drag stays with the pressed object outside its rect unless a scroll
 * view takes it over. Hit tests read the rects and scales LayoutCanvases last wrote, so layout
 * must come before input.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/SceneOrder.h"
#include "engine/ui/LiveUi.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Components.h"
#include "engine/ui/ScreenFit.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

bool IsTarget(const GameObject& go) {
  if (!go.transform().rect) return false;
  if (auto* i = go.GetComponent<Image>(); i && i->raycastTarget && i->isActiveAndEnabled())
    return true;
  if (auto* s = go.GetComponent<Slider>(); s && s->interactable && s->isActiveAndEnabled())
    return true;
  // A scroll view takes presses in the gaps of its list, to be dragged by them.
  if (auto* s = go.GetComponent<ScrollView>(); s && s->isActiveAndEnabled()) return true;
  // A button is pressed by its rect even without a picture of its own.
  return go.GetComponent<Button>() != nullptr;
}

bool Clips(const GameObject& go) {
  auto* s = go.GetComponent<ScrollView>();
  return s && s->isActiveAndEnabled();
}

// The search starts at the object itself, so a press in a list's gap finds that list, and with
// nested views the innermost enabled one wins.
ScrollView* EnclosingScrollView(GameObject& go) {
  for (Transform* t = &go.transform(); t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<ScrollView>(); s && s->isActiveAndEnabled())
      return s;
  return nullptr;
}

Slider* Draggable(const GameObject& go) {
  auto* s = go.GetComponent<Slider>();
  return s && s->interactable && s->isActiveAndEnabled() ? s : nullptr;
}

// A hit picture or label often belongs to a larger control, so the nearest object up the chain
// that can react gets the press. Null means the hit object only blocks what lies behind it.
GameObject* Receiver(GameObject& hit) {
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    GameObject& go = t->gameObject();
    if (go.GetComponent<PointerHandler>() || go.GetComponent<Button>() || Draggable(go)) return &go;
  }
  return nullptr;
}

// A slider's value follows the pointer along its rect, left end to right end.
void SlideTo(Slider& s, Vec2 screen, const Camera* cam) {
  const Transform& t = s.transform();
  Vec2 local;
  if (!t.rect || t.rect->size.x <= 0 || !ScreenToLocal(t, screen, cam, local)) return;
  // local.x is measured from the pivot; adding the pivot's share of the width measures it from the
  // left edge. With width 200, pivot 0.5 and local.x 50 this is (50 + 100) / 200 = 0.75, which is
  // 7.5 on a 0 to 10 slider. Clamping holds the value at an end when the pointer is dragged past
  // it.
  float f = (local.x + t.rect->pivot.x * t.rect->size.x) / t.rect->size.x;
  s.set_value(s.minValue() + mathf::Clamp01(f) * (s.maxValue() - s.minValue()));
}

// Topmost target under the point in this subtree: later children are drawn over earlier ones.
GameObject* Topmost(GameObject& go, Vec2 screen, const Camera* cam) {
  if (!go.activeInHierarchy()) return nullptr;
  const Transform& t = go.transform();
  // What a scroll view clips away cannot be pressed.
  if (Clips(go) && !RectContains(t, screen, cam)) return nullptr;
  for (int i = t.childCount() - 1; i >= 0; --i)
    if (GameObject* hit = Topmost(t.GetChild(i).gameObject(), screen, cam)) return hit;
  // The object is drawn under its children, so it is tried only after all of them missed. Children
  // are tried even outside this rect, unless a scroll view clips them.
  if (IsTarget(go) && RectContains(go.transform(), screen, cam)) return &go;
  return nullptr;
}

// best is carried through the whole walk and replaced only by a strictly greater depth, so of two
// cameras with equal depth the one met first stays.
const Camera* DeepestCamera(GameObject& go, const Camera* best) {
  if (!go.activeInHierarchy()) return best;
  if (auto* c = go.GetComponent<Camera>();
      c && c->isActiveAndEnabled() && (!best || c->depth > best->depth))
    best = c;
  const Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) best = DeepestCamera(t.GetChild(i).gameObject(), best);
  return best;
}
}  // namespace

bool ScreenToLocal(const Transform& rect, Vec2 screen, const Camera* camera, Vec2& local) {
  Vec3 s = rect.lossyScale();
  // A rect scaled to nothing has no inverse transform and cannot be hit.
  if (s.x == 0 || s.y == 0) return false;
  if (!camera) {
    local = Flat(rect.InverseTransformPoint({screen.x, screen.y, rect.position().z}));
    return true;
  }
  Vec3 eye = camera->transform().position();
  // Not normalized: the distance t below is counted in lengths of this ray, which is how it is
  // used again in eye + ray * t.
  Vec3 ray = camera->ScreenToWorldPoint({screen.x, screen.y, 1}) - eye;
  Vec3 normal = rect.forward();
  float facing = Dot(ray, normal);
  // The ray runs almost along the rect's plane, and dividing by facing would give a huge or
  // infinite distance.
  if (std::fabs(facing) < 1e-6f) return false;
  // Where the ray meets the plane: with the eye at z -10, the rect at z 0 and both ray and normal
  // (0, 0, 1), t is 10 / 1 = 10. Zero or less puts the plane at or behind the eye.
  float t = Dot(rect.position() - eye, normal) / facing;
  if (t <= 0) return false;
  local = Flat(rect.InverseTransformPoint(eye + ray * t));
  return true;
}

bool RectContains(const Transform& rect, Vec2 screen, const Camera* camera) {
  if (!rect.rect) return false;
  Vec2 p;
  if (!ScreenToLocal(rect, screen, camera, p)) return false;
  const RectData& r = *rect.rect;
  // Local points are relative to the pivot: size 100 x 40 with pivot (0.5, 0) spans x -50 to 50
  // and y 0 to 40, edges included.
  float left = -r.pivot.x * r.size.x, bottom = -r.pivot.y * r.size.y;
  return p.x >= left && p.x <= left + r.size.x && p.y >= bottom && p.y <= bottom + r.size.y;
}

EventSystem::EventSystem(World& world) : world_(&world) {}

namespace {
// Grids place their active children in rows from the top left of their rect.
void LayoutGrid(GridLayout& grid) {
  Transform& t = grid.transform();
  if (!t.rect || !grid.isActiveAndEnabled()) return;
  const RectData& r = *t.rect;
  // At least one column, since index is divided by this count below.
  int columns = std::max(1, grid.constraintCount);
  float left = -r.pivot.x * r.size.x, top = (1 - r.pivot.y) * r.size.y;
  int index = 0;
  for (int i = 0; i < t.childCount(); ++i) {
    Transform& child = t.GetChild(i);
    if (!child.gameObject().activeSelf()) continue;
    // index counts active children only, so hidden ones leave no gap. With 3 columns, index 4
    // lands in column 1 of row 1.
    int col = index % columns, row = index / columns;
    ++index;
    if (!child.rect) child.rect = RectData{};
    child.rect->size = grid.cellSize;
    // The position is the child's pivot, not its corner. In a 320 wide grid with a centred pivot,
    // left is -160; cells 100 wide with spacing 10 put column 1 at -160 + 110 + 50 = 0. Rows go
    // down, so y is subtracted from top.
    child.set_localPosition({left + (grid.cellSize.x + grid.spacing.x) * static_cast<float>(col) +
                                 grid.cellSize.x * child.rect->pivot.x,
                             top - (grid.cellSize.y + grid.spacing.y) * static_cast<float>(row) -
                                 grid.cellSize.y * (1 - child.rect->pivot.y),
                             0});
  }
}

// The live ones of a kind that a walk of the scene from the roots would meet, in its order.
template <class T>
std::vector<T*> InSceneOrder(const std::vector<T*>& live, World& world) {
  std::vector<T*> out;
  for (T* c : live)
    if (c->isActiveAndEnabled()) out.push_back(c);
  SortInSceneOrder(out, world.roots());
  return out;
}

// The canvas's own children anchored to a point of its rect follow it: the rect is the screen's
// shape in canvas units, so they keep to an edge of any screen.
void PlaceAnchored(Transform& canvas) {
  const Vec2 size = canvas.rect->size;
  for (int i = 0; i < canvas.childCount(); ++i) {
    Transform& t = canvas.GetChild(i);
    if (!t.rect || !t.rect->anchor) continue;
    const Vec2 a = *t.rect->anchor, off = t.rect->anchoredPosition;
    // Canvas coordinates start at its centre, hence the 0.5. On a 1920 x 1080 canvas, anchor (1,
    // 1) with offset (-50, -20) gives (910, 520).
    const Vec3 at{(a.x - 0.5f) * size.x + off.x, (a.y - 0.5f) * size.y + off.y,
                  t.localPosition().z};
    if (at != t.localPosition()) t.set_localPosition(at);
  }
}

// A canvas stands for its subtree unless a canvas above it already does (or another canvas
// of its object comes first).
bool Outermost(const Canvas& c) {
  if (c.gameObject().GetComponent<Canvas>() != &c) return false;
  for (const Transform* t = c.transform().parent(); t; t = t->parent())
    if (auto* above = t->gameObject().GetComponent<Canvas>(); above && above->enabled())
      return false;
  return true;
}

// Sorts from back to front: world canvases, then screen overlays, each group by sortingOrder. The
// sort is stable, so equal orders keep scene order. Hit tests walk the result backwards.
void SortCanvases(std::vector<Canvas*>& canvases) {
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    bool aScreen = a->mode == Canvas::Mode::ScreenOverlay;
    bool bScreen = b->mode == Canvas::Mode::ScreenOverlay;
    if (aScreen != bScreen) return bScreen;
    return a->sortingOrder < b->sortingOrder;
  });
}
}  // namespace

std::vector<Canvas*> EventSystem::LayoutCanvases() {
  std::vector<Canvas*> canvases = Canvases();
  for (Canvas* c : canvases) {
    if (c->mode != Canvas::Mode::ScreenOverlay) continue;
    // Fit the reference resolution inside the screen.
    c->scaleFactor =
        std::min(screenSize.x / c->referenceResolution.x, screenSize.y / c->referenceResolution.y);
    Transform& t = c->transform();
    t.set_position({screenSize.x / 2, screenSize.y / 2, 0});
    t.set_rotation(Quat::identity());
    // The parent's scale is divided out so that the canvas ends up at scaleFactor itself: factor
    // 1.8 under a parent scaled by 2 gives a local scale of 0.9. A zero parent scale is left out
    // of the division.
    Vec3 above = t.parent() ? t.parent()->lossyScale() : Vec3::one();
    auto over = [](float v, float by) { return by == 0.0f ? v : v / by; };
    t.set_localScale({over(c->scaleFactor, above.x), over(c->scaleFactor, above.y), 1});
    if (!t.rect) t.rect = RectData{};
    // A 1920 x 1080 screen with reference 800 x 600 gets factor min(2.4, 1.8) = 1.8 and a rect of
    // about 1067 x 600: one side matches the reference, the other is at least as long.
    t.rect->size = screenSize / c->scaleFactor;
    PlaceAnchored(t);
  }
  LiveUi& live = LiveUi::Of(*world_);
  // After the canvases: each fit follows the rect of the canvas it sits on.
  for (ScreenFit* f : live.fits)
    if (const Transform* above = f->transform().parent(); above && above->rect)
      f->Fit(above->rect->size);
  // One list serves both scroll passes. Grids are placed between them, so Layout runs with the
  // grid cells already in position.
  const std::vector<ScrollView*> scrolls = InSceneOrder(live.scrolls, *world_);
  for (ScrollView* s : scrolls) s->PrepareContent();
  for (GridLayout* g : InSceneOrder(live.grids, *world_)) LayoutGrid(*g);
  // A scroll view's value callbacks may hide others: those wait for the next layout.
  for (ScrollView* s : scrolls)
    if (s->isActiveAndEnabled()) s->Layout();
  return canvases;
}

std::vector<Canvas*> EventSystem::Canvases() const {
  std::vector<Canvas*> out = InSceneOrder(LiveUi::Of(*world_).canvases, *world_);
  out.erase(std::remove_if(out.begin(), out.end(),
                           [](const Canvas* c) { return !c->enabled() || !Outermost(*c); }),
            out.end());
  SortCanvases(out);
  return out;
}

// Null has two meanings: an overlay needs no camera, while a world canvas found none. Callers must
// check the mode to tell them apart.
const Camera* EventSystem::CameraOf(const Canvas& canvas) const {
  if (canvas.mode == Canvas::Mode::ScreenOverlay) return nullptr;
  if (Camera* c = canvas.worldCamera.get(); c && c->isActiveAndEnabled()) return c;
  const Camera* best = nullptr;
  for (GameObject* root : world_->roots()) best = DeepestCamera(*root, best);
  return best;
}

EventSystem::Hit EventSystem::Find(Vec2 screen) const {
  auto canvases = Canvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Camera* cam = CameraOf(**it);
    if ((*it)->mode == Canvas::Mode::World && !cam) continue;  // nobody sees it
    // The first hit ends the search even when Receiver finds nobody, so a plain picture with
    // raycastTarget set shields the canvases behind it.
    if (GameObject* hit = Topmost((*it)->gameObject(), screen, cam)) return {Receiver(*hit), cam};
  }
  return {};
}

GameObject* EventSystem::HitTest(Vec2 screen) const { return Find(screen).target; }

// Climbs from the raw hit rather than its receiver, so the wheel works over a button inside a
// list. A hit outside any scroll view gives null; canvases behind it are not tried.
ScrollView* EventSystem::ScrollViewAt(Vec2 screen) const {
  auto canvases = Canvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Camera* cam = CameraOf(**it);
    if ((*it)->mode == Canvas::Mode::World && !cam) continue;
    if (GameObject* hit = Topmost((*it)->gameObject(), screen, cam))
      return EnclosingScrollView(*hit);
  }
  return nullptr;
}

namespace {
// Parents are visited before children and siblings in draw order, each find replacing the last, so
// the view left at the end is the one drawn on top.
void LastScrollView(GameObject& go, ScrollView*& last) {
  if (!go.activeInHierarchy()) return;
  if (auto* s = go.GetComponent<ScrollView>(); s && s->isActiveAndEnabled()) last = s;
  const Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) LastScrollView(t.GetChild(i).gameObject(), last);
}
}  // namespace

ScrollView* EventSystem::TopmostScrollView() const {
  ScrollView* last = nullptr;
  for (Canvas* c : Canvases())
    if (c->mode == Canvas::Mode::ScreenOverlay) LastScrollView(c->gameObject(), last);
  return last;
}

void EventSystem::Scroll(Vec2 screen, float notches) {
  // The view is looked up when the queued input runs, not when the wheel turned. The closure holds
  // this, so the event system must outlive the queue. Two notches with wheelStep 30 scroll by -60.
  world_->QueueInput([=, this] {
    if (ScrollView* s = ScrollViewAt(screen)) s->ScrollBy(-notches * s->wheelStep);
  });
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
  Hit hit = Find(screen);
  GameObject* target = hit.target;
  Camera* cam = const_cast<Camera*>(hit.camera);
  // An entry is stored even when nothing was hit, so later moves of this pointer do nothing until
  // its release. A second press with the same id replaces the first.
  presses_[id] = {target ? target->ref() : Ref<GameObject>{}, cam ? RefTo(*cam) : Ref<Camera>{},
                  screen, screen};
  if (!target) return;
  if (Slider* s = Draggable(*target)) SlideTo(*s, screen, hit.camera);
  PointerEvent e{id, screen, screen, {}, hit.camera};
  for (auto* h : target->GetComponents<PointerHandler>())
    if (h->isActiveAndEnabled()) h->OnPointerDown(e);
}

void EventSystem::Move(int id, Vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& p = it->second;
  // Must run before the event is built, as it may change both target and last. Pressed at y 100,
  // last seen at 104 and now at 115, a handover makes the delta 15 instead of 11.
  HandOverToScrollView(p, id, screen);
  PointerEvent e{id, screen, p.pressPosition, screen - p.last, p.camera.get()};
  p.last = screen;
  if (GameObject* target = p.target.get(); target && Draggable(*target))
    SlideTo(*Draggable(*target), screen, p.camera.get());
  if (GameObject* target = p.target.get())
    for (auto* h : target->GetComponents<PointerHandler>())
      if (h->isActiveAndEnabled()) h->OnDrag(e);
}

void EventSystem::HandOverToScrollView(Press& p, int id, Vec2 screen) {
  GameObject* target = p.target.get();
  // Objects that take drags themselves (a slider, a joystick) keep them.
  if (!target || target->GetComponent<PointerHandler>() || Draggable(*target)) return;
  // Short of dragSlop the press stays with its object and can still end in a click. After the
  // handover Up looks at the scroll view, so the button first pressed is not clicked.
  ScrollView* s = EnclosingScrollView(*target);
  if (!s || (screen - p.pressPosition).magnitude() < s->dragSlop) return;
  p.target = s->gameObject().ref();
  // The list catches up with the travel so far, from the press.
  p.last = p.pressPosition;
  // The view did not get the original press, so it receives one at the starting point before its
  // first OnDrag.
  s->OnPointerDown({id, p.pressPosition, p.pressPosition, {}, p.camera.get()});
}

void EventSystem::Up(int id, Vec2 screen) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  // Copied and erased before any handler runs, so handlers never see this pointer as still pressed
  // and cannot invalidate the data used here.
  Press p = it->second;
  presses_.erase(it);
  GameObject* target = p.target.get();
  if (!target) return;
  PointerEvent e{id, screen, p.pressPosition, screen - p.last, p.camera.get()};
  for (auto* h : target->GetComponents<PointerHandler>())
    if (h->isActiveAndEnabled()) h->OnPointerUp(e);
  // A click needs the release to resolve to the same receiver as the press, so sliding off a
  // button cancels it. The test runs after the OnPointerUp handlers and sees the scene as they
  // left it.
  if (auto* b = target->GetComponent<Button>(); b && HitTest(screen) == target) b->Click();
}

}  // namespace engine
