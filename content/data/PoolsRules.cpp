// The rules of pools.json.
#include "content/data/LoadContext.h"

#include <algorithm>
#include <set>

namespace grimward {

using namespace json_read;

namespace {
// Pools whose objects hide themselves after a time, and the units.
constexpr PoolType kEffectPools[] = {PoolType::BulletE,    PoolType::FlashE, PoolType::HitE,
                                     PoolType::EfEnemyDie, PoolType::txtHit, PoolType::DamageE,
                                     PoolType::EFSpawn};

// Linear search over a short fixed list, so a new self-hiding pool takes part by being added to
// kEffectPools alone.
bool IsEffectPool(PoolType t) {
  return std::find(std::begin(kEffectPools), std::end(kEffectPools), t) != std::end(kEffectPools);
}
// Both range tests rest on the order of PoolType: the enemy pools must stay contiguous from
// EnemyIcicle to EnemyWorm and the boss pools from BossScorpion to BossWraith. A value put between
// two ends is taken for a unit pool.
bool IsEnemyPool(PoolType t) { return t >= PoolType::EnemyIcicle && t <= PoolType::EnemyWorm; }
bool IsBossPool(PoolType t) { return t >= PoolType::BossScorpion && t <= PoolType::BossWraith; }

// The kind a pool's template must have.
TemplateKind PoolKind(PoolType t) {
  switch (t) {
    case PoolType::BulletE:
    case PoolType::FlashE:
      return TemplateKind::BulletEnemy;
    case PoolType::DamageE:
      return TemplateKind::DamageEnemy;
    case PoolType::txtHit:
      return TemplateKind::HitText;
    case PoolType::ItemBonues:
      return TemplateKind::ItemBonues;
    case PoolType::HitE:
    case PoolType::EfEnemyDie:
    case PoolType::EFSpawn:
      return TemplateKind::Effect;
    // Whatever has no case above counts as a unit pool: a new pool for anything else needs its own
    // case, or its template is required to be an Enemy.
    default:
      return IsBossPool(t) ? TemplateKind::Boss : TemplateKind::Enemy;
  }
}

}  // namespace

// Findings are reported and the loop goes on, so one run lists the problems of the whole file; the
// pools reach the set even when errors were found.
void LoadPools(LoadContext& ctx) {
  FileReader r(ctx.report, "pools.json");
  PoolsFile f;
  if (!ctx.Open("pools.json", r, f)) return;
  std::set<PoolType> seen;
  const Path poolsRoot("/pools");
  for (std::size_t i = 0; i < f.pools.size(); ++i) {
    const PoolData& pool = f.pools[i];
    const Path p = poolsRoot.Index(i);
    std::string name(EnumName(pool.type));
    // insert gives second == false for a type already present. The same set answers the
    // missing-pool checks after the loop.
    if (!seen.insert(pool.type).second)
      r.Error(p + "/type", "pool " + name + " listed twice (only the first would be used)");
    const TemplateData* t = ctx.Template(r, p + "/template", pool.template_, PoolKind(pool.type));
    // The checks below read the template. The type is already in `seen`, so a pool with a bad
    // template is not reported as missing too.
    if (!t) continue;
    bool unit = IsEnemyPool(pool.type) || IsBossPool(pool.type);
    if (IsEffectPool(pool.type) &&
        !(t->selfHide && t->selfHide->mode == HideMode::pool && t->selfHide->time > 0))
      r.Error(p + "/template", "pool " + name + " needs a template that hides itself (selfHide " +
                                   "mode pool, time > 0)");
    if (unit && t->selfHide)
      r.Error(p + "/template", "a unit pool's template must not hide itself");
    // BulletE and FlashE share the kind BulletEnemy, so the kind check cannot tell them apart;
    // this catches a FlashE pool whose template names BulletE. A template without poolBullet
    // passes here, since LoadTemplates reports that.
    if (t->kind == TemplateKind::BulletEnemy && t->params.poolBullet &&
        *t->params.poolBullet != pool.type)
      r.Error(p + "/template", "template returns its bullets to pool " +
                                   std::string(EnumName(*t->params.poolBullet)) + ", not " + name);
    // A template without a body counts as having no gravity: it fails for FlashE and passes for
    // BulletE.
    bool gravity = t->body && t->body->gravity;
    if (pool.type == PoolType::FlashE && !gravity)
      r.Error(p + "/template", "FlashE carries the lobbed shots: its template needs gravity");
    if (pool.type == PoolType::BulletE && gravity)
      r.Error(p + "/template", "BulletE shots fly straight: its template must not have gravity");
  }
  // These are the pools that PoolKind names one by one; the enemies' pools follow through PoolOf.
  constexpr PoolType kRequired[] = {PoolType::BulletE,    PoolType::HitE,   PoolType::FlashE,
                                    PoolType::EfEnemyDie, PoolType::txtHit, PoolType::ItemBonues,
                                    PoolType::DamageE,    PoolType::EFSpawn};
  for (PoolType t : kRequired)
    if (!seen.count(t)) r.Error("/pools", "missing pool " + std::string(EnumName(t)));
  for (int e = 0; e < EnumCount<TypeEnemy>(); ++e) {
    PoolType t = PoolOf(static_cast<TypeEnemy>(e));
    if (!seen.count(t)) r.Error("/pools", "missing pool " + std::string(EnumName(t)));
  }
  // The move comes last because the loop holds references into f.pools.
  ctx.set.pools = std::move(f.pools);
}

}  // namespace grimward
