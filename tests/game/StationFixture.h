#pragma once
// A small world for one station: a game controller, the station's always-active root and its
// panel under a canvas, on a store that remembers each save.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "HomeFixture.h"
#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "game/progression/BackpackControl.h"
#include "game/state/GameControl.h"

// A backpack of n items ("icon_item<i>", slots in turn) on its own always-active object.
inline BackpackControl& AddBackpack(engine::World& w, int n) {
  auto& bp = w.CreateEmpty("Backpack").AddComponent<BackpackControl>();
  for (int i = 0; i < n; ++i) {
    DataItem item;
    item.idItem = i;
    item.NameItem = "Item " + std::to_string(i);
    item.stats.Damage = 5 + i;
    item.imItem = "icon_item" + std::to_string(i);
    item.type = static_cast<typeItem>(i % 6);
    bp.dataDefault.push_back(item);
  }
  return bp;
}

struct StationFixture : ::testing::Test {
  SnapshotStore store;
  engine::FakeDevice device;
  std::unique_ptr<engine::World> world;
  engine::Ref<engine::GameObject> panel, station;
  std::uint32_t seed = 7;

  using Fill =
      std::function<void(engine::World&, engine::GameObject& station, engine::GameObject& panel)>;

  // Builds the world and runs its first frame; panelSlot says which panel the game controller
  // opens for this station.
  void Boot(const Fill& fill, engine::Ref<engine::GameObject> GameControl::*panelSlot) {
    world.reset();
    engine::Services s;
    s.store = &store;
    s.device = &device;
    world = std::make_unique<engine::World>(s, seed);
    engine::GameObject& root = world->CreateEmpty("GameRoot");
    auto& gc = root.AddComponent<GameControl>();
    engine::GameObject& canvas = world->CreateEmpty("Canvas");
    canvas.transform().rect = engine::RectData{};
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& p = world->CreateEmpty("Panel", &canvas.transform());
    p.transform().rect = engine::RectData{};
    p.SetActive(false);
    gc.*panelSlot = p.ref();
    engine::GameObject& st = world->CreateEmpty("Station");
    fill(*world, st, p);
    panel = p.ref();
    station = st.ref();
    Step();
  }
  void Step(int frames = 1, float dt = kDt) {
    for (int i = 0; i < frames; ++i) world->Step(dt);
  }
  GameControl& gc() { return *GameControl::Instance(); }
  int Int(const char* key, int fallback = 0) { return store.GetInt(key, fallback); }
};
