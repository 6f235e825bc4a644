#pragma once
// The store in the home scene: its services (the app settings object, both server clients
// and the order ledger) and its overlay (deposit panel, card form, payment page, waiting
// overlay), made once and kept across reloads, and the shop panel's twelve packs.

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "store/common/AppSettings.h"

namespace grimward {

// The checked app settings the game started with; none means the store stays closed.
void SetStoreSettings(std::optional<AppSettings> settings);
// Finds and checks the settings file (the option, else GRIMWARD_APP_SETTINGS); logs why
// when there is none or it is unusable.
std::optional<AppSettings> LoadStoreSettings(const std::optional<std::string>& pathOption);

// Builds what is missing of the services and the overlay, fills the shop panel with its
// packs and puts the shop's logic on the always-active root.
void BuildStore(engine::World& w, engine::GameObject& shopPanel, engine::GameObject& root);

// The progress-reset question, with a warning while payments are still open.
std::string ResetConfirmText();

}  // namespace grimward
