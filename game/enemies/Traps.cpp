/*
 * Runs the hole trap's catch and pull and arms the two kinds of damage area. The trap queries its
 * surroundings every frame but holds on to one target until that target becomes invalid. The
 * hero's zone is armed by SetInforTakeDamage and disarmed by its own trigger handler, so it must
 * be set up again for each use.
 */
#include "game/enemies/Traps.h"

#include "engine/services/Log.h"
#include "game/foundation/KeySave.h"

using engine::Vec3;

void TrapHole::Update() {
  Vec3 centre = transform().position();
  arrEnemy = engine::Physics::Of(world()).OverlapSphere(centre, RankCheck, layerCheckEnemy);
  if (!targetAttack) {
    if (!arrEnemy.empty()) targetAttack = arrEnemy.front();
  } else {
    engine::Collider* c = targetAttack.get();
    if (!c->gameObject().activeInHierarchy() || !c->enabled() ||
        engine::Distance(c->transform().position(), centre) > RankCheck)
      targetAttack.reset();
  }
  engine::Collider* c = targetAttack.get();
  // A target caught this frame is pulled at once; after a release the next one is taken a frame
  // later.
  if (!c) return;
  Vec3 p = c->transform().position();
  Vec3 flat{centre.x - p.x, 0, centre.z - p.z};
  // The pull is 2 units per second along the ground, so something standing 30 units out needs 13.5
  // s to reach the 3-unit ring, where pulling stops.
  if (flat.magnitude() > 3)
    c->transform().set_position(p + engine::Normalized(flat) * (2 * world().time().deltaTime()));
}

void TakeDamageKnight::SetInforTakeDamage(Vec3 _startPos, int _Damage, int /*_numDamage*/,
                                          int _isCrit) {
  transform().set_position(_startPos);
  Damage = _Damage;
  isCrit = _isCrit;
  // Undoes the switch-off in OnTriggerEnter; without it a reused zone would touch nothing.
  if (auto* col = GetComponent<engine::Collider>()) col->set_enabled(true);
}

void TakeDamageKnight::Start() { engine::Log().Debug("takedamage{}", gameObject().name); }

void TakeDamageKnight::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& o = other.gameObject();
  if (!o.CompareTag(KeySave::Enemy) && !o.CompareTag(KeySave::Boss)) return;
  if (auto* col = GetComponent<engine::Collider>()) col->set_enabled(false);
}

void DamageEnemy::SetInfor(int _dmg, float _range) {
  Damage = _dmg;
  // The range is a scale factor, so the real reach also depends on the collider's own size.
  transform().set_localScale({_range, _range, _range});
}
