#pragma once
// The merchant: every item of the backpack's list, once and in id order, as a new level-1
// piece for 150 gems and one soul. Souls ("numSoul") come only from bosses, two a kill.
// Open from the start.
//
// Lives on the station's always-active root, so a boss kill reaches it with the panel shut.

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/progression/ReadDataItem.h"
#include "game/progression/UIItemMerchant.h"

class NPCMerchant : public engine::Component {
 public:
  engine::Prefab pbItem;
  engine::Ref<engine::GameObject> ParentItem;
  engine::Ref<engine::Label> txtNumSoul;
  int numSoul = 0;
  std::vector<engine::Ref<UIItemMerchant>> ListItem;
  int LevelUnlock = 0;
  bool isUnlock = true;
  engine::Ref<engine::GameObject> pnConfirm;
  engine::Ref<engine::Button> btBuyItem, btCloseConfirm;
  engine::Ref<engine::Label> txtNameItem, txtInforItem, txtGemBuy;
  engine::Ref<engine::Image> imItem;
  DataItem itemClick;
  int idTarget = -1;
  int GemBuy = 0;

  static NPCMerchant* Instance();

  void CHeckSoul();
  // Adds souls (negative to spend), stored and saved.
  void ChangeSoul(int _vl);
  void LoadAllItemMerchant();
  void ShowInforEquipment(int _id, int _gem);
  // Buys the chosen offer; false (nothing spent, the confirmation stays) without a soul or
  // enough gems.
  bool ClickBuyItem();
  void CloseConfirm();
  // Opens the panel, as the trigger does.
  void ShowNPC();
  void CheckUnlock();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The price of the chosen offer as its cell says.
  int PriceOf(int id) const;
  void StoreSoul(int souls);
};
