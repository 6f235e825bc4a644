/*
 * Charges the hero for a bridge while it stands in the zone, and hides the wall once nothing is
 * left to pay. The trigger component only switches paying on and off; the per-frame update does
 * the charging. A payment lowers toll and gold, refreshes the labels and puts the record in the
 * store, while Save on the store is a separate step that unsaved_ keeps pending.
 */
#include "game/allies/BridgeControl.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "game/allies/InforBridge.h"
#include "game/foundation/KeySave.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"

namespace {
void SetText(const engine::Ref<engine::Label>& l, const std::string& text) {
  if (auto* label = l.get()) label->text = text;
}
}  // namespace

void BridgeControl::Start() {
  auto& store = *world().services().store;
  std::vector<InforBridge> stored = bridges::Load(store);
  // Without a record for this id this is the full price, so the record put below starts as wholly
  // unpaid.
  int remaining = bridges::Remaining(stored, IdBrid, DefaultCoinUnlock);
  bool known = false;
  for (const InforBridge& b : stored) known = known || b.idBridge == IdBrid;
  if (!known) {
    bridges::Put(store, {IdBrid, DefaultCoinUnlock, remaining});
    store.Save();
  }
  SetInforBridge(IdBrid, remaining, DefaultCoinUnlock);
}

void BridgeControl::SetInforBridge(int _id, int _coin, int _default) {
  IdBrid = _id;
  speedBuy = static_cast<float>(TollRate(_default));
  if (_default <= 0 || _coin <= 0) {
    // Nothing is left to pay: the toll takes no more gold.
    CoinUnlock = 0;
    if (auto* wall = WallLock.get()) wall->SetActive(false);
    return;
  }
  CoinUnlock = _coin;
  DefaultCoinUnlock = _default;
  ShowLabels();
}

void BridgeControl::ShowLabels() {
  // A price of 200 with 50 left gives (1 - 0.25) * 100 = 75; the zero check keeps the division
  // defined. Truncating below means 1 left of 300 shows 99%, not 100%.
  _pr = DefaultCoinUnlock == 0
            ? 100.0f
            : (1.0f - static_cast<float>(CoinUnlock) / static_cast<float>(DefaultCoinUnlock)) *
                  100.0f;
  std::string coin = std::to_string(CoinUnlock);
  std::string pr = std::to_string(static_cast<int>(std::trunc(_pr))) + "%";
  SetText(txtCoin, coin);
  SetText(txtCoin2, coin);
  SetText(txtProgess, pr);
  SetText(txtProgess2, pr);
}

bool BridgeControl::HeroGone() const {
  const PlayerControl* hero = PlayerControl::Instance();
  return !hero || hero->isDie || !hero->gameObject().activeInHierarchy();
}

void BridgeControl::Update() {
  // A hero that dies in the zone stops paying in that frame, not when its collider goes.
  if (isChangeProgess && HeroGone()) ExitZone();
  ChangeProgess();
  if (!unsaved_) return;
  sinceSave_ += world().time().deltaTime();
  if (CoinUnlock <= 0 || sinceSave_ >= kSaveEvery) SaveToll();
}

void BridgeControl::ChangeProgess() {
  GameControl* gc = GameControl::Instance();
  if (!gc || !isChangeProgess || CoinUnlock < 1 || gc->Gold < 1) return;
  // CoinBuy is not lowered by a payment, so each frame pays the whole sum again and the flow
  // speeds up: at speedBuy 10 and frames of 0.1 s it pays 1, 2, then 3.
  CoinBuy += speedBuy * world().time().deltaTime();
  int due = static_cast<int>(CoinBuy);
  int gold = gc->Gold;
  // The payment never exceeds gold or toll: due 5, gold 3, toll 20 pays 3; due 6, gold 30, toll 4
  // pays 4.
  if (gold < due && gold < CoinUnlock)
    Pay(gold);
  else if (CoinBuy <= static_cast<float>(CoinUnlock))
    Pay(due);
  else
    Pay(CoinUnlock);
}

void BridgeControl::Pay(int gold) {
  // The amount due is 0 until CoinBuy reaches 1; such frames must not mark the toll as unsaved.
  if (gold <= 0) return;
  CoinUnlock -= gold;
  GameControl::Instance()->ChangeGold(-gold);
  ShowLabels();
  StoreToll();
  if (CoinUnlock <= 0) {
    CoinUnlock = 0;
    if (auto* wall = WallLock.get()) wall->SetActive(false);
  }
}

void BridgeControl::StoreToll() {
  bridges::Put(*world().services().store, {IdBrid, DefaultCoinUnlock, CoinUnlock});
  unsaved_ = true;
}

void BridgeControl::SaveToll() {
  world().services().store->Save();
  unsaved_ = false;
  sinceSave_ = 0;
}

void BridgeControl::EnterZone() {
  isChangeProgess = true;
  sinceSave_ = 0;
}

void BridgeControl::ExitZone() {
  isChangeProgess = false;
  CoinBuy = 0;
  if (unsaved_) SaveToll();
}

// A bridge switched off in mid-payment may get no zone exit, so a pending toll is saved here too.
void BridgeControl::OnDisable() {
  if (unsaved_) SaveToll();
}

void ColBridge::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(KeySave::Player))
    if (auto* b = Parent.get()) b->EnterZone();
}

void ColBridge::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag(KeySave::Player))
    if (auto* b = Parent.get()) b->ExitZone();
}
