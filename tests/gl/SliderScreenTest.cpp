// The settings' volume sliders as a player uses them at 1280x720: a drag moves the knob on
// the screen and sets the volume at once.
#include "GlFixture.h"
#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "engine/audio/Audio.h"
#include "engine/ui/EventSystem.h"

namespace {

class SliderScreen : public HomeGlTest {
 protected:
  // Where the knob is: the mean x of the white pixels just above the bar, where only the
  // knob reaches.
  float KnobX(const ScreenBox& bar) const {
    float sum = 0;
    int n = 0;
    for (float y = bar.y1 + 1; y < bar.y1 + 4; ++y)
      for (float x = bar.x0 - 30; x < bar.x1 + 30; ++x)
        if (Whiteish(At(x, y))) sum += x, ++n;
    return n > 0 ? sum / static_cast<float>(n) : -1;
  }
};

TEST_P(SliderScreen, DraggingTheSoundKnobMovesItAndSetsTheVolumeAtOnce) {
  home.Click("Canvas/PanelButtonMenu/Settings");
  Frame();
  ScreenBox bar = Box(*home.world, "Canvas/PanelSettings/SliderSound");
  float before = KnobX(bar);
  EXPECT_NEAR(before, bar.x1, 4) << "full volume: the knob at the right end";
  // Press on the knob, drag it to 30 % of the bar, let go.
  auto& events = engine::EventSystem::Of(*home.world);
  events.PointerDown(0, {bar.x1 - 2, bar.cy()});
  for (int step = 1; step <= 5; ++step) {
    float x = bar.x1 + (bar.x0 + bar.w() * 0.3f - bar.x1) * static_cast<float>(step) / 5;
    events.PointerMove(0, {x, bar.cy() + 3});
    home.Step();
  }
  events.PointerUp(0, {bar.x0 + bar.w() * 0.3f, bar.cy()});
  Frame();
  if (!gles()) Shot("panel-settings-dragged", 1280, 720);
  float after = KnobX(bar);
  EXPECT_NEAR(after, bar.x0 + bar.w() * 0.3f, 4);
  auto& sound = home.Get<engine::AudioSource>("SoundControl/AudSound");
  EXPECT_FLOAT_EQ(sound.volume(), 0.3f);
  EXPECT_EQ(home.store.GetInt("KeySound", -1), 3);
  // The music's slider did not move.
  EXPECT_FLOAT_EQ(home.Get<engine::AudioSource>("SoundControl/AudMusic").volume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Contexts, SliderScreen, ::testing::Values(false, true), ContextName);

}  // namespace
