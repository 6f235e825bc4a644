#pragma once
// One row of the master's panel: the line's icon, name, level, "from a to b" text, the price
// with its currency icon, and the upgrade button (or, when the balance is short, the
// no-money button in its place; at the cap neither, and no price).

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/foundation/GameTypes.h"

class UIUpgradeNPC : public engine::Component {
 public:
  engine::Ref<engine::Label> txtName, txtInforItem, txtLevel, txtCoinUpgrade;
  engine::Ref<engine::Image> imItem, imCoin;
  std::string imGold = "icon_gold", imGem = "icon_gem";
  engine::Ref<engine::Button> btUpgrade, btnoMoney;

  void SetInforItem(int _id, int _lv, int _maxLv, int _vlIncrease, typeNPCUpgrade _typeUg,
                    int _coinUpgrage, const std::string& _imItem, const std::string& _name,
                    const std::string& _infor, CoinUpgrade _typeCoin);
  void CheckButton();
  void ClickUpgrade();

  int price() const { return vlCoin; }

 protected:
  void Awake() override;

 private:
  long long Balance() const;
  CoinUpgrade typeCoin = CoinUpgrade::Gold;
  int idItem = 0, vlCoin = 0, lv = 0, Maxlv = 0;
  bool bound_ = false;
};
