#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "game/foundation/KeySave.h"
#include "game/state/GameControl.h"
#include "game/state/SoundControl.h"

namespace {

using Sound = HomeFixture;
using Ev = engine::RecordingAudioBackend::Event;

TEST_F(Sound, NewPlayerHearsBothChannelsAtFullVolume) {
  Boot();
  auto* s = SoundControl::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->AudSound->volume(), 1.0f);
  EXPECT_EQ(s->AudMusic->volume(), 1.0f);
  EXPECT_TRUE(s->AudMusic->isPlaying());
}

TEST_F(Sound, HitsAreThrottledClicksAreNot) {
  Boot();
  auto* s = SoundControl::Instance();
  s->PlayHit();  // within the first 0.1 s: dropped
  EXPECT_EQ(audio.Count(Ev::OneShot, "hit"), 0);
  Step(7);
  s->PlayHit();
  s->PlayHit();  // same frame: dropped
  s->PlayClick();
  s->PlayClick();
  EXPECT_EQ(audio.Count(Ev::OneShot, "hit"), 1);
  EXPECT_EQ(audio.Count(Ev::OneShot, "click"), 2);
  Step();
  s->PlayOther(s->Aud_Hit);  // next frame: 0.01 s has passed
  EXPECT_EQ(audio.Count(Ev::OneShot, "hit"), 2);
}

TEST_F(Sound, MusicGoesOnAcrossTheReturnHome) {
  Boot();
  auto* s = SoundControl::Instance();
  GameControl::Instance()->BackBome();
  Step(3);
  EXPECT_EQ(SoundControl::Instance(), s);
  EXPECT_EQ(audio.Count(Ev::Play, "music_loop"), 1);
  EXPECT_TRUE(s->AudMusic->isPlaying());
  int sounds = 0;
  for (auto* r : world->roots())
    if (r->GetComponent<SoundControl>()) ++sounds;
  EXPECT_EQ(sounds, 1);
}

TEST_F(Sound, VolumeSlidersStoreTheirLevelAndApplyItAtOnce) {
  store.SetInt(KeySave::KeySound, 6);
  Boot();
  Click("Canvas/PanelButtonMenu/Settings");
  auto& music = Get<engine::Slider>("Canvas/PanelSettings/SliderMusic");
  EXPECT_EQ(Get<engine::Slider>("Canvas/PanelSettings/SliderSound").value(), 6);
  int saves = store.saveCount();
  music.set_value(3);
  EXPECT_EQ(store.GetInt(KeySave::KeyMusic), 3);
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_FLOAT_EQ(SoundControl::Instance()->AudMusic->volume(), 0.3f);
  EXPECT_FLOAT_EQ(SoundControl::Instance()->AudSound->volume(), 0.6f);
}

// The settings close button hides the panel through the game controller as well, which is
// what gives the hero its walking back.
TEST_F(Sound, SettingsCloseButtonRunsBothCloseAndTheControllersHide) {
  Boot();
  Click("Canvas/PanelButtonMenu/Settings");
  Step();  // the panel's first frame hooks its own close
  auto& close = Get<engine::Button>("Canvas/PanelSettings/btClose");
  EXPECT_EQ(close.onClick.count(), 2);
  int clicks = audio.Count(Ev::OneShot, "click");
  close.Click();
  EXPECT_FALSE(Obj("Canvas/PanelSettings").activeSelf());
  EXPECT_EQ(audio.Count(Ev::OneShot, "click"), clicks + 1);
  // Reopened, it still closes with one press.
  Click("Canvas/PanelButtonMenu/Settings");
  Step();
  EXPECT_EQ(close.onClick.count(), 2);
}

}  // namespace
