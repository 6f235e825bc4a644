/*
 * Operates buttons, sliders, labels, input fields and an audio source in small worlds, and checks
 * what they report through listeners, a text dump of the UI or a recording audio backend. Widget
 * changes take effect inside the call that makes them, so only the audio test steps the world, to
 * let a clip run out. Where changes are counted, the moment a listener is added matters: it hears
 * only what happens afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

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
  // Add returns the id that Remove takes. Removing the middle listener shows that the ones around
  // it stay and keep their order.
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
  // The result says whether the button accepted the click, not whether a listener ran, so it is
  // true with no listeners left.
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(order, "ac");
}

TEST(Widgets, SliderClampsRoundsAndFiresOnlyOnChange) {
  World world;
  auto& s = world.CreateEmpty("Volume").AddComponent<Slider>();
  std::vector<float> changes;
  s.onValueChanged.Add([&](float v) { changes.push_back(v); });
  // The value is 0 here and fits both settings, so neither reports a change; the list checked
  // below starts with the 4.
  s.set_maxValue(10);
  s.set_wholeNumbers(true);
  struct Step {
    float set, expect;
  } steps[] = {{4.4f, 4}, {4.2f, 4}, {12, 10}, {-3, 0}, {0, 0}};
  // 4.4 rounds to 4 and fires, 4.2 rounds to the same 4 and stays silent, 12 is clamped to 10, -3
  // to 0, and the last 0 changes nothing. That leaves three events for five calls.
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
  // Only the panel is switched off, not the label inside it, so the dump has to leave out the
  // whole branch.
  GameObject& hidden = world.CreateEmpty("PanelWin", &root.transform());
  world.CreateEmpty("txtWin", &hidden.transform()).AddComponent<Label>().text = "Victory";
  hidden.SetActive(false);
  std::string dump = DumpUi(root);
  EXPECT_NE(dump.find("txtGold label=\"<color=#FFD700>100</color>\""), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Victory"), std::string::npos) << dump;
}

TEST(Audio, RecordingBackendSeesPlaysOneShotsAndVolume) {
  // Declared before the world, which makes it the later one to be destroyed: the pointer in
  // services stays valid for as long as the world exists.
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
  // 192 frames of 1/64 second are 3 seconds, one more than the 2 second clip needs.
  for (int i = 0; i < 192; ++i) world.Step(1.0f / 64);
  EXPECT_FALSE(src.isPlaying()) << "a non-looping clip ends after its length";
  EXPECT_EQ(rec.Count(RecordingAudioBackend::Event::OneShot, "Hit"), 2);
  // Index 1 is the second one-shot, so each one-shot adds one event and creating the source adds
  // none. The event holds the volume passed with the call.
  EXPECT_EQ(rec.events[1].volume, 0.5f);
  EXPECT_EQ(rec.Count(RecordingAudioBackend::Event::Volume), 1);
  EXPECT_EQ(rec.Count(RecordingAudioBackend::Event::Play, "Theme"), 1);
}
}  // namespace

namespace {
using namespace engine;

// Every change of the range or of rounding re-constrains the value and reports it.
TEST(Widgets, SliderRangeAndRoundingChangesReconstrainTheValue) {
  // Each change is applied to a value of 4.4 in a range with maximum 10. The expected number is
  // both the new value and the single event reported.
  struct Case {
    const char* what;
    std::function<void(Slider&)> change;
    float value;
  } cases[] = {
      {"minimum raised above the value", [](Slider& s) { s.set_minValue(7); }, 7},
      {"maximum lowered below the value", [](Slider& s) { s.set_maxValue(2); }, 2},
      {"whole numbers switched on", [](Slider& s) { s.set_wholeNumbers(true); }, 4},
  };
  for (auto& c : cases) {
    World world;
    auto& s = world.CreateEmpty("Exp").AddComponent<Slider>();
    s.set_maxValue(10);
    s.set_value(4.4f);
    std::vector<float> changes;
    // Added after the range and the value are set, so the list holds only what the tested change
    // fires.
    s.onValueChanged.Add([&](float v) { changes.push_back(v); });
    c.change(s);
    EXPECT_FLOAT_EQ(s.value(), c.value) << c.what;
    EXPECT_EQ(changes, std::vector<float>{c.value}) << c.what;
  }
}
}  // namespace

namespace {
using namespace engine;

// Name and text are the same in each row, so only the content type can explain a different dump.
// The integer row shows that masking isn't applied to everything that isn't standard.
TEST(Widgets, DumpMasksOnlyPasswordFields) {
  struct Case {
    InputField::Content content;
    const char* shown;
  } cases[] = {
      {InputField::Content::Password, "CVC input=\"***\""},
      {InputField::Content::Standard, "CVC input=\"123\""},
      {InputField::Content::Integer, "CVC input=\"123\""},
  };
  for (auto& c : cases) {
    World world;
    auto& field = world.CreateEmpty("CVC").AddComponent<InputField>();
    field.contentType = c.content;
    field.set_text("123");
    EXPECT_NE(DumpUi(field.gameObject()).find(c.shown), std::string::npos)
        << DumpUi(field.gameObject());
  }
}
}  // namespace
