#pragma once
// Builds the hero: its controller, collider and body, the walk pivot, the pet points, its
// models with their rig, the gun holder with one gun per gun type and the default gun, and
// the templates of every gun's bullet, flash, hit effect and extra effect.

#include <memory>
#include <string>
#include <vector>

#include "content/data/ContentData.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/Components.h"
#include "game/foundation/GameTypes.h"
#include "game/hero/InforPlayer.h"

class PlayerControl;
class Guncontrol;
class Joystick;
class UIHealth;

namespace grimward {

struct HeroGunSetup {
  typeGun type = typeGun::Hand;
  float speed = GunData{}.speed;
  float bulletRadius = 0.25f;
  // Every object a gun hands out hides itself after these many seconds.
  float bulletLife = 2.5f, flashLife = 0.15f, hitLife = 0.5f, extraLife = 0.6f;
  // The damage area of the extra effect (lightning bolt or explosion).
  float extraRadius = 1.0f;
  engine::ClipRef sfxShoot, sfxHit;
  engine::Vec3 muzzle{0, 0, 0.5f};  // PosBL, local to the gun
  // The data's templates of the four objects (tag, layer, collider, looks, lifetime). The
  // gun's own parts are added on top; an empty one is built from the values above.
  engine::Prefab bulletTemplate, flashTemplate, hitTemplate, extraTemplate;
};

struct HeroModelSetup {
  std::string name = "Hero";
  std::string portrait;  // the heroes panel's picture
  InforDefaultHeroes base;
  int gemUnlock = 100;
  bool unlocked = false;
  int maxLevel = 10;
  engine::Vec3 gunMount{0.3f, 1.0f, 0.3f};  // PosGun, local to the model
  engine::Prefab modelTemplate;             // the model's look, built under it when set
};

struct HeroSetup {
  // The controller's stats and capsule, as heroes.json gives them (their defaults are there).
  HeroControllerData controller;
  engine::Vec3 dronePoint{-1.4f, 3.7f, -0.8f};  // where the drone trails, local to the hero
  std::vector<HeroModelSetup> heroes{HeroModelSetup{}};
  HeroGunSetup defaultGun;
  std::vector<HeroGunSetup> guns;  // one per gun type
  // The data's hero rig: StatusAnim 0-3 and the isShoot overlay with SHoot and SHootDone.
  std::shared_ptr<const engine::AnimController> rig;
  engine::Vec3 start{};
  float walkPointAhead = 3.0f;
};

// Builds the hero as a root object named "Hero". The joystick, camera and health bar belong
// to the scene and are wired by the caller.
PlayerControl& BuildHero(engine::World& world, const HeroSetup& setup);

// The hero walks with the joystick and dashes on its flick, widens the play camera while
// walking and shows its health on the bar. Camera and bar may be null.
void WireHeroControls(PlayerControl& hero, Joystick& joy, engine::Camera* cam, UIHealth* bar);

}  // namespace grimward
