#pragma once
// The shop: twelve packs of gold and gems. A tapped pack becomes a Commodity for the
// deposit panel; a confirmed payment is credited through the wallet the game installs.
// The panel's logic lives on an object of the scene that is always active, so its handlers
// are subscribed from the scene's load on, not from the first opening.

#include <functional>
#include <map>
#include <string>

#include "engine/ui/Widgets.h"
#include "store/messages/Commodity.h"

class PanelShop : public engine::Component {
 public:
  struct ProductData {
    int index = 0;
    double amount = 0;
    int coinCount = 0;
    std::string productStr;
  };
  static const std::map<int, ProductData> ProductDataDict;

  // Where credited packs go: the game sets these to its gold and gem counters.
  struct Wallet {
    std::function<void(int)> ChangeGold, ChangeGem;
  };
  static inline Wallet wallet;

  // Shown instead of the packs when the store has no settings.
  engine::Ref<engine::GameObject> notSetUp;
  engine::Ref<engine::GameObject> items;
  static constexpr const char* kNotSetUpText = "The store is not set up: nothing can be bought.";

  static PanelShop* Instance();
  // The record for a pack; an identifier outside the catalogue buys pack 1 (logged).
  static NetWork::Commodity CommodityFor(int index);
  // What the pack gives, as a player reads it: "1000 gems", "600 gold".
  static std::string PackText(const NetWork::Commodity& commodity);
  void BuyProduct(int index);
  void OnChargeSuccess(const NetWork::Commodity& commodity);
  void OnChargeFailed(const NetWork::Commodity& commodity);
  // Shows the packs or the not-set-up notice.
  void RefreshState();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
};

class ShopItem : public engine::Component {
 public:
  int index = 0;
  engine::Ref<engine::Button> buyBtn;
  void OnBuyBtn();

 protected:
  void Awake() override;
};

class ShopControl : public engine::Component {};

// Shows a backdrop (an object beside the panel, drawn just under it) while the panel is
// active, so presses around the open panel stop there instead of reaching the screen behind.
class PanelBackdrop : public engine::Component {
 public:
  engine::Ref<engine::GameObject> backdrop;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
