// A UI mask writes its rect into the stencil; the inverted-mask overlay draws around it.
#include "GlFixture.h"
#include "engine/ui/Widgets.h"
#include "game/hud/InvertMaskUI.h"

namespace {

using UiMask = GlTest;

TEST_P(UiMask, TheOverlayHasAHoleWhereTheMaskIs) {
  engine::World w;
  auto& canvasGo = w.CreateEmpty("Canvas");
  canvasGo.transform().rect = engine::RectData{};
  canvasGo.AddComponent<engine::Canvas>();
  auto node = [&](const char* name, engine::Vec2 size, engine::Vec2 at) -> engine::GameObject& {
    auto& go = w.CreateEmpty(name, &canvasGo.transform());
    go.transform().rect = engine::RectData{{}, size, {0.5f, 0.5f}};
    go.transform().set_localPosition({at.x, at.y, 0});
    return go;
  };
  auto& hole = node("Hole", {400, 400}, {300, 0});
  hole.AddComponent<engine::Image>().color = {0, 0, 1, 1};
  auto& mask = hole.AddComponent<engine::Mask>();
  mask.showMaskGraphic = false;
  auto& overlay = node("Overlay", {1920, 1080}, {0, 0}).AddComponent<InvertMaskUI>();
  overlay.color = {0.9f, 0.1f, 0.1f, 1};
  w.Step(1.0f / 64);
  Render(w, 640, 360);
  auto centre = [&](engine::GameObject& go) { return go.transform().TransformPoint({0, 0, 0}); };
  engine::Vec3 in = centre(hole);
  EXPECT_FALSE(Reddish(At(in.x, in.y))) << At(in.x, in.y);  // the hole
  EXPECT_FALSE(Bluish(At(in.x, in.y))) << At(in.x, in.y);   // the mask itself is not shown
  EXPECT_TRUE(Reddish(At(40, 40))) << At(40, 40);
  EXPECT_TRUE(Reddish(At(in.x - 120, in.y))) << At(in.x - 120, in.y);  // just beside it
  // Shown, the mask's own picture fills the hole.
  mask.showMaskGraphic = true;
  Render(w, 640, 360);
  EXPECT_TRUE(Bluish(At(in.x, in.y))) << At(in.x, in.y);
}

INSTANTIATE_TEST_SUITE_P(Contexts, UiMask, ::testing::Values(false, true), ContextName);

}  // namespace
