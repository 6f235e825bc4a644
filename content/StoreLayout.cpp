/*
 * Keeps one optional set of app settings and builds the store from it. Loading only returns the
 * settings, so the caller has to pass them to SetStoreSettings before BuildStore hands the stored
 * value to the services. The same code words the progress-reset question from the order ledger's
 * open count.
 */
#include "content/StoreLayout.h"

#include <string>

#include "engine/services/Log.h"
#include "game/state/GameControl.h"
#include "store/common/OrderLedger.h"
#include "store/ui/PanelShop.h"
#include "store/ui/StoreScreens.h"

namespace grimward {

using engine::GameObject;
using engine::World;

namespace {
// A function-local static is made on first use, so it is ready whenever a caller first needs it.
std::optional<AppSettings>& Settings() {
  static std::optional<AppSettings> settings;
  return settings;
}
}  // namespace

void SetStoreSettings(std::optional<AppSettings> settings) { Settings() = std::move(settings); }

std::optional<AppSettings> LoadStoreSettings(const std::optional<std::string>& pathOption) {
  auto path = AppSettingsPath(pathOption);
  if (!path) {
    engine::Log().Info(
        "Store: no app settings file (give --app-settings or set {}); the store stays closed",
        kAppSettingsEnv);
    return std::nullopt;
  }
  AppSettings s;
  std::string why;
  if (!LoadAppSettings(*path, s, why)) {
    engine::Log().Error("Store: {}; the store stays closed", why);
    return std::nullopt;
  }
  return s;
}

std::string ResetConfirmText() {
  std::string text = "Reset all progress?";
  auto* ledger = OrderLedger::Instance();
  // No ledger counts as no open payments, which leaves the plain question.
  int open = ledger ? ledger->OpenCount() : 0;
  if (open > 0) {
    text += "\n" + std::to_string(open) + (open == 1 ? " payment is" : " payments are") +
            " still in progress and will be forgotten.";
    engine::Log().Warning("Progress reset asked with {} open payment(s) in the ledger", open);
  }
  return text;
}

void BuildStore(World& w, GameObject& shopPanel, GameObject& root) {
  // The wallet callbacks look the game controller up at each call instead of capturing it, so they
  // hold no stale pointer after a reload and do nothing while there is no controller.
  PanelShop::wallet.ChangeGold = [](int v) {
    if (auto* gc = GameControl::Instance()) gc->ChangeGold(v);
  };
  PanelShop::wallet.ChangeGem = [](int v) {
    if (auto* gc = GameControl::Instance()) gc->ChangeGem(v);
  };
  storeui::BuildServices(w, Settings());
  storeui::BuildOverlay(w);
  storeui::BuildShopPanel(w, shopPanel, root);
}

}  // namespace grimward
