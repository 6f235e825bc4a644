/*
 * Makes the beam's damage object after a delay and remembers it so that hiding the beam can remove
 * it. Damage is read only when the object is made, so SetInfor must run before the delay ends.
 */
#include "game/skills/LazerWind.h"

#include "game/enemies/Traps.h"

void LazerWind::SetInfor(int _dmg, engine::Color _cl) {
  Damage = _dmg;
  for (auto& p : ListParticle)
    if (auto* ps = p.get()) ps->startColor = _cl;
}

void LazerWind::OnEnable() {
  Invoke(delayTimeAddDamage, [this] { AddDamage(); });
}

void LazerWind::AddDamage() {
  if (!DamageLazer.build) return;
  engine::GameObject& go = world().Instantiate(DamageLazer, &transform());
  go.transform().set_localRotation(engine::Quat::identity());
  go.transform().set_position(transform().position());
  if (auto* area = go.GetComponent<DamageEnemy>()) area->SetInfor(Damage, 1);
  // Drops references to objects that are already gone before the new one is added.
  std::erase_if(made_, [](const auto& r) { return !r; });
  made_.push_back(go.ref());
}

void LazerWind::OnDisable() {
  // A hidden beam's damage object would come back with the beam's next use.
  for (auto& r : made_)
    if (engine::GameObject* go = r.get()) world().Destroy(*go);
  made_.clear();
}
