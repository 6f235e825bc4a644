/*
 * Builds the dim canvas with its two labels the first time a pause is asked for, and afterwards
 * only switches that one object on and off. Both Show and shown go through root_, so when the
 * handle gives null the layer counts as hidden and the next pause builds a new one.
 */
#include "app/desktop/PauseOverlay.h"

#include "engine/ui/Widgets.h"

namespace grimward {

namespace {
engine::GameObject& Part(engine::World& w, engine::GameObject& parent, const char* name,
                         engine::Vec2 at, engine::Vec2 size) {
  auto& go = w.CreateEmpty(name, &parent.transform());
  go.transform().rect = engine::RectData{{}, size, {0.5f, 0.5f}};
  go.transform().set_localPosition({at.x, at.y, 0});
  return go;
}

engine::GameObject& Build(engine::World& w) {
  auto& root = w.CreateEmpty("PausedOverlay");
  root.transform().rect = engine::RectData{};
  root.AddComponent<engine::Canvas>().sortingOrder = PauseOverlay::kSortingOrder;
  // Far larger than any screen: it dims all of it whatever the window's shape.
  Part(w, root, "Shade", {0, 0}, {8000, 8000}).AddComponent<engine::Image>().color = {0, 0, 0,
                                                                                      0.6f};
  auto& title = Part(w, root, "txtPaused", {0, 40}, {1200, 200}).AddComponent<engine::Label>();
  title.text = "Paused";
  title.fontSize = 120;
  auto& hint = Part(w, root, "txtHint", {0, -90}, {1200, 80}).AddComponent<engine::Label>();
  hint.text = "Back to the window to play on";
  hint.fontSize = 40;
  return root;
}
}  // namespace

void PauseOverlay::Show(engine::World& world, bool paused) {
  engine::GameObject* root = root_.get();
  // Hiding a layer that does not exist must not build it, so a world that never pauses never gets
  // the canvas.
  if (!root && !paused) return;
  if (!root) {
    root = &Build(world);
    root_ = root->ref();
  }
  root->SetActive(paused);
}

bool PauseOverlay::shown() const {
  engine::GameObject* root = root_.get();
  return root && root->activeSelf();
}

}  // namespace grimward
