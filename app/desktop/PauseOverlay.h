#pragma once
// While the game is paused (the window lost the focus), a dim layer over everything with
// "Paused" on it: a screen canvas of its own above every other, which also holds the
// pointer. The world does not step meanwhile, so the window shows and hides it.

#include "engine/core/World.h"

namespace grimward {

class PauseOverlay {
 public:
  static constexpr int kSortingOrder = 1000;
  // Shows the layer (made on first use, again after a scene reload) or hides it.
  void Show(engine::World& world, bool paused);
  bool shown() const;

 private:
  engine::Ref<engine::GameObject> root_;
};

}  // namespace grimward
