#pragma once
// The dragon station: loads the dragons' records ("DataDragons"), fills the panel's rows,
// unlocks, upgrades and puts dragons in use, and places the dragon in use on the egg. The
// first dragon ever unlocked goes into use at once; a locked dragon can be neither used nor
// upgraded. It sits on the station's always-active root.

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Components.h"
#include "game/allies/InforDragon.h"

class PetDragonControl;
class PlayerControl;
class UIUpgradeDragon;

class NPCBulletBot : public engine::Component {
 public:
  std::vector<engine::Ref<PetDragonControl>> ListDragon;
  std::vector<engine::Ref<engine::GameObject>> ListPosDragon;
  std::vector<engine::Ref<engine::GameObject>> ListPosEgg;
  engine::Ref<PlayerControl> Player;
  engine::Prefab prItemUIDragon;
  engine::Ref<engine::GameObject> ParentItem;
  std::vector<engine::Ref<UIUpgradeDragon>> ListItem;
  engine::Ref<engine::GameObject> PanelNPC;
  std::vector<InforDragon> ListDataDragons;
  std::vector<engine::Ref<engine::ParticleSystem>> ListParticleEfect;
  engine::Ref<engine::MeshRenderer> SkinEgg;
  int LevelUnlock = 0;
  bool isUnlock = false;

  static NPCBulletBot* Instance();

  void GetInforDragon();
  void AddAllItemUI();
  void HideAllDragon();
  void CheckAddDragon();
  void AddDragon(int _idDragon, int _idPosHeroes, int _idPosEgg);
  void CHeckColorEgg(engine::Color _cl, const engine::MaterialRef& _matEgg);
  void ReloadData();
  // By record index; unlock and upgrade charge nothing themselves (the row charges first).
  void UnlockDragon(int id);
  void UpgradeDragon(int id);
  void UseDragon(int id);
  bool CheckFirtUnlock() const;
  bool IsLocked(int id) const;
  void ShowNPCDragon();
  void CheckUnlock();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  InforDragon* Record(int id);
  void SaveDragons();
  int levelHook_ = 0;
};
