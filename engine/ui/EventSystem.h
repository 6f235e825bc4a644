#pragma once
// Pointer input for the widget model. UI objects are laid out by their transforms: a
// screen canvas's root sits at the screen centre, scaled by the canvas scale factor, and
// every UI child's local position, z rotation and scale are in canvas units. A rect is the
// object's RectData (size, pivot) around its transform.
//
// A press goes to the topmost raycast target under the point (later siblings are drawn on
// top), or rather to the nearest object from there up that handles pointers or is a
// button. Drags (every move, no threshold) and the release go to the pressed object, even
// outside it. A button clicks when released over itself. Inside a scroll view, a press on a
// button that travels the view's drag slop is handed to the view (which scrolls, and the
// button does not click); nothing the view clips away is reached (see ScrollView.h). An
// interactable slider is pressed by its rect, and its value follows the pointer from the
// press on, along its width (left end: min, right end: max), as the drag goes. Events are
// queued and delivered in the UI input phase of the next frame, in arrival order.

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace engine {

class Camera;
class ScrollView;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position{};  // screen pixels, origin bottom left
  Vec2 pressPosition{};
  Vec2 delta{};
  const Camera* pressCamera = nullptr;
};

// Components that want raw pointer events derive from this.
class PointerHandler : public Component {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
};

// The point in the rect's local plane (canvas units, relative to its pivot); false when the
// rect's plane cannot be inverted. Without a camera the screen point is taken in screen
// canvas space; with one, the camera's ray through it meets the rect's plane (false when
// the plane is edge-on or behind the camera).
bool ScreenToLocal(const Transform& rect, Vec2 screen, const Camera* camera, Vec2& local);
bool RectContains(const Transform& rect, Vec2 screen, const Camera* camera = nullptr);

class EventSystem {
 public:
  explicit EventSystem(World& world);
  static EventSystem& Of(World& world) { return world.Module<EventSystem>(); }

  Vec2 screenSize{1920, 1080};
  // Places every screen canvas root for the current screen size, and the children of grids
  // and scroll views; gives the canvases as Canvases() orders them.
  std::vector<Canvas*> LayoutCanvases();

  void PointerDown(int id, Vec2 screen);
  void PointerMove(int id, Vec2 screen);
  void PointerUp(int id, Vec2 screen);
  // The object a press at this point would reach, or null.
  GameObject* HitTest(Vec2 screen) const;
  // Mouse wheel: scrolls the scroll view under the point by notches (positive: up, towards
  // the top of the list), queued like the pointer events.
  void Scroll(Vec2 screen, float notches);
  // The scroll view a press at this point would land in, or null.
  ScrollView* ScrollViewAt(Vec2 screen) const;
  // The scroll view drawn last (on top) of the screen canvases, or null: keys scroll it.
  ScrollView* TopmostScrollView() const;
  // Active outermost canvases, bottom first (screen canvases over world ones; then by
  // sorting order; among equals the later one on top).
  std::vector<Canvas*> Canvases() const;
  // The camera a world canvas is seen through (null for screen canvases).
  const Camera* CameraOf(const Canvas& canvas) const;

 private:
  struct Press {
    Ref<GameObject> target;
    Ref<Camera> camera;
    Vec2 pressPosition, last;
  };
  struct Hit {
    GameObject* target = nullptr;
    const Camera* camera = nullptr;
  };
  Hit Find(Vec2 screen) const;
  void Down(int id, Vec2 screen);
  void Move(int id, Vec2 screen);
  void Up(int id, Vec2 screen);
  void HandOverToScrollView(Press& p, int id, Vec2 screen);

  World* world_;
  std::map<int, Press> presses_;
};

}  // namespace engine
