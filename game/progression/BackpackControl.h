#pragma once
// The backpack: the owned pieces ("DataItemBuy") and the equipped ones ("DataItemUsed"), the
// equipment panel's grid, slots and stat rows, equipping, selling and merging. Lives on the
// always-active GameRoot: the hero reads the equipment bonus and the newcomer check through
// HeroLinks, which this fills while it exists.
//
// Every action ends with exactly one save of the store, after both the currency change and the
// records are written, so a process killed at any moment reopens with the gems and the pieces
// consistent. Loaded records the item list cannot use (unknown id, level below 1, wrong slot,
// a second piece in a slot) are dropped with a log line, and the text they came from is kept
// under the key + ".corrupt"; a text that does not decode is kept the same way.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/progression/BackpackRules.h"
#include "game/progression/ReadDataItem.h"
#include "game/progression/UIItemBuy.h"
#include "game/progression/UIItemChoice.h"
#include "game/progression/UIItemProperties.h"

class BackpackControl : public engine::Component {
 public:
  std::vector<DataItem> dataDefault;      // the item list; an item's index is its id
  std::vector<int> newPlayerEquipped{0};  // item ids a new player starts with, level 1
  std::vector<ReadDataItem> ListDataItemBuy, ListDataItemUsed;

  std::vector<engine::Ref<UIItemBuy>> ListItemBuy;
  engine::Ref<engine::GameObject> ParentUIItemBuy;
  engine::Prefab prUIItemBuy;
  std::uint64_t itemClick = 0;  // serial of the piece whose stats panel is open; 0 = none

  engine::Ref<engine::GameObject> PanelInforEquipment;
  engine::Ref<engine::Label> txtNameInforEquipment, txtLvIFEquipment;
  engine::Ref<engine::Image> imInforEquipment;
  engine::Ref<engine::GameObject> PnbtInforEquipment, PnbtInforHeroes;
  engine::Ref<engine::Button> btUsedEquipment, btSellEquipment, btRemoveEquipmentUsed,
      btCloseInforEquipment;

  std::vector<engine::Ref<UIItemProperties>> ListItemPropertiesEquip, ListItemPropertiesHeroes;
  engine::Ref<engine::GameObject> ParentPropertiesE, ParentPropertiesH;
  engine::Prefab prItemProperties;
  std::vector<std::string> rowIcons;      // per typeItemProperties
  std::vector<engine::Color> rowColours;  // per typeItemProperties

  engine::Ref<engine::GameObject> PanelConfirmDestroy;
  engine::Ref<engine::Label> txtGemSell;
  engine::Ref<engine::Button> btOkSellEquipment, btCancelDestroyEquipment;

  engine::Ref<engine::GameObject> PanelMerge;
  engine::Ref<engine::Button> btMerge, btFastMerge, btBackFastMerge;

  std::vector<engine::Ref<UIItemChoice>> ListButtonChoice;

  engine::Ref<engine::GameObject> pnInforHeroes;
  engine::Ref<engine::Button> btShowInforHeroes, btCloseInforHeroes;

  engine::Ref<engine::GameObject> btNewbie;

  static BackpackControl* Instance();

  // Loads, in the order of a first frame (also callable before it).
  void GetInforItemBuy();
  void GetInforItemUsed();
  // Write-through: store the list and save.
  void SaveItemBuy();
  void SaveItemUsed();
  void Arrange() { backpack::Arrange(ListDataItemBuy); }

  // A new level-_lv piece of item _id in the backpack, saved, counted for the missions. False
  // (and a log line, nothing changed) for an id outside the item list or a level below 1.
  bool BuyItem(int _id, int _lv);
  // A random level-1 piece, with its pickup flying from _Pos to the hero.
  void BonuesEquipment(engine::Vec3 _Pos);
  // What the equipped pieces add to the hero.
  InforPlayer GetDataBackpack() const { return backpack::SumEquipped(ListDataItemUsed); }
  // Shows the newcomer button after the tutorial while the fourth hero is still locked.
  void CHeckIAPNewBie();

  // The grid and the slots. The grid is made only while its panel shows, and when it opens.
  void OnPanelOpened();
  void LoadAllItemBuy();
  void LoadAllItemUsed();
  void LoadAllItemPropertiesEquip();
  void LoadAllItemPropertiesHeroes();
  UIItemChoice* GetButtonChoice(int _type) const;

  // The stats panel of a piece; _name and _im as the cell shows them.
  void ShowInforEquipmentBuy(const ReadDataItem& _dt, const std::string& _name,
                             const std::string& _im);
  void ShowInforEquipmentUsed(const ReadDataItem& _dt, const std::string& _im);
  void HideInforEquipment();
  // The chosen piece (nullptr when it is no longer in either list).
  const ReadDataItem* ChosenPiece() const;

  void ShowPnConfirmDestroy();
  void HidePnConfirmDestroy();
  // Sells the chosen backpack piece: credits only a piece that really left the backpack.
  void DestroyItem();

  void ClickUsedItem();
  // Equips a backpack piece; false (nothing changed) when it is no longer in the backpack.
  bool UsedItem(std::uint64_t serial);
  // Unequips every piece of the chosen piece's slot; a gun falls back to the default gun.
  void RemoveItem();

  void ShowFastMerge();
  void HideFastMerge();
  void ClickFastMerge();

  void ShowInforHeroes();
  void HideInforHeroes();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override;

 private:
  std::uint64_t nextSerial_ = 1;
  bool opening_ = false;

  void GiveSerials(std::vector<ReadDataItem>& list);
  std::vector<ReadDataItem> LoadList(const char* key, std::vector<ReadDataItem> fresh,
                                     bool onePerSlot);
  // Store the text without saving (the caller saves once).
  void StoreItemBuy();
  void StoreItemUsed();
  void ApplyToHero();
  void ShowInforEquipment(const ReadDataItem& _dt, const std::string& _name,
                          const std::string& _im);
  void FillRows(std::vector<engine::Ref<UIItemProperties>>& rows, const HeroStats& values,
                const HeroStats& shownWhen);
  void BindButtons();
  void Click();
};
