// Which camera the window draws through, now that the live cameras keep their own list
// instead of being searched for in the scene each frame.
#include <gtest/gtest.h>

#include "app/desktop/Renderer.h"
#include "engine/core/World.h"
#include "engine/render/Components.h"

namespace {
using grimward::gfx::Renderer;

engine::Camera& CameraUnder(engine::World& w, engine::Transform* parent, const char* name,
                            int depth) {
  auto& go = w.CreateEmpty(name, parent);
  auto& c = go.AddComponent<engine::Camera>();
  c.depth = depth;
  return c;
}

// The main camera beats a deeper panel view; among others the deepest, the first in the
// scene among equals (not the first made); a hidden, disabled or destroyed one drops out.
TEST(ActiveCamera, MainFirstThenDeepestThenSceneOrderAndOnlyLiveOnes) {
  engine::World w;
  auto& early = w.CreateEmpty("EarlyRoot");
  auto& late = w.CreateEmpty("LateRoot");
  auto& rig = w.CreateEmpty("Rig");
  engine::Camera& laterInScene = CameraUnder(w, &late.transform(), "View", 3);
  engine::Camera& earlierInScene = CameraUnder(w, &early.transform(), "View", 3);
  engine::Camera& shallow = CameraUnder(w, nullptr, "Shallow", 1);
  engine::Camera& main = CameraUnder(w, &rig.transform(), "MainCamera", 0);
  EXPECT_EQ(Renderer::ActiveCamera(w), &main);
  rig.SetActive(false);
  EXPECT_EQ(Renderer::ActiveCamera(w), &earlierInScene) << "equal depths: scene order";
  earlierInScene.set_enabled(false);
  EXPECT_EQ(Renderer::ActiveCamera(w), &laterInScene);
  w.Destroy(laterInScene.gameObject());
  EXPECT_EQ(Renderer::ActiveCamera(w), &shallow);
  rig.SetActive(true);
  EXPECT_EQ(Renderer::ActiveCamera(w), &main) << "shown again";
  shallow.targetTexture = "Preview";
  main.set_enabled(false);
  EXPECT_EQ(Renderer::ActiveCamera(w), nullptr) << "a camera into a texture is not the view";
}

}  // namespace
