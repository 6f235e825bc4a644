/*
 * Shoot picks a firing routine by gun type; each routine calls Prelude for the target and muzzle
 * flash, then Fire for every bullet. Fire takes a bullet from the gun's list, links it to this
 * gun, rolls the damage and lets the routine's callback set the flight before activation. Bullets,
 * flashes and effects all come from Take, which reuses whatever has gone inactive, so a caller
 * must activate an object before asking for another of its kind.
 */
#include "game/hero/Guncontrol.h"

#include <cmath>

#include "engine/services/Log.h"
#include "game/foundation/AutoHide.h"
#include "game/hero/BulletPlayer.h"
#include "game/hero/PlayerControl.h"
#include "game/state/SoundControl.h"

using engine::GameObject;
using engine::Vec3;

namespace {
bool HidesItself(const GameObject& go) {
  return go.GetComponent<AutoHideObj>() || go.GetComponent<AutoHidePool>() ||
         go.GetComponent<AutoDestroy>();
}
}  // namespace

GameObject* Guncontrol::Take(std::vector<engine::Ref<GameObject>>& list,
                             const engine::Prefab& prefab, float life) {
  // Objects destroyed with a body they stuck to leave the list.
  std::erase_if(list, [](const engine::Ref<GameObject>& r) { return !r; });
  GameObject* found = nullptr;
  // Dereferencing without a check relies on the dead entries having just been erased. The scan
  // does not stop early, so the last inactive object is the one reused.
  for (auto& r : list)
    if (!r->activeSelf()) found = r.get();
  if (found) return found;
  GameObject& made = world().Instantiate(prefab);
  // Everything a gun hands out ends on its own, so the lists only grow with peak use.
  if (!HidesItself(made)) made.AddComponent<AutoHideObj>().time = life;
  list.push_back(made.ref());
  return &made;
}

GameObject* Guncontrol::getBulletGun() { return Take(ListBL, Bullet, lifeBullet); }
GameObject* Guncontrol::getFlashGun() { return Take(ListFL, Flash, lifeFlash); }
GameObject* Guncontrol::getEFHit() { return Take(ListHit, Hit, lifeHit); }
GameObject* Guncontrol::getEFBL() { return Take(ListEFBL, EFBL, lifeEFBL); }

Vec3 Guncontrol::Muzzle() const {
  GameObject* m = PosBL.get();
  return m ? m->transform().position() : transform().position();
}

// Measured from the gun's own position, not the muzzle, to a point h above the target's. A gun at
// (0,1,0) and a target at (3,0,4) with h = 1 give (3,0,4).
Vec3 Guncontrol::AimFromGun(GameObject& tg, float h) const {
  Vec3 t = tg.transform().position();
  Vec3 g = transform().position();
  return {t.x - g.x, h + t.y - g.y, t.z - g.z};
}

void Guncontrol::Shoot(GameObject* _tg) {
  if (!_tg) return;
  switch (_typeGun) {
    case typeGun::Electric:
      ShootElectric(_tg);
      break;
    case typeGun::Heal:
      ShootCrossBow(_tg);
      break;
    case typeGun::Boom:
      ShootBazoka(_tg);
      break;
    case typeGun::Spread:
      ShootSpread(_tg);
      break;
    case typeGun::Hand:
      ShootHand(_tg);
      break;
  }
  if (auto* sound = SoundControl::Instance()) sound->PlayOther(AudShoot);
}

float Guncontrol::Prelude(GameObject& tg, Vec3 flashEuler) {
  target = tg.ref();
  float h = HalfHeightOf(tg);
  engine::Log().Debug("Call SHoot");
  GameObject* flash = getFlashGun();
  flash->transform().set_position(Muzzle());
  if (GameObject* m = PosBL.get()) flash->transform().SetParent(&m->transform());
  // Local angles are relative to the parent, so they are set after the flash is attached to the
  // muzzle.
  flash->transform().set_localEulerAngles(flashEuler);
  flash->SetActive(true);
  return h;
}

// Arm receives the bullet, its damage and the critical result. Each call makes its own roll, so
// the bullets of one spread shot can differ in damage.
template <class Arm>
void Guncontrol::Fire(bool neighbourCheck, Arm&& arm) {
  GameObject* go = getBulletGun();
  go->transform().set_position(Muzzle());
  auto* bl = go->GetComponent<BulletPlayer>();
  if (!bl) return;
  bl->speedBL = speedBL;
  GameObject* hit = getEFHit();
  bl->efHit = hit ? hit->ref() : engine::Ref<GameObject>();
  bl->SetGunParent(this);
  if (neighbourCheck) bl->ischeckEnemy = true;
  PlayerControl* hero = PlayerParent.get();
  // Without a hero there is no damage to give, so the bullet is not armed or activated, though the
  // flash is already showing.
  if (!hero) return;
  int cr = hero->CheckCrit();
  Damage = hero->GetDamage(cr);
  arm(*bl, Damage, cr);
  // Activated last, so a reused bullet starts with its new flight and damage, and the next Fire of
  // a spread shot cannot take the same one.
  go->SetActive(true);
}

void Guncontrol::ShootChasing(GameObject* _tg, Vec3 flashEuler) {
  float h = Prelude(*_tg, flashEuler);
  Fire(true, [&](BulletPlayer& bl, int dmg, int cr) {
    // Passes the target itself with an offset of half its height; ShootCrossBow instead passes a
    // direction fixed at the moment of firing.
    bl.SetinforBulletChasing(Muzzle(), _tg, dmg, cr, 1, {0, h, 0});
  });
}

void Guncontrol::ShootElectric(GameObject* _tg) { ShootChasing(_tg, {0, -90, 0}); }
void Guncontrol::ShootBazoka(GameObject* _tg) { ShootChasing(_tg, {0, 0, 0}); }
void Guncontrol::ShootHand(GameObject* _tg) { ShootChasing(_tg, {0, 0, 0}); }

void Guncontrol::ShootCrossBow(GameObject* _tg) {
  float h = Prelude(*_tg, {0, 0, 0});
  Vec3 v = AimFromGun(*_tg, h);
  Fire(true, [&](BulletPlayer& bl, int dmg, int cr) {
    bl.SetinforBulletVector(Muzzle(), v, dmg, cr, 1);
  });
}

void Guncontrol::ShootSpread(GameObject* _tg) {
  float h = Prelude(*_tg, {0, -90, 0});
  Vec3 v = AimFromGun(*_tg, h);
  for (int k = 0; k < 6; ++k) {
    Vec3 dir = engine::Normalized(v);
    if (k > 0) {
      // The integer division k / 2 pairs the bullets: k = 0 and 1 go straight, 2 and 3 turn by 12
      // and -12 degrees, 4 and 5 by 24 and -24, all about the vertical axis.
      float angle = static_cast<float>(k / 2 * 12);
      if (k % 2 == 1) angle = -angle;
      dir = engine::Normalized(engine::Quat::AngleAxis(angle, Vec3::up()) * v);
    }
    // Passing false leaves ischeckEnemy as it is, so these shots do not ask for the neighbour
    // query that only the lightning chain needs.
    Fire(false, [&](BulletPlayer& bl, int dmg, int cr) {
      bl.SetinforBulletVector(Muzzle(), dir, dmg, cr, 1);
    });
  }
}
