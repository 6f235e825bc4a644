/*
 * Counts down a cooldown and, once it has run out, tests each frame whether the target is in
 * range. A hit restarts the cooldown and drops a marker that carries the zone's Damage.
 */
#include "game/skills/RedZone.h"

#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "game/bosses/BossControl.h"
#include "game/bosses/SkillEnemy.h"
#include "game/enemies/UnitParts.h"
#include "game/skills/DelaySkill.h"

void RedZone::SetInforZone(engine::GameObject* _tg, int _dmg) {
  target = _tg ? _tg->ref() : engine::Ref<engine::GameObject>();
  Damage = _dmg;
}

void RedZone::HideEF() { gameObject().SetActive(false); }

void RedZone::OnEnable() {
  Invoke(kLifeTime, [this] {
    if (auto* a = AnimEF.get()) a->Play("RedZone_Hide");
  });
}

bool RedZone::OnMessage(std::string_view message) {
  if (message != "HideEF") return false;
  HideEF();
  return true;
}

void RedZone::Update() {
  // The cooldown runs wherever the target is, so leaving the zone and coming back does not restart
  // it.
  if (cdTimeAttack > 0)
    cdTimeAttack -= world().time().deltaTime();
  else
    CheckZone();
}

void RedZone::CheckZone() {
  engine::GameObject* tg = target.get();
  // The edge counts as outside: with rangeZone 3, a target at exactly 3 is ignored and one at 2.9
  // is struck.
  if (!tg ||
      enemies::HorizontalDistance(tg->transform().position(), transform().position()) >= rangeZone)
    return;
  AddMeteorite();
  cdTimeAttack = timeAttack;
}

void RedZone::AddMeteorite() {
  // A cooldown at exactly 0 drops nothing (the check still restarts it).
  if (!(cdTimeAttack < 0)) return;
  auto* lib = SkillEnemy::Instance();
  engine::GameObject* go = lib ? lib->getMeteorite() : nullptr;
  if (!go) return;
  if (auto* d = go->GetComponent<DelaySkill>()) d->Damage = Damage;
  // target is used without a test because CheckZone has just resolved it; another caller would
  // have to check it first.
  go->transform().set_position(target->transform().position());
  go->SetActive(true);
  cdTimeAttack = timeAttack;
  engine::Log().Debug("Damage RedZone");
  // Added when the marker is dropped, so the report counts damage cast, whether or not it lands.
  if (engine::GameObject* boss = castBy.get())
    if (auto* b = boss->GetComponent<BossControl>())
      b->damageCast[static_cast<std::size_t>(TypeSkillBoss::RedZone)] += Damage;
}
