/*
 * Carries one shot of the hero through its flight and hits: each frame it moves and, if asked,
 * refreshes the list of nearby enemies that the lightning chain reads later. Touching a unit does
 * not end the bullet; TakeDamageDone counts the hit and shows the impact, while a Defense object
 * ends the bullet on contact. The gun decides which extra applies, and without one the chain,
 * explosion, heal and hit sound are skipped.
 */
#include "game/hero/BulletPlayer.h"

#include <algorithm>

#include "engine/services/Log.h"
#include "game/enemies/Traps.h"
#include "game/foundation/KeySave.h"
#include "game/hero/Guncontrol.h"
#include "game/hero/LightningLine.h"
#include "game/hero/PlayerControl.h"
#include "game/state/SoundControl.h"

using engine::GameObject;
using engine::Vec3;

void BulletPlayer::SetGunParent(Guncontrol* _Gun) {
  GunParent = _Gun ? engine::RefTo(*_Gun) : engine::Ref<Guncontrol>();
}

// An id past the end of the list leaves every look hidden.
void BulletPlayer::ShowLook(std::size_t id) {
  for (auto& look : ListimBL)
    if (auto* go = look.get()) go->SetActive(false);
  if (id < ListimBL.size())
    if (auto* go = ListimBL[id].get()) go->SetActive(true);
}

void BulletPlayer::CHeckListEnemy() {
  arrEnemy = engine::Physics::Of(world()).OverlapSphere(transform().position(), sizeCheckEnemy,
                                                        layerCheckEnemy);
}

// Moves first, so that the neighbour query is centred on the bullet's new position.
void BulletPlayer::Update() {
  MoveBullet();
  if (ischeckEnemy) CHeckListEnemy();
}

void BulletPlayer::OnTriggerEnter(engine::Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(KeySave::Enemy) || o.CompareTag(KeySave::Boss) ||
      o.CompareTag(KeySave::AIPlayer)) {
    Guncontrol* gun = GunParent.get();
    PlayerControl* hero = PlayerControl::Instance();
    if (gun && hero && gun->_typeGun == typeGun::Heal) {
      // The amount comes from the hero's damage, not from the Damage this bullet carries.
      int amount = HealOfShot(hero->GetDamage(0));
      engine::Log().Debug("Bonues Health:{}", amount);
      hero->BonuesHealth(amount);
    }
    engine::Log().Debug("HideBLHIdebl");
  } else if (o.CompareTag(KeySave::Defense)) {
    engine::Log().Debug("HideBLHIdebl");
    Explosion(gameObject(), efHit.get(), true);
  }
}

// With maxTakeDamage 3, the first two hits only show the impact and the third also hides the
// bullet.
void BulletPlayer::TakeDamageDone(GameObject& enm) {
  numTakeDamage += 1;
  Explosion(enm, efHit.get(), numTakeDamage >= maxTakeDamage);
}

void BulletPlayer::AddEfectBullet(GameObject& other) {
  AddElectric(other);
  AddBoom(other);
  Guncontrol* gun = GunParent.get();
  if (auto* sound = SoundControl::Instance(); sound && gun) sound->PlayOther(gun->AudHit);
}

void BulletPlayer::AddElectric(GameObject& _tg) {
  Guncontrol* gun = GunParent.get();
  // A chain needs a second collider besides the one struck.
  if (!gun || gun->_typeGun != typeGun::Electric || arrEnemy.size() < 2) return;
  // Copied: the areas armed below may change what the next frame's query sees, not this list.
  const std::vector<engine::Ref<engine::Collider>> near = arrEnemy;
  // Limits the entries looked at, not the bolts: a skipped one uses up a place, so seven entries
  // with the struck body once among the first five give four bolts.
  std::size_t n = std::min<std::size_t>(near.size(), 5);
  for (std::size_t i = 0; i < n; ++i) {
    engine::Collider* c = near[i].get();
    if (!c) continue;  // gone since the last query
    GameObject& co = c->gameObject();
    if (&co == &_tg || co.transform().IsChildOf(_tg.transform())) {
      engine::Log().Debug("Bi trung roi");
      continue;
    }
    GameObject* bolt = gun->getEFBL();
    bolt->transform().set_position(_tg.transform().position() + Vec3{0, HalfHeightOf(_tg), 0});
    bolt->transform().SetParent(&_tg.transform());
    if (auto* line = bolt->GetComponentInChildren<LightningLine>(true)) line->SetTarget(&co);
    if (auto* area = bolt->GetComponentInChildren<TakeDamageKnight>(true)) {
      // The area gets the neighbour's position although the bolt hangs on the struck body, and is
      // filled in before the bolt is switched on.
      area->SetInforTakeDamage(co.transform().position(), Damage, numTakeDamage, isCrit);
      area->gameObject().SetActive(true);
    }
    bolt->SetActive(true);
    if (GameObject* hit = gun->getEFHit()) {
      hit->transform().set_position(co.transform().position());
      hit->transform().SetParent(&co.transform());
      hit->SetActive(true);
    }
  }
}

void BulletPlayer::AddBoom(GameObject& _tg) {
  Guncontrol* gun = GunParent.get();
  if (!gun || gun->_typeGun != typeGun::Boom) return;
  engine::Log().Debug("ADD Boom");
  GameObject* boom = gun->getEFBL();
  Vec3 at = _tg.transform().position();
  boom->transform().set_position(at);
  boom->transform().SetParent(&_tg.transform());
  if (auto* area = boom->GetComponentInChildren<TakeDamageKnight>(true)) {
    // The chain passes Damage on unchanged; the explosion derives its own amount from it.
    area->SetInforTakeDamage(at, BoomDamage(Damage), numTakeDamage, isCrit);
    area->gameObject().SetActive(true);
  }
  boom->SetActive(true);
}

void BulletPlayer::Heal() {
  if (Guncontrol* gun = GunParent.get(); gun && gun->_typeGun == typeGun::Heal) gun->getEFBL();
}
