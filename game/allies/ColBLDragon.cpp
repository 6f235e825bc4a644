/*
 * Resolves a bolt's contact: finds the unit behind the touched collider, deals the damage, applies
 * the colour's effect and switches the bolt off. SetInforBL has to run before the contact, as it
 * supplies the damage, the colour and the pet that shows the hit effect.
 */
#include "game/allies/ColBLDragon.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"
#include "game/allies/AlliesTally.h"
#include "game/allies/PetDragonControl.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/EnemyControl.h"
#include "game/foundation/KeySave.h"
#include "game/hero/PlayerControl.h"
#include "game/state/SoundControl.h"

using engine::GameObject;

void ColBLDragon::SetInforBL(PetDragonControl* _pr, typeDragon _typeD, int _damage) {
  Parent = _pr ? engine::RefTo(*_pr) : engine::Ref<PetDragonControl>();
  Damage = _damage;
  typeD = _typeD;
  SelectIMBL(static_cast<int>(_typeD));
}

void ColBLDragon::SelectIMBL(int _id) {
  if (ListImBL.empty()) return;
  // An id past the end takes the last look: 3 with two looks gives index 1. The empty check must
  // come first, because clamp is undefined when its upper bound (-1) lies below the lower.
  int i = std::clamp(_id, 0, static_cast<int>(ListImBL.size()) - 1);
  for (auto& r : ListImBL)
    if (GameObject* go = r.get()) go->SetActive(false);
  if (GameObject* go = ListImBL[static_cast<std::size_t>(i)].get()) go->SetActive(true);
}

void ColBLDragon::Hit(enemies::UnitBase& unit) {
  // Read before the hit, so a bolt that touches a unit already dying does not count a second kill.
  bool wasAlive = !unit.isDie;
  if (auto* e = dynamic_cast<EnemyControl*>(&unit))
    e->GetHit(Damage, 0);
  else if (auto* b = dynamic_cast<BaseBoos*>(&unit))
    b->GetHit(Damage, 0);
  if (wasAlive && unit.isDie) ++allies::SceneTally().dragonKills;
  switch (typeD) {
    case typeDragon::Blue:
      unit.GetSkillStun(kStunTime, MaterEfect);
      break;
    case typeDragon::Red:
      unit.timeFire = kFireTime;
      break;
    case typeDragon::Gold:
      unit.isHitGold = true;
      break;
    case typeDragon::Green:
      if (PlayerControl* hero = PlayerControl::Instance()) {
        // The fraction is dropped: 250 health heals 12, and less than 20 heals nothing.
        int heal = static_cast<int>(hero->dataPlayer.Health * 0.05);
        engine::Log().Debug("Bonues Health:{}", heal);
        hero->BonuesHealth(heal);
      }
      break;
  }
}

void ColBLDragon::OnTriggerEnter(engine::Collider& other) {
  GameObject& go = other.gameObject();
  enemies::UnitBase* unit = nullptr;
  if (go.CompareTag(KeySave::Enemy)) {
    unit = go.GetComponent<EnemyControl>();
  } else if (go.CompareTag(KeySave::BossEnemy)) {
    // The boss's hit box is a child of the boss.
    if (engine::Transform* p = go.transform().parent())
      unit = p->gameObject().GetComponent<BaseBoos>();
  } else if (go.CompareTag(KeySave::Defense)) {
    engine::Log().Debug("HideBLHIdebl");
    return;
  }
  if (!unit) return;
  Hit(*unit);
  if (PetDragonControl* pet = Parent.get()) pet->AddEFHit(go.transform().position());
  gameObject().SetActive(false);
  if (auto* sound = SoundControl::Instance()) sound->PlayHit();
}
