#pragma once
// One gun of the hero: fires a volley of its type's pattern at a target from its own reuse
// lists of bullets, muzzle flashes, hit effects and its type's extra effect.

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/foundation/GameTypes.h"

class PlayerControl;

class Guncontrol : public engine::Component {
 public:
  engine::Ref<PlayerControl> PlayerParent;
  typeGun _typeGun = typeGun::Electric;
  engine::Prefab Bullet, Flash, Hit, EFBL;
  std::vector<engine::Ref<engine::GameObject>> ListBL, ListFL, ListHit, ListEFBL;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> PosBL;
  int Damage = 99;
  engine::ClipRef AudShoot, AudHit;
  // The shot speed and the lifetimes given to a template's objects that do not hide
  // themselves (so the reuse lists stay bounded): set from the hero's gun setup.
  float speedBL = 0;
  float lifeBullet = 0, lifeFlash = 0, lifeHit = 0, lifeEFBL = 0;

  void Shoot(engine::GameObject* _tg);
  void ShootElectric(engine::GameObject* _tg);
  void ShootCrossBow(engine::GameObject* _tg);
  void ShootBazoka(engine::GameObject* _tg);
  void ShootSpread(engine::GameObject* _tg);
  void ShootHand(engine::GameObject* _tg);

  engine::GameObject* getBulletGun();
  engine::GameObject* getFlashGun();
  engine::GameObject* getEFHit();
  engine::GameObject* getEFBL();

 private:
  // A free object of the list (the last inactive one), or a new one from the template.
  engine::GameObject* Take(std::vector<engine::Ref<engine::GameObject>>& list,
                           const engine::Prefab& prefab, float life);
  // The prelude every pattern shares; returns the aim height.
  float Prelude(engine::GameObject& tg, engine::Vec3 flashEuler);
  // Takes and prepares one bullet at the muzzle; fires it with `arm` when the hero is set.
  template <class Arm>
  void Fire(bool neighbourCheck, Arm&& arm);
  void ShootChasing(engine::GameObject* _tg, engine::Vec3 flashEuler);
  engine::Vec3 Muzzle() const;
  engine::Vec3 AimFromGun(engine::GameObject& tg, float h) const;
};
