#pragma once
// A dragon's bolt: on touching an enemy, or a boss through its "BossEnemy" hit box, it hits
// the unit directly and adds its colour's effect: Blue stuns for 0.8 s, Red burns for 3 s,
// Gold marks the unit to pay half again its kill gold, Green heals the hero 5 % of its health.
// Then it shows a hit effect and hides. "Defense" objects do not stop it.

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Components.h"
#include "game/allies/PetTypes.h"

class PetDragonControl;
namespace enemies {
class UnitBase;
}

class ColBLDragon : public engine::Component {
 public:
  static constexpr float kStunTime = 0.8f;
  static constexpr float kFireTime = 3;

  engine::Ref<PetDragonControl> Parent;
  engine::MaterialRef MaterEfect;
  typeDragon typeD = typeDragon::Blue;
  std::vector<engine::Ref<engine::GameObject>> ListImBL;  // one look per colour
  int Damage = 0;

  void SetInforBL(PetDragonControl* _pr, typeDragon _typeD, int _damage);
  void SelectIMBL(int _id);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Hit(enemies::UnitBase& unit);
};
