#pragma once
// The scene's controller of gold, gems, the player level and its experience curve, the
// enemy counter, the start and both ends of a fight, the return home, and every station
// panel. Every other part of the game changes gold, gems and experience through it.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/services/Device.h"
#include "engine/ui/Widgets.h"

class GameControl : public engine::Component {
 public:
  int Gold = 0;
  int Gem = 0;
  int LevelPlayer = 1;
  int Exp = 0;
  int ExpNextLv = 1000;
  int numEnemy = 0;
  bool isFight = false;

  engine::Ref<engine::Label> txtGold, txtGem, txtNumE, txtLevelPlayer, txtLevelWin, txtLevelPlay;
  engine::Ref<engine::Slider> SliderEXP;
  engine::Ref<engine::GameObject> PanelNPC1, PanelNPCDragon, PanelNPCEyed, PanelEquipment,
      PanelNPCGift, PanelNPCWheel, PanelMision, PanelHeroes, PanelShop, PanelNPCMerchant,
      PanelSettings;
  engine::Ref<engine::GameObject> PanelButtonMenu, PanelInforWave, PanelEndGame, PanelWin;
  engine::Ref<engine::Button> backHomeBtn;

  static GameControl* Instance();

  // Economy.
  int GetGold();
  int GetGem();
  // Adds a signed amount; the balance stays within [0, INT32_MAX]. Stored without a save.
  void ChangeGold(int _vlCHange);
  void ChangeGem(int _vlCHange);
  void ChangeExp(int _exp);
  void GetLevel();
  void GetExp();
  void CHeckLevel();
  void CheckLevelPlay();
  void NextLevel();
  void ClearCache();
  // Seconds from 2000-01-01 01:01:01 to _dt.
  static double GetTimer(const engine::LocalDateTime& _dt);

  // Fight.
  void CLickPlay();
  void EndGame();
  void ShowWin();
  void WaveDone() {}
  void SetNumE(int _n);
  void ChangeNumE(int _n);
  void ShowNumE();
  void HideNumE();
  void BackBome();

  // Panels: a show stops the hero and clicks, a hide lets it walk again.
  void ShowNPC1();
  void HideNPC1();
  void ShowNPCDragon();
  void HideNPCDragon();
  void ShowNPCEyed();
  void HideNPCEyed();
  void ShowEquipment();
  void HideEquipment();
  void ShowNPCGift();
  void HideNPCGift();
  void ShowNPMerchant();
  void HideNPCMerchant();
  void ShowNPCWheel();
  void HideNPCWheel();
  void ShowNPCMision();
  void HideNPCMission();
  void ShowPanelHeroes();
  void HidePanelHeroes();
  void ShowPanelShop();
  void HidePanelShop();
  void ShowPanelSettings();
  void HidePanelSettings();
  void ShowPanelNewbie();
  void HidePanelNewbie();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowPanel(const engine::Ref<engine::GameObject>& panel);
  void HidePanel(const engine::Ref<engine::GameObject>& panel);
  void RefreshExpBar();
  // The hero preview behind the heroes and equipment panels.
  void ShowCamView();
  void HideCamView();
  // The hero, its cameras, the wave director and the gift station come with their own
  // controllers; these are the places where the game controller reaches them.
  void SetHeroMove(bool on);
  void SetHeroControl(bool on);
};
