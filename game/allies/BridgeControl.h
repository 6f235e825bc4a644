#pragma once
// A toll bridge: its wall blocks the way until the price is paid. While the hero stands in
// the bridge's zone gold flows into the toll at a rate that grows the longer it stays; four
// labels show the remaining price and the paid percentage. The remaining price is kept under
// "DataBrid": it is stored with every payment (so any save carries gold and toll together)
// and saved when the hero leaves the zone, when the price is paid off and at most every half
// second while paying. A paid-off bridge hides its wall for good.

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Widgets.h"

class BridgeControl : public engine::Component {
 public:
  static constexpr float kSaveEvery = 0.5f;
  // The toll's base rate in gold per second: the price over kPricePerRate, rounded down.
  static constexpr int kPricePerRate = 50;
  static int TollRate(int price) { return price / kPricePerRate; }

  engine::Ref<engine::Label> txtCoin, txtCoin2, txtProgess, txtProgess2;
  float _pr = 0;
  int CoinUnlock = 0;
  int DefaultCoinUnlock = 0;
  float speedBuy = 1;
  float CoinBuy = 0;
  engine::Ref<engine::GameObject> WallLock;
  bool isChangeProgess = false;
  int IdBrid = 0;

  void ChangeProgess();
  void SetInforBridge(int _id, int _coin, int _default);
  // The hero enters and leaves the zone (ColBridge).
  void EnterZone();
  void ExitZone();

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Pay(int gold);
  void ShowLabels();
  void StoreToll();
  void SaveToll();
  bool HeroGone() const;
  bool unsaved_ = false;
  float sinceSave_ = 0;
};

// The bridge's zone: tells its bridge when the hero comes and goes.
class ColBridge : public engine::Component {
 public:
  engine::Ref<BridgeControl> Parent;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
