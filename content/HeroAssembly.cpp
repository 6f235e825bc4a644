/*
 * Builds the hero object with its models, guns and helper points, and later ties it to the
 * joystick, camera and health bar. BuildHero creates everything under one root and fills
 * PlayerControl with references; BuildGun does the same for one gun and its four effect templates.
 * Those templates go through Made or a wrapper over it, which runs the data's template first, then
 * the code's own additions, then makes sure the object ends. WireHeroControls is separate because
 * it needs a finished hero and widgets made elsewhere.
 */
#include "content/HeroAssembly.h"

#include <functional>

#include "content/EnemyAssembly.h"
#include "content/UnitRig.h"

#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/enemies/Traps.h"
#include "game/foundation/AutoHide.h"
#include "game/foundation/KeySave.h"
#include "game/hero/AnimPlayer.h"
#include "game/hero/BulletPlayer.h"
#include "game/hero/Guncontrol.h"
#include "game/hero/InforHeroes.h"
#include "game/hero/LightningLine.h"
#include "game/hero/PlayerControl.h"
#include "game/hud/Joystick.h"
#include "game/hud/UIHealth.h"

namespace grimward {

using engine::GameObject;
using engine::World;

namespace {

// Looks at the object itself, not at its children: a timer on a child does not count as ending the
// whole effect.
bool HidesItself(const GameObject& go) {
  return go.GetComponent<AutoHideObj>() || go.GetComponent<AutoHidePool>() ||
         go.GetComponent<AutoDestroy>();
}

// The data's template when there is one, then `own` on top; the object ends on its own.
engine::Prefab Made(std::string name, const engine::Prefab& data, float life,
                    std::function<void(GameObject&, World&)> own = {}) {
  // The template, the life and the extra step are all captured by value, so the result does not
  // depend on the setup data staying alive.
  return {std::move(name), false, [data, life, own](GameObject& root, World& w) {
            if (data.build) data.build(root, w);
            if (own) own(root, w);
            // Checked last, after both steps have had the chance to add a timer. A template that
            // brings its own AutoDestroy keeps its timing and life is ignored; one without any
            // timer is hidden after life seconds.
            if (!HidesItself(root)) root.AddComponent<AutoHideObj>().time = life;
          }};
}

engine::Prefab BulletPrefab(const HeroGunSetup& g) {
  bool data = static_cast<bool>(g.bulletTemplate.build);
  return Made("BulletPlayer", g.bulletTemplate, g.bulletLife, [g, data](GameObject& root, World&) {
    root.tag = KeySave::BulletKnight;
    root.layer = LayerIndex(GameLayer::HeroShot);
    // Only the plain fallback gets a sphere trigger and a body here. A data template must bring
    // its own collider, as none is added for it.
    if (!data) {
      auto& col = root.AddComponent<engine::Collider>();
      col.shape = engine::Collider::Shape::Sphere;
      col.radius = g.bulletRadius;
      col.isTrigger = true;
      root.AddComponent<engine::Rigidbody>();
    }
    // Reuses the BulletPlayer a template may have added, so its settings survive and the root does
    // not end up with two. The enemy mask is set in either case.
    auto* bl = root.GetComponent<BulletPlayer>();
    if (!bl) bl = &root.AddComponent<BulletPlayer>();
    bl->layerCheckEnemy = masks::Enemy;
  });
}

// A lightning bolt or an explosion: the effect with its damage area as a child, so the bolt
// stays on the struck enemy while its area sits on the next one.
engine::Prefab ExtraPrefab(const HeroGunSetup& g) {
  // Electric alone gives a bolt; every other gun type gets the explosion, which has no line.
  bool bolt = g.type == typeGun::Electric;
  return Made(bolt ? "Lightning" : "Explosion", {}, g.extraLife,
              [g, bolt](GameObject& root, World& w) {
                root.layer = LayerIndex(GameLayer::FX);
                if (bolt) {
                  root.AddComponent<engine::LineRenderer>();
                  root.AddComponent<LightningLine>();
                }
                auto& area = w.CreateEmpty("DamageArea", &root.transform());
                // The template is built onto the child area, not onto the effect's root, so its
                // collider moves with the area.
                if (g.extraTemplate.build) {
                  g.extraTemplate.build(area, w);
                } else {
                  auto& col = area.AddComponent<engine::Collider>();
                  col.radius = g.extraRadius;
                  col.isTrigger = true;
                }
                // Tag and layer are set after the template has run, so they hold whatever the
                // template chose.
                area.tag = KeySave::DamageKnight;
                area.layer = LayerIndex(GameLayer::HeroShot);
                if (!area.GetComponent<TakeDamageKnight>()) area.AddComponent<TakeDamageKnight>();
              });
}

// Needs the hero's PlayerControl to exist already, as the gun points back to it. The new gun is
// left active; the caller switches it off when it is not the one in hand.
Guncontrol& BuildGun(World& w, GameObject& holder, const HeroGunSetup& g, PlayerControl& hero,
                     const std::string& name) {
  auto& go = w.CreateEmpty(name, &holder.transform());
  auto& gun = go.AddComponent<Guncontrol>();
  gun.PlayerParent = engine::RefTo(hero);
  gun._typeGun = g.type;
  gun.speedBL = g.speed;
  gun.AudShoot = g.sfxShoot;
  gun.AudHit = g.sfxHit;
  auto& muzzle = w.CreateEmpty("PosBL", &go.transform());
  // A local position, so the muzzle follows the gun as it turns.
  muzzle.transform().set_localPosition(g.muzzle);
  gun.PosBL = muzzle.ref();
  gun.Bullet = BulletPrefab(g);
  gun.Flash = Made("Flash", g.flashTemplate, g.flashLife);
  gun.Hit = Made("Hit", g.hitTemplate, g.hitLife);
  gun.EFBL = ExtraPrefab(g);
  // The same lives were given to the templates above, so the gun's numbers and the fallback timers
  // agree.
  gun.lifeBullet = g.bulletLife;
  gun.lifeFlash = g.flashLife;
  gun.lifeHit = g.hitLife;
  gun.lifeEFBL = g.extraLife;
  return gun;
}

}  // namespace

// PlayerControl is added before the models and guns because both keep a reference to it. With an
// empty hero list the object is still built, but its Anim stays unset.
PlayerControl& BuildHero(World& w, const HeroSetup& s) {
  auto& root = w.CreateEmpty("Hero");
  root.tag = KeySave::Player;
  root.layer = LayerIndex(GameLayer::Hero);
  root.transform().set_position(s.start);
  auto& col = root.AddComponent<engine::Collider>();
  const HeroControllerData& c = s.controller;
  SetUnitCapsule(col, c.colliderRadius, c.colliderHeight, false);
  root.AddComponent<engine::Rigidbody>();
  auto& hero = root.AddComponent<PlayerControl>();
  hero.Col = engine::RefTo(col);
  hero.speed = c.speed;
  hero.timeAttack = c.timeAttack;
  hero.RankCheck = c.rankCheck;
  hero.sizeCam = c.sizeCam;
  hero.timeImmortal = c.timeImmortal;
  hero.LayerCheckWall = masks::Wall;
  hero.layerCheckEnemy = masks::Enemy;

  auto& pivot = w.CreateEmpty("ParentTarget", &root.transform());
  auto& walk = w.CreateEmpty("WalkPoint", &pivot.transform());
  // The point lies ahead of the pivot, so turning the pivot swings it around the hero at a
  // constant distance.
  walk.transform().set_localPosition({0, 0, s.walkPointAhead});
  hero.parentTarget = pivot.ref();
  hero.target = walk.ref();
  // One point on each side, slightly behind the hero and at different heights. Both objects share
  // a name, so they are told apart by their place in PosPets.
  for (engine::Vec3 at : {engine::Vec3{-1.8f, 2.5f, -1.2f}, engine::Vec3{1.8f, 2.8f, -1.2f}}) {
    auto& p = w.CreateEmpty("PosPets", &root.transform());
    p.transform().set_localPosition(at);
    hero.PosPets.push_back(p.ref());
  }
  // No field keeps this point, so code that needs it has to find it by name.
  w.CreateEmpty("DronePoint", &root.transform()).transform().set_localPosition(s.dronePoint);

  for (std::size_t i = 0; i < s.heroes.size(); ++i) {
    const HeroModelSetup& m = s.heroes[i];
    auto& model = w.CreateEmpty(m.name, &root.transform());
    // Built inactive so the animator has its controller when it first wakes.
    model.SetActive(false);
    auto& anim = model.AddComponent<engine::Animator>();
    anim.controller = s.rig;
    model.AddComponent<AnimPlayer>().parent = engine::RefTo(hero);
    auto& info = model.AddComponent<InforHeroes>();
    info.Anim = engine::RefTo(anim);
    info.DataHeroes = m.base;
    info.gemUnlock = m.gemUnlock;
    info.isUnlock = m.unlocked;
    info.MaxLevel = m.maxLevel;
    info.NameHeroes = m.name;
    info.imItemHeroes = m.portrait;
    // The look gets a child of its own, so what the template puts on its root stays apart from the
    // animator and hero data on the model.
    if (m.modelTemplate.build) m.modelTemplate.build(w.CreateEmpty("Look", &model.transform()), w);
    auto& mount = w.CreateEmpty("PosGun", &model.transform());
    mount.transform().set_localPosition(m.gunMount);
    info.PosGun = mount.ref();
    hero.ListHeroes.push_back(engine::RefTo(info));
    // Only the first hero in the list starts visible, and the animator in use is taken from that
    // same entry, so the two agree.
    model.SetActive(i == 0);
    if (i == 0) hero.Anim = engine::RefTo(anim);
  }

  auto& holder = w.CreateEmpty("WeapondContainer", &root.transform());
  hero.WeapondContainer = holder.ref();
  Guncontrol& def = BuildGun(w, holder, s.defaultGun, hero, "GunDefault");
  // The default gun is kept outside ListGun and is the one in hand at the start; the guns of the
  // list start switched off.
  hero.GunDefault = engine::RefTo(def);
  hero.GUn = hero.GunDefault;
  for (const HeroGunSetup& g : s.guns) {
    Guncontrol& gun =
        BuildGun(w, holder, g, hero, std::string("Gun") + std::string(EnumName(g.type)));
    gun.gameObject().SetActive(false);
    hero.ListGun.push_back(engine::RefTo(gun));
  }
  return hero;
}

// The joystick is required, while the camera and the bar may be null, in which case the hero's
// field keeps its present value.
void WireHeroControls(PlayerControl& hero, Joystick& joy, engine::Camera* cam, UIHealth* bar) {
  hero.Joy = engine::RefTo(joy);
  // The joystick may outlive the hero, so the handler checks its reference on each flick and does
  // nothing once the hero is gone.
  joy.onFlick = [ref = engine::RefTo(hero)](engine::Vec2 v) {
    if (auto* h = ref.get()) h->DashPlayer(v);
  };
  if (cam) hero.Cam = engine::RefTo(*cam);
  if (bar) hero.UIHealthCOntrol = engine::RefTo(*bar);
}

}  // namespace grimward
