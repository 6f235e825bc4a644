#pragma once
// The eye station: loads the eyes' records ("DataEyed"), puts the first eye in use at every
// start, sells its three gold upgrade lines (energy, damage, recovery) and shows them on the
// panel. While the station is locked its eye stays hidden. It sits on the station's
// always-active root.

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/allies/InforEyed.h"

class PetEyedControl;
class PlayerControl;

class NPCELaseBot : public engine::Component {
 public:
  std::vector<engine::Ref<PetEyedControl>> ListEyed;
  std::vector<engine::Ref<engine::GameObject>> ListPosFlPlayer;
  std::vector<engine::Ref<engine::GameObject>> ListPosEyed;
  engine::Ref<PlayerControl> Player;
  std::vector<InforEyed> ListDataEyed;
  int CoinUpEnergy = 0, CoinUpRecovery = 0, CoinUpDamage = 0;
  engine::Ref<engine::Label> txtCoinUpEnergy, txtCoinUpRecovery, txtCoinUpDamage;
  engine::Ref<engine::Label> txtInforEnergy, txtInforRecovery, txtInforDamage;
  engine::Ref<engine::Label> txtLvEnergy, txtLvRecovery, txtLvDamage;
  engine::Ref<engine::Button> btUpEnergy, btUpRecovery, btUpDamage;
  int LevelUnlock = 0;
  bool isUnlock = false;

  static NPCELaseBot* Instance();

  void GetInforEyed();
  void LoadAllItemUI();
  void HideAllEyed();
  void CheckAddEyed();
  void AddEyed(int _idEyed, int _idPosHeroes, int _idPosEgg);
  void UseEyed(int id);
  void UpgradeEyedDamage();
  void UpgradeEyedEnergy();
  void UpgradeEyedRecovery();
  bool CheckFirtUnlock() const;
  // Locked: the eye hides; unlocked: the eye in use is placed again.
  void CheckUnlock();
  void ReloadData() {}
  void CHeckColorEgg() {}

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Charges the line's price, raises its level and saves (gold and record together).
  void Upgrade(int price, int InforEyed::*level);
  void SaveEyed();
  int levelHook_ = 0;
};
