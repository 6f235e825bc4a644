#pragma once
// One row of the dragon panel: the dragon's name, text, level, its unlock and upgrade prices
// (with the currency icon) and time out before and after the next upgrade, and the unlock,
// upgrade and use buttons. The group prUnlock shows once the dragon is unlocked; the use
// button hides for the dragon in use.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "game/allies/InforDragon.h"

class NPCBulletBot;

class UIUpgradeDragon : public engine::Component {
 public:
  engine::Ref<engine::Label> txtName, txtInforItem, txtLevel, txtCoinUnlock, txtCoinUpgrade,
      txtTimeLife;
  CoinUpgrade typeCoin = CoinUpgrade::Gold;
  engine::Ref<engine::Image> imCoin, imItem, imFrame, imframeRound;
  std::string imGold = "icon_gold", imGem = "icon_gem";
  int coinUnlock = 0;
  int coinUpgrade = 0;
  engine::Ref<engine::Button> btUnlock, btUpgrade, btUser;
  engine::Ref<engine::GameObject> prUnlock;
  // The row's record: its index in the station's list.
  int targetInfor = 0;
  engine::Ref<NPCBulletBot> station;

  void SetInforItem(const InforDragon& _infor, const std::string& _im, engine::Color _cl);
  void CHeckUnlock();
  void ClickUnLock();
  void ClickUpgrade();
  void ClickUseDragon();
  // Binds the three buttons to their clicks (once, when the row is made).
  void BindButtons();

 private:
  bool inUse_ = false;
};
