/*
 * Starts two independent timers at each enabling, one for the meteor effect and one for the damage
 * area. Both read the marker's position when they fire, so a marker moved in the meantime takes
 * its strike along.
 */
#include "game/skills/DelaySkill.h"

#include "engine/services/Log.h"
#include "game/bosses/SkillEnemy.h"
#include "game/enemies/Traps.h"
#include "game/foundation/PoolSpawn.h"
#include "game/state/SoundControl.h"

void DelaySkill::OnEnable() {
  Invoke(timeDelayAddSkill, [this] { AddSkill(); });
  Invoke(timeDelayDamage, [this] { AddDamage(); });
}

void DelaySkill::AddSkill() {
  if (typeSkill != ::typeSkill::EFMeteo) return;
  auto* lib = SkillEnemy::Instance();
  engine::GameObject* ef = lib ? lib->getEFMeteorite() : nullptr;
  if (!ef) return;
  engine::Log().Debug("CallMeteo");
  ef->transform().set_position(transform().position());
  ef->SetActive(true);
}

void DelaySkill::AddDamage() {
  auto* pools = PoolSpawn::Instance();
  engine::GameObject* go = pools ? pools->Spawn(PoolType::DamageE) : nullptr;
  if (go) {
    // Damage is read here and not at enabling, so a value set during the delay still counts.
    if (auto* area = go->GetComponent<DamageEnemy>()) area->SetInfor(Damage, RangeDamage);
    go->transform().set_position(transform().position());
    go->SetActive(true);
  }
  if (auto* s = SoundControl::Instance()) s->PlayOther(Aud_Hit);
}
