#pragma once
// A headless home scene on a memory store, a settable clock and a recording audio backend.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "content/HomeScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "tests/TestData.h"

inline constexpr float kDt = 1.0f / 64.0f;

// A memory store that remembers what each save made durable.
class SnapshotStore : public engine::MemorySettingsStore {
 public:
  std::vector<Map> saves;
  // The value of key in the last save, or "" when it was not there.
  std::string Durable(const std::string& key) const {
    if (saves.empty()) return {};
    auto it = saves.back().find(key);
    if (it == saves.back().end()) return {};
    if (auto* i = std::get_if<std::int32_t>(&it->second)) return std::to_string(*i);
    return std::get<std::string>(it->second);
  }

 protected:
  bool Persist(const std::set<std::string, std::less<>>&, bool) override {
    saves.push_back(values());
    return true;
  }
};

struct HomeFixture : ::testing::Test {
  SnapshotStore store;
  engine::FakeDevice device;
  engine::RecordingAudioBackend audio;
  std::unique_ptr<engine::World> world;

  // A player past the first-start tutorial (its own tests start from a fresh store).
  void SetUp() override {
    device.SetLocal({2024, 3, 15, 10, 0, 0});
    store.SetInt("Tutorial", 5);
  }

  // Builds the home scene; nothing has started yet.
  void Build() {
    engine::Services s;
    s.store = &store;
    s.device = &device;
    s.audio = &audio;
    world = std::make_unique<engine::World>(s, 1);
    grimward::RegisterHomeScene(*world, test_data::Content());
    world->LoadScene(grimward::kHomeScene);
  }
  // Builds the home scene and runs its first frame (every Start).
  void Boot() {
    Build();
    Step();
  }
  // One frame; the fake clock moves with the game clock.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      device.Advance(kDt);
      world->Step(kDt);
    }
  }
  // Goes home: the reload completes at the start of the next frame after the request.
  void Reload() {
    world->ReloadActiveSceneAsync();
    Step(2);
  }
  engine::GameObject& Obj(const std::string& path) {
    auto* go = world->Find(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  template <class T>
  T& Get(const std::string& path) {
    auto* c = Obj(path).GetComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  void Click(const std::string& path) { EXPECT_TRUE(Get<engine::Button>(path).Click()) << path; }
  std::string Text(const std::string& path) { return Get<engine::Label>(path).text; }
};
