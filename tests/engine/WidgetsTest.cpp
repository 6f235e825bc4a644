#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace {
using namespace engine;

TEST(Widgets, ButtonRunsListenersInOrderOnlyWhenClickable) {
  World world;
  GameObject& panel = world.CreateEmpty("Panel");
  auto& button = world.CreateEmpty("Go", &panel.transform()).AddComponent<Button>();
  std::string order;
  button.onClick.Add([&] { order += "a"; });
  int b = button.onClick.Add([&] { order += "b"; });
  button.onClick.Add([&] { order += "c"; });
  button.onClick.Remove(b);
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(order, "ac");
  button.interactable = false;
  EXPECT_FALSE(button.Click());
  button.interactable = true;
  panel.SetActive(false);
  EXPECT_FALSE(button.Click()) << "a button under a hidden panel cannot be clicked";
  panel.SetActive(true);
  button.onClick.RemoveAll();
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(order, "ac");
}

TEST(Widgets, SliderClampsRoundsAndFiresOnlyOnChange) {
  World world;
  auto& s = world.CreateEmpty("Volume").AddComponent<Slider>();
  std::vector<float> changes;
  s.onValueChanged.Add([&](float v) { changes.push_back(v); });
  s.set_maxValue(10);
  s.set_wholeNumbers(true);
  struct Step {
    float set, expect;
  } steps[] = {{4.4f, 4}, {4.2f, 4}, {12, 10}, {-3, 0}, {0, 0}};
  for (auto& st : steps) {
    s.set_value(st.set);
    EXPECT_EQ(s.value(), st.expect);
  }
  EXPECT_EQ(changes, (std::vector<float>{4, 10, 0}));
  // Lowering the maximum below the value clamps it and reports the change.
  s.set_value(8);
  s.set_maxValue(5);
  EXPECT_EQ(s.value(), 5);
  EXPECT_EQ(changes.back(), 5);
}

TEST(Widgets, DumpShowsActiveLabelsVerbatim) {
  World world;
  GameObject& root = world.CreateEmpty("Canvas");
  world.CreateEmpty("txtGold", &root.transform()).AddComponent<Label>().text =
      "<color=#FFD700>100</color>";
  GameObject& hidden = world.CreateEmpty("PanelWin", &root.transform());
  world.CreateEmpty("txtWin", &hidden.transform()).AddComponent<Label>().text = "Victory";
  hidden.SetActive(false);
  std::string dump = DumpUi(root);
  EXPECT_NE(dump.find("txtGold label=\"<color=#FFD700>100</color>\""), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Victory"), std::string::npos) << dump;
}

TEST(Audio, RecordingBackendSeesPlaysOneShotsAndVolume) {
  RecordingAudioBackend rec;
  Services services;
  services.audio = &rec;
  World world(services);
  auto& src = world.CreateEmpty("AudSound").AddComponent<AudioSource>();
  auto hit = std::make_shared<AudioClip>(AudioClip{"Hit", 0.2f});
  src.PlayOneShot(hit);
  src.PlayOneShot(hit, 0.5f);
  src.set_volume(0.3f);
  src.clip = std::make_shared<AudioClip>(AudioClip{"Theme", 2});
  src.Play();
  EXPECT_TRUE(src.isPlaying());
  for (int i = 0; i < 192; ++i) world.Step(1.0f / 64);
  EXPECT_FALSE(src.isPlaying()) << "a non-looping clip ends after its length";
  EXPECT_EQ(rec.Count(RecordingAudioBackend::Event::OneShot, "Hit"), 2);
  EXPECT_EQ(rec.events[1].volume, 0.5f);
  EXPECT_EQ(rec.Count(RecordingAudioBackend::Event::Volume), 1);
  EXPECT_EQ(rec.Count(RecordingAudioBackend::Event::Play, "Theme"), 1);
}
}  // namespace
