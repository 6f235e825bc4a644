#pragma once
// One small scene for the network targets, made once per process: the app settings object and
// both server clients over a fake HTTP client, as the game runs them.

#include <memory>

#include "engine/core/World.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"

namespace fuzz {

// Hands everything to a fake client that each input starts afresh, since the fake keeps every
// request it ever saw.
class ResettableHttp : public engine::HttpClient {
 public:
  std::uint64_t Send(engine::HttpRequestSpec spec,
                     std::function<void(const engine::HttpResult&)> done) override {
    return fake->Send(std::move(spec), std::move(done));
  }
  void Abort(std::uint64_t id) override { fake->Abort(id); }
  void Poll() override { fake->Poll(); }
  std::unique_ptr<engine::FakeHttpClient> fake = std::make_unique<engine::FakeHttpClient>();
};

struct StoreWorld {
  StoreWorld();
  // One frame.
  void Step();
  // A fresh fake HTTP client for the next input; the previous one must have nothing open.
  engine::FakeHttpClient& FreshHttp();

  engine::MemorySettingsStore store;
  engine::FakeDevice device;
  ResettableHttp http;
  std::unique_ptr<engine::World> world;
};

StoreWorld& TheStoreWorld();

}  // namespace fuzz
