#include "content/SceneContent.h"

#include "game/hero/BulletPlayer.h"

namespace grimward {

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
      if (t.boss) turn.turnBoss = {t.boss->type, t.boss->level};
      turn.TotalEnemy = t.totalEnemy;
      m.listTurnEnemy.push_back(std::move(turn));
    }
    m.numTurnEnemy = static_cast<int>(m.listTurnEnemy.size());
    out.maps.push_back(std::move(m));
  }
  for (const EnemyData& e : content.enemies) {
    EnemyTemplate t;
    t.type = e.type;
    t.canMove = e.canMove;
    t.HealthDefault = e.healthDefault;
    t.DamageDefault = e.damageDefault;
    t.rangeAttack = e.rangeAttack;
    t.timeDelayAttack = e.timeDelayAttack;
    t.typeBLMove = e.motion;
    t.poolBL = e.projectilePool;
    t.speedBL = e.projectileSpeed;
    t.idIMBL = e.projectileLook;
    t.agentSpeed = e.agent.speed;
    t.RankCheck = e.rankCheck;
    t.limitRange = e.limitRange;
    t.timerandomPos = e.timeRandomPos;
    t.isDelayDie = e.delayDie;
    t.colliderRadius = e.colliderRadius;
    t.colliderHeight = e.colliderHeight;
    t.agentRadius = e.agent.radius;
    t.healthBarY = e.healthBarY;
    if (const TemplateData* model = content.Template(e.model)) t.model = model->visual;
    if (const RigData* rig = content.Rig(e.rig)) t.rig = BuildAnimController(*rig);
    out.enemies.push_back(t);
  }
  for (const BossData& b : content.bosses) out.bosses.push_back(BossTemplateFrom(content, b));
  out.house = content.scene.house;
  return out;
}

namespace {

HeroGunSetup GunSetup(const ContentSet& c, const GunData& g,
                      const std::shared_ptr<const ContentSet>& shared) {
  HeroGunSetup s;
  s.muzzle = g.muzzle;
  if (shared) {
    s.bulletTemplate =
        TemplatePrefab(shared, g.bullet, std::nullopt,
                       [](engine::GameObject& root, engine::World&, const TemplateData& t) {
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
  auto life = [&](const std::string& id, float fallback) {
    const TemplateData* t = c.Template(id);
    return t && t->selfHide ? t->selfHide->time : fallback;
  };
  if (const TemplateData* b = c.Template(g.bullet); b && b->collider)
    s.bulletRadius = b->collider->radius;
  s.bulletLife = life(g.bullet, s.bulletLife);
  s.flashLife = life(g.flash, s.flashLife);
  s.hitLife = life(g.hit, s.hitLife);
  if (const TemplateData* x = c.Template(g.extra)) {
    s.extraLife = life(g.extra, s.extraLife);
    if (x->collider) s.extraRadius = x->collider->radius;
  }
  s.sfxShoot = ClipOf(c, g.sfxShoot);
  s.sfxHit = ClipOf(c, g.sfxHit);
  return s;
}

}  // namespace

HeroSetup HeroSetupFrom(const ContentSet& c) { return HeroSetupFrom(c, nullptr); }

HeroSetup HeroSetupFrom(std::shared_ptr<const ContentSet> content) {
  return content ? HeroSetupFrom(*content, content) : BuiltInHeroSetup();
}

HeroSetup HeroSetupFrom(const ContentSet& c, const std::shared_ptr<const ContentSet>& shared) {
  HeroSetup s;
  const HeroControllerData& ctl = c.heroes.controller;
  s.speed = ctl.speed;
  s.timeAttack = ctl.timeAttack;
  s.rankCheck = ctl.rankCheck;
  s.sizeCam = ctl.sizeCam;
  s.timeImmortal = ctl.timeImmortal;
  s.heroes.clear();
  for (const HeroData& h : c.heroes.heroes) {
    HeroModelSetup m;
    m.name = h.name;
    static_cast<HeroStats&>(m.base) = h.base;
    m.gemUnlock = h.gemUnlock;
    m.unlocked = h.unlocked;
    m.maxLevel = h.maxLevel;
    m.gunMount = h.gunMount;
    if (shared && !h.model.empty()) m.modelTemplate = TemplatePrefab(shared, h.model);
    s.heroes.push_back(m);
  }
  s.colliderRadius = ctl.colliderRadius;
  s.colliderHeight = ctl.colliderHeight;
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
    pool.prefabs = TemplatePrefab(content, p.template_, p.type,
                                  kind == kinds.end() ? TemplateExtra{} : kind->second);
    pool.prefabs.name = std::string(EnumName(p.type));
    pools.pools.push_back(std::move(pool));
  }
}

}  // namespace grimward
