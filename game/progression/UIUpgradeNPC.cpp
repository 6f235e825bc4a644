/*
 * Shows an upgrade line and sells its next level. SetInforItem stores the line's values and price,
 * then CheckButton compares the price with the saved balance to choose which buttons show. A click
 * checks again, takes the currency through GameControl and leaves the level itself to NPCControl.
 */
#include "game/progression/UIUpgradeNPC.h"

#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/UiSet.h"
#include "game/progression/NPCControl.h"
#include "game/progression/UpgradeNPCRules.h"
#include "game/state/GameControl.h"

using engine::GameObject;
using ui::SetActive;
using ui::SetText;

void UIUpgradeNPC::Awake() {
  // A second Awake must not add a second handler, or one click would buy twice.
  if (bound_) return;
  bound_ = true;
  if (auto* b = btUpgrade.get()) {
    engine::Ref<UIUpgradeNPC> self = engine::RefTo(*this);
    b->onClick.Add([self] {
      if (auto* row = self.get()) row->ClickUpgrade();
    });
  }
}

void UIUpgradeNPC::SetInforItem(int _id, int _lv, int _maxLv, int _vlIncrease,
                                typeNPCUpgrade _typeUg, int _coinUpgrage,
                                const std::string& _imItem, const std::string& _name,
                                const std::string& _infor, CoinUpgrade _typeCoin) {
  if (auto* im = imItem.get()) im->sprite = _imItem;
  SetText(txtName, _name);
  SetText(txtLevel, "Level " + std::to_string(_lv));
  // The price depends on the current level: a base of 100 at level 2 costs 300.
  vlCoin = npc_rules::Price(_coinUpgrage, _lv);
  SetText(txtCoinUpgrade, std::to_string(vlCoin));
  typeCoin = _typeCoin;
  idItem = _id;
  lv = _lv;
  Maxlv = _maxLv;
  SetText(txtInforItem, npc_rules::UpgradeText(_typeUg, _infor, _vlIncrease, _lv));
  if (auto* im = imCoin.get()) im->sprite = typeCoin == CoinUpgrade::Gem ? imGem : imGold;
  // Runs last because it reads the level, cap, price and currency set above.
  CheckButton();
}

long long UIUpgradeNPC::Balance() const {
  auto* store = world().services().store;
  switch (typeCoin) {
    case CoinUpgrade::Gem:
      return store->GetInt(KeySave::Gem, 0);
    case CoinUpgrade::Gold:
      return store->GetInt(KeySave::Gold, 0);
  }
  return 0;
}

void UIUpgradeNPC::CheckButton() {
  bool capped = lv >= Maxlv;
  // The price shows while a level is left to buy.
  if (auto* price = txtCoinUpgrade.get())
    if (auto* parent = price->transform().parent()) parent->gameObject().SetActive(!capped);
  if (capped) {
    SetActive(btnoMoney, false);
    SetActive(btUpgrade, false);
    return;
  }
  bool affordable = Balance() >= vlCoin;
  // One of the two buttons, never both.
  SetActive(btUpgrade, affordable);
  SetActive(btnoMoney, !affordable);
}

void UIUpgradeNPC::ClickUpgrade() {
  // The balance may have changed since the buttons were last set, so it is read afresh here.
  if (lv >= Maxlv || Balance() < vlCoin) return;
  auto* gc = GameControl::Instance();
  auto* npc = NPCControl::Instance();
  // Both controls are needed before paying; otherwise currency could be taken with no level given.
  if (!gc || !npc) return;
  if (typeCoin == CoinUpgrade::Gem)
    gc->ChangeGem(-vlCoin);
  else
    gc->ChangeGold(-vlCoin);
  // The row does not raise lv itself; new values reach it through SetInforItem.
  npc->UpgradeItem(idItem);
}
