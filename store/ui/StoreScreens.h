#pragma once
// Builds the store's objects from the engine's widgets, with the child names the screens look
// up: the services root ("StoreServices": app settings, both server clients, the order
// ledger) and the overlay ("StoreCanvas": deposit panel, card form, payment page, waiting
// overlay), each once and kept across reloads, and a shop panel's twelve packs.

#include <optional>

#include "engine/core/World.h"
#include "store/common/AppSettings.h"

namespace storeui {

// Settings are applied when given; without them the store stays closed.
void BuildServices(engine::World& w, const std::optional<AppSettings>& settings);
void BuildOverlay(engine::World& w);
// The packs go under panel; the shop's logic (PanelShop) goes on root, which stays active.
void BuildShopPanel(engine::World& w, engine::GameObject& panel, engine::GameObject& root);

}  // namespace storeui
