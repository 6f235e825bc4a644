/*
 * Converts a loaded ContentSet into the records and prefabs the builders use. FightContentFrom and
 * HeroSetupFrom return new setup values, while AddContentPools and FillSkillLibrary fill an object
 * the caller owns. Numbers are copied at once, but objects become prefabs through TemplatePrefab,
 * which takes the shared pointer to the set and an optional function that adds components to the
 * built root. A failed lookup mostly leaves the field at its default instead of stopping the
 * conversion.
 */
#include "content/SceneContent.h"

#include "game/enemies/Traps.h"
#include "game/hero/BulletPlayer.h"
#include "game/skills/Bumerang.h"
#include "game/skills/DelaySkill.h"
#include "game/skills/LazerWind.h"
#include "game/skills/MoveObj.h"
#include "game/skills/RedZone.h"
#include "game/skills/SkillWaterSpell.h"

namespace grimward {

// Model and rig are looked up independently, so an enemy whose id finds neither is still returned,
// with its data record and the initial empty values.
EnemyKind EnemyKindFrom(const ContentSet& content, const EnemyData& e) {
  EnemyKind k{e, {}, nullptr};
  if (const TemplateData* model = content.Template(e.model)) k.model = model->visual;
  if (const RigData* rig = content.Rig(e.rig)) k.rig = BuildAnimController(*rig);
  return k;
}

// Maps, turns, groups, enemies and bosses keep the order of the data, so an index into the content
// lists also fits the lists built here.
FightContent FightContentFrom(const ContentSet& content) {
  FightContent out;
  for (const MapData& map : content.maps.maps) {
    ListTurninMap m;
    for (const TurnData& t : map.turns) {
      ListEnemyAttack turn;
      for (const EnemyGroupData& g : t.groups)
        turn.listEnemy.push_back({g.type, g.count, g.level, g.color});
      turn.timeTurn = t.timeTurn;
      turn.isBoss = t.boss.has_value();
      // Without a boss in the data turnBoss keeps its default, so isBoss has to be checked before
      // reading it.
      if (t.boss) turn.turnBoss = {t.boss->type, t.boss->level};
      // The total is taken from the data, not summed: groups of 5 and 3 do not make it 8 here.
      turn.TotalEnemy = t.totalEnemy;
      m.listTurnEnemy.push_back(std::move(turn));
    }
    // Counted before the move below, which hands the turn list over to out.maps.
    m.numTurnEnemy = static_cast<int>(m.listTurnEnemy.size());
    out.maps.push_back(std::move(m));
  }
  for (const EnemyData& e : content.enemies) out.enemies.push_back(EnemyKindFrom(content, e));
  for (const BossData& b : content.bosses) out.bosses.push_back(BossKindFrom(content, b));
  out.house = content.scene.house;
  return out;
}

namespace {

// Builds one gun's setup. Numbers and sounds come from c in either case; the prefabs are made only
// when shared is set, since they need a pointer that keeps the set alive.
HeroGunSetup GunSetup(const ContentSet& c, const GunData& g,
                      const std::shared_ptr<const ContentSet>& shared) {
  HeroGunSetup s;
  s.muzzle = g.muzzle;
  if (shared) {
    s.bulletTemplate =
        TemplatePrefab(shared, g.bullet, std::nullopt,
                       [](engine::GameObject& root, engine::World&, const TemplateData& t) {
                         // A turnSpeed or sizeCheckEnemy missing from the template leaves
                         // BulletPlayer's own default in place.
                         auto& bl = root.AddComponent<BulletPlayer>();
                         if (t.params.turnSpeed) bl.turnSpeed = *t.params.turnSpeed;
                         if (t.params.sizeCheckEnemy) bl.sizeCheckEnemy = *t.params.sizeCheckEnemy;
                       });
    s.flashTemplate = TemplatePrefab(shared, g.flash);
    s.hitTemplate = TemplatePrefab(shared, g.hit);
    if (!g.extra.empty()) s.extraTemplate = TemplatePrefab(shared, g.extra);
  }
  s.type = g.type;
  s.speed = g.speed;
  // Gives the template's selfHide time, or the fallback if the template or its selfHide is
  // missing. Callers pass the field's current value as the fallback, so a template with a time of
  // 0.5 sets 0.5 and one without changes nothing.
  auto life = [&](const std::string& id, float fallback) {
    const TemplateData* t = c.Template(id);
    return t && t->selfHide ? t->selfHide->time : fallback;
  };
  if (const TemplateData* b = c.Template(g.bullet); b && b->collider)
    s.bulletRadius = b->collider->radius;
  s.bulletLife = life(g.bullet, s.bulletLife);
  s.flashLife = life(g.flash, s.flashLife);
  s.hitLife = life(g.hit, s.hitLife);
  // The extra object's life and radius are read even when shared is null, so they can be set while
  // extraTemplate is not.
  if (const TemplateData* x = c.Template(g.extra)) {
    s.extraLife = life(g.extra, s.extraLife);
    if (x->collider) s.extraRadius = x->collider->radius;
  }
  s.sfxShoot = ClipOf(c, g.sfxShoot);
  s.sfxHit = ClipOf(c, g.sfxHit);
  return s;
}

}  // namespace

// With a null set pointer the stats, guns' numbers, rig and start are filled, but no hero model or
// gun prefab is made.
HeroSetup HeroSetupFrom(const ContentSet& c) { return HeroSetupFrom(c, nullptr); }

// Lookups use c and prefabs use shared, so both must be the same set, or a bullet's radius and
// life could disagree with the object spawned.
HeroSetup HeroSetupFrom(const ContentSet& c, const std::shared_ptr<const ContentSet>& shared) {
  HeroSetup s;
  s.controller = c.heroes.controller;
  s.dronePoint = c.scene.dronePoint;
  // Drops whatever a default HeroSetup holds, so the roster contains the data's heroes alone; the
  // guns are cleared below for the same reason.
  s.heroes.clear();
  for (const HeroData& h : c.heroes.heroes) {
    HeroModelSetup m;
    m.name = h.name;
    m.portrait = h.portrait;
    // Assigns just the HeroStats part of m.base; anything its type adds beyond that keeps its
    // default.
    static_cast<HeroStats&>(m.base) = h.base;
    m.gemUnlock = h.gemUnlock;
    m.unlocked = h.unlocked;
    m.maxLevel = h.maxLevel;
    m.gunMount = h.gunMount;
    if (shared && !h.model.empty()) m.modelTemplate = TemplatePrefab(shared, h.model);
    s.heroes.push_back(m);
  }
  s.defaultGun = GunSetup(c, c.guns.gunDefault, shared);
  s.guns.clear();
  for (const GunData& g : c.guns.guns) s.guns.push_back(GunSetup(c, g, shared));
  // Every hero shares one rig kind; the first hero's rig drives them all.
  if (!c.heroes.heroes.empty())
    if (const RigData* rig = c.Rig(c.heroes.heroes[0].rig)) s.rig = BuildAnimController(*rig);
  s.start = c.scene.heroStart;
  s.walkPointAhead = c.scene.walkPointAhead;
  return s;
}

// Run this after the unit builders have added their pools: an entry is skipped when its type
// already has one. Entries with an unknown template are skipped too, and a null set adds nothing.
void AddContentPools(PoolSpawn& pools, std::shared_ptr<const ContentSet> content,
                     const KindBuilders& kinds) {
  if (!content) return;
  for (const PoolData& p : content->pools) {
    if (pools.getPool(p.type)) continue;
    const TemplateData* t = content->Template(p.template_);
    if (!t) continue;
    auto kind = kinds.find(t->kind);
    MPool pool;
    pool.type = p.type;
    // A template kind with no entry in kinds gets an empty extra, so its objects have only what
    // the template itself gives them.
    pool.prefabs = TemplatePrefab(content, p.template_, p.type,
                                  kind == kinds.end() ? TemplateExtra{} : kind->second);
    pool.prefabs.name = std::string(EnumName(p.type));
    pools.pools.push_back(std::move(pool));
  }
}

}  // namespace grimward

