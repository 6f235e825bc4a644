#pragma once
// A vertical scroll view: its own rect is the window, and one child object, the content,
// slides up and down behind it. How to use it:
//
//   GameObject& list = ...;                       // has a rect: the visible window
//   auto& scroll = list.AddComponent<ScrollView>();
//   GameObject& rows = CreateEmpty("Content", &list.transform());
//   rows.transform().rect = RectData{};           // give it the list's width
//   rows.AddComponent<GridLayout>();              // optional: rows or a grid of cells
//   scroll.content = rows.ref();
//   ... put the rows or cells under `rows` ...
//
// What it guarantees:
// - Layout (EventSystem::LayoutCanvases, after grids): the content's top edge sits on the
//   window's top edge, moved up by scrollPosition(); its pivot becomes the top (y = 1) and its
//   height the larger of the window's and the extent of its active children, so a grid or
//   hand-placed rows below the content's top measure themselves. The width is left alone.
// - Clipping: nothing of the content draws outside the window (the renderer's scissor), and
//   a press outside the window never reaches anything inside it (the event system's hit test).
// - Scrolling: scrollPosition() is in canvas units from the top, always within
//   0..maxScroll(); a drag moves the content with the pointer; the mouse wheel and keys go
//   through EventSystem::Scroll / ScrollTopmost (wheelStep units a notch). A drag that starts
//   on a button inside the list scrolls it once it travels dragSlop screen pixels, and that
//   button then does not click.
// - onValueChanged fires with the new position whenever it changes.

#include "engine/ui/EventSystem.h"
#include "engine/ui/Signal.h"

namespace engine {

class ScrollView : public PointerHandler {
 public:
  Ref<GameObject> content;
  float wheelStep = 120;  // canvas units per wheel notch or arrow key
  float dragSlop = 12;    // screen pixels a press on a button travels before it scrolls instead
  Signal<float> onValueChanged;

  float scrollPosition() const { return position_; }
  // Clamped to 0..maxScroll() as of the last layout.
  void set_scrollPosition(float units);
  void ScrollBy(float units) { set_scrollPosition(position_ + units); }
  // A page is the window's height less one wheel step, so a row stays in sight.
  void ScrollPages(float pages);
  float viewHeight() const;
  float contentHeight() const { return contentHeight_; }
  float maxScroll() const;
  // Brings a descendant of the content fully into the window (its top first when taller).
  void ScrollToShow(const Transform& item);

  // Called by the event system's layout: the content's pivot to its top before grids place
  // their cells, then the measure and placement after them.
  void PrepareContent();
  void Layout();

  void OnDrag(const PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float position_ = 0;
  float contentHeight_ = 0;
};

}  // namespace engine
