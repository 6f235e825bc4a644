#pragma once
// The world's live canvases, scroll views, grids and screen fits (active and enabled), kept by the
// components themselves as they go live and leave, so a frame's layout finds its few widgets
// of these kinds without walking the whole scene.

#include <algorithm>
#include <vector>

namespace engine {

class World;
class Canvas;
class ScrollView;
class GridLayout;
class ScreenFit;

class LiveUi {
 public:
  explicit LiveUi(World&) {}
  static LiveUi& Of(World& world);

  std::vector<Canvas*> canvases;
  std::vector<ScrollView*> scrolls;
  std::vector<GridLayout*> grids;
  std::vector<ScreenFit*> fits;

  template <class T>
  static void Leave(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }
};

}  // namespace engine
