#pragma once
// The game's world on the player's save database: the headless runner and the window both
// play through one of these.

#include <memory>
#include <optional>
#include <string>

#include "app/FrozenClock.h"
#include "content/data/ContentData.h"
#include "engine/core/World.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/services/Device.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/services/WebView.h"

namespace grimward {

enum class SessionClock { Real, FrozenAtStart };

class GameSession {
 public:
  // Opens the save database at savePath, makes the world with the given audio backend and
  // loads the home scene, built from the content (the built-in tables when null). The store
  // reads its settings from appSettings (else the GRIMWARD_APP_SETTINGS file); without them
  // it stays closed and nothing is sent. webViews shows payment pages (none: the system
  // browser). clock FrozenAtStart keeps the date and time the session began with.
  GameSession(const std::string& savePath, engine::AudioBackend* audio, std::uint32_t seed,
              std::shared_ptr<const ContentSet> content = nullptr,
              const std::optional<std::string>& appSettings = std::nullopt,
              engine::WebViewFactory* webViews = nullptr, SessionClock clock = SessionClock::Real);
  engine::World& world() { return *world_; }
  engine::SqliteSettingsStore& store() { return store_; }

 private:
  engine::SqliteSettingsStore store_;
  std::unique_ptr<engine::SystemDevice> device_;
  std::unique_ptr<engine::CurlHttpClient> http_;
  engine::Services services_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace grimward
