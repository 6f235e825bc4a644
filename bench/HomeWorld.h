#pragma once
// A new player's home scene, headless, with its first frame stepped (every controller has
// loaded or created its saved state by then).

#include "content/HomeScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

struct HomeWorld {
  engine::MemorySettingsStore store;
  engine::FakeDevice device;
  engine::RecordingAudioBackend audio;
  engine::World world{Wiring(), 1};

  HomeWorld() {
    grimward::RegisterHomeScene(world);
    world.LoadScene(grimward::kHomeScene);
    world.Step(1.0f / 60.0f);
  }

 private:
  engine::Services Wiring() {
    engine::Services s;
    s.store = &store;
    s.device = &device;
    s.audio = &audio;
    return s;
  }
};
