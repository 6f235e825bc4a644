#pragma once
// The game's world on the player's save database: the headless runner and the window both
// play through one of these.

#include <functional>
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

// The save database, optionally telling an observer around every write: before (done false)
// and after it went through (done true), with the values being written.
class GameStore : public engine::SqliteSettingsStore {
 public:
  using engine::SqliteSettingsStore::SqliteSettingsStore;
  std::function<void(const GameStore&, bool done)> onSave;

 protected:
  bool Persist(const std::set<std::string, std::less<>>& changed, bool deletedAll) override {
    if (onSave) onSave(*this, false);
    bool ok = engine::SqliteSettingsStore::Persist(changed, deletedAll);
    if (ok && onSave) onSave(*this, true);
    return ok;
  }
};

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
  GameStore& store() { return store_; }

 private:
  GameStore store_;
  std::unique_ptr<engine::SystemDevice> device_;
  std::unique_ptr<engine::CurlHttpClient> http_;
  engine::Services services_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace grimward
