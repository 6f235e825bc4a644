#pragma once
// One dragon: rests on its egg, follows the hero out of the home plaza while its energy (in
// seconds) lasts, and shoots homing bolts whose extra effect depends on its colour. The
// energy drains one per second while following and refills a tenth of the maximum per
// second on the egg. Each bolt deals half the hero's damage as it is at that shot.

#include <string>
#include <vector>

#include "engine/render/Components.h"
#include "game/allies/InforDragon.h"
#include "game/allies/PetMotion.h"

class PetDragonControl : public PetMotion {
 public:
  typeDragon typeD = typeDragon::Blue;
  engine::Prefab BLDragon;
  std::vector<engine::Ref<engine::GameObject>> ListBLDragon;
  std::string imItem;  // row icon sprite
  engine::Color ColorFrame = engine::Color::white();
  engine::MaterialRef matEgg;
  InforDragon infor;  // authored defaults
  float timeFly = 0;
  float runTimeFly = 0;

  void SetInforDragon(const InforDragon& _infor, engine::GameObject* _PosHeroes,
                      engine::GameObject* _posEgg);
  void GetInfor();
  void Attack() override;
  void CHeckTimeLife() override;
  engine::GameObject* getBLDragon();

 protected:
  void OnEnable() override;
  bool MayFollow() const override { return runTimeFly >= timeFly; }
};

// On the animated model of a dragon.
class AnimationDragon : public AnimationPet {};