namespace grimward {

namespace {

using engine::GameObject;

// A skill object's template: built inactive, so the launch's activation starts its timers.
engine::Prefab SkillPrefab(const std::shared_ptr<const ContentSet>& content,
                           const SkillTemplateSlot& slot, TemplateExtra extra = {}) {
  engine::Prefab p = TemplatePrefab(content, slot.id, std::nullopt, std::move(extra));
  p.activeOnCreate = false;
  return p;
}

// Shared by the punch and by the object the laser spawns for its damage.
void AddDamage(GameObject& root, engine::World&, const TemplateData&) {
  root.AddComponent<DamageEnemy>();
}

}  // namespace

// The extras below can run long after this call returns, so those that need the set capture the
// shared pointer by value; a reference to the parameter would dangle. A null set leaves lib
// untouched.
void FillSkillLibrary(SkillEnemy& lib, std::shared_ptr<const ContentSet> content) {
  if (!content) return;
  lib.SkillTornado = SkillPrefab(content, kSkillTornado,
                                 [](GameObject& root, engine::World&, const TemplateData&) {
                                   root.AddComponent<DamageEnemy>();
                                   root.AddComponent<MoveObj>();
                                 });
  lib.SkillPunch = SkillPrefab(content, kSkillPunch, AddDamage);
  lib.EFSkillLaze = SkillPrefab(
      content, kSkillLaze, [content](GameObject& root, engine::World&, const TemplateData& t) {
        auto& beam = root.AddComponent<LazerWind>();
        auto& ps = root.AddComponent<engine::ParticleSystem>();
        beam.ListParticle.push_back(engine::RefTo(ps));
        // The damage object is a second prefab, named by the laser's own template. It comes
        // straight from TemplatePrefab, so SkillPrefab's inactive start does not apply to it;
        // without the parameter DamageLazer stays unset.
        if (t.params.damageObject)
          beam.DamageLazer =
              TemplatePrefab(content, *t.params.damageObject, std::nullopt, AddDamage);
      });
  lib.EFSkillWaterSpell =
      SkillPrefab(content, kSkillWaterCaster,
                  [content](GameObject& root, engine::World&, const TemplateData& t) {
                    auto& caster = root.AddComponent<SkillWaterSpell>();
                    if (!t.sfx.empty()) caster.AudEF = ClipOf(*content, t.sfx);
                  });
  // Used for both the water marker and the meteorite. The two differ only through their templates:
  // skill type, damage range and hit sound are each set only if given.
  auto marker = [content](GameObject& root, engine::World&, const TemplateData& t) {
    auto& d = root.AddComponent<DelaySkill>();
    if (t.params.typeSkill) d.typeSkill = *t.params.typeSkill;
    if (t.params.rangeDamage) d.RangeDamage = *t.params.rangeDamage;
    if (!t.sfx.empty()) d.Aud_Hit = ClipOf(*content, t.sfx);
  };
  lib.EFWaterSpell = SkillPrefab(content, kSkillWaterMarker, marker);
  lib.Meteorite = SkillPrefab(content, kSkillMeteorite, marker);
  lib.redZone = SkillPrefab(content, kSkillRedZone,
                            [content](GameObject& root, engine::World&, const TemplateData& t) {
                              auto& zone = root.AddComponent<RedZone>();
                              // Without a rig no Animator is added and AnimEF stays unset.
                              if (const RigData* rig = content->Rig(t.rig)) {
                                auto& anim = root.AddComponent<engine::Animator>();
                                anim.controller = BuildClipController(*rig);
                                zone.AnimEF = engine::RefTo(anim);
                              }
                            });
  lib.EFMeteorite = SkillPrefab(content, kSkillMeteorEffect);
  lib.EFBumerang = SkillPrefab(content, kSkillBumerang,
                               [](GameObject& root, engine::World&, const TemplateData&) {
                                 root.AddComponent<Bumerang>();
                                 root.AddComponent<DamageEnemy>();
                               });
}

}  // namespace grimward
