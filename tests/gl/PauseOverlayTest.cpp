// Focus lost: "Paused" over a dimmed game, gone again when the game goes on.
#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "app/desktop/PauseOverlay.h"
#include "engine/ui/EventSystem.h"

namespace {

using PauseScreen = HomeGlTest;

TEST_P(PauseScreen, PausedShowsOverADimmedGameAndHoldsThePointer) {
  Frame();
  ScreenBox play = Box(*home.world, "Canvas/PanelButtonMenu/Play");
  int lit = Count(0, 0, 1280, 720, [](Rgb c) { return Brightness(c) > 300; });
  grimward::PauseOverlay overlay;
  overlay.Show(*home.world, true);
  Render(*home.world, 1280, 720);
  if (!gles()) Shot("paused", 1280, 720);
  // The title, large and white, in the middle; the rest dimmed.
  int title = Count(440, 330, 840, 470, Whiteish);
  EXPECT_GT(title, 1500) << "no large \"Paused\" drawn";
  EXPECT_LT(Brightness(At(play.x0 + 4, play.y0 + 4)), 200) << "the menu is not dimmed";
  EXPECT_EQ(engine::EventSystem::Of(*home.world).HitTest({play.cx(), play.cy()}), nullptr);
  overlay.Show(*home.world, false);
  Render(*home.world, 1280, 720);
  EXPECT_NEAR(Count(0, 0, 1280, 720, [](Rgb c) { return Brightness(c) > 300; }), lit, lit / 20);
  EXPECT_FALSE(overlay.shown());
}

INSTANTIATE_TEST_SUITE_P(Contexts, PauseScreen, ::testing::Values(false, true), ContextName);

}  // namespace
