#pragma once
// The gift-box keeper: a grid of closed boxes, one of them holding the gift. A box costs one
// key ("KeyBox"); the gift pays gold and gems by the grid's level, raises the level and deals
// a new grid. The grid is saved under "NPCBoxGift" after every box.
//
// Lives on the station's always-active root, so keys and the grid are loaded before the
// first frame whatever the panel does.

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/progression/GiftRules.h"
#include "game/progression/UIItemGift.h"

class NPCGift : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ParentItem;
  engine::Ref<engine::GridLayout> GridParent;
  engine::Prefab EFOpen;
  std::vector<engine::Ref<engine::GameObject>> ListEFOpen;
  engine::Prefab pbItem;
  std::vector<engine::Ref<engine::GameObject>> ListPbItem;
  std::vector<engine::Ref<UIItemGift>> ListUIItem;
  engine::Ref<engine::GameObject> PanelComplete;
  engine::Ref<engine::Label> txtBnGold, txtBnGem;
  engine::Ref<engine::Button> btCloseComplete;
  engine::Ref<engine::Label> txtLevelBox, txtKeyBox;
  InforClickBox inforClick;
  int KeyBox = 0;
  int LevelUnlock = 0;
  bool isUnlock = false;

  static NPCGift* Instance();

  void GetInforClickBox();
  void LoadItem(int _Lv);
  void AddItem(int _num);
  void GetKeyBox();
  // Opens a closed box for one key; false (and nothing spent) when it cannot.
  bool ClickBox(UIItemGift& _it);
  void NextGiftBox();
  void SaveGiftBox();
  void BonuesGiftBox();
  void HidePnComplete();
  engine::GameObject& getEFOpenBox();
  int RandomvlBox(int _Lv);
  void CheckUnlock();
  // What the station's trigger does for the hero.
  void ShowNPC();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowOpenEffect(UIItemGift& box);
  void FitGrid(engine::GridLayout& grid, int level);
};
