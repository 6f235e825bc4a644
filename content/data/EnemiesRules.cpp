// The rules of enemies.json.
#include "content/data/LoadContext.h"

#include <algorithm>

namespace grimward {

using namespace json_read;

void LoadEnemies(LoadContext& ctx) {
  FileReader r(ctx.report, "enemies.json");
  EnemiesFile f;
  if (!ctx.Open("enemies.json", r, f)) return;
  // One slot for each enemy type, so the list can be indexed by the enum's value. A type that is
  // missing or misspelt in the file keeps a default record.
  ctx.set.enemies.assign(static_cast<std::size_t>(EnumCount<TypeEnemy>()), EnemyData{});
  const Path enemiesRoot("/enemies");
  for (auto& [name, rec] : f.enemies) {
    const Path p = enemiesRoot.Key(name);
    auto type = EnumFromName<TypeEnemy>(name);
    if (!type) {
      r.Error(p, "unknown enemy type (one of: " + JoinNames(EnumNames<TypeEnemy>::names) + ")");
      continue;
    }
    EnemyData& e = rec.data;
    // The type comes from the record's key, not from a field inside it.
    e.type = *type;
    if (!(e.healthDefault > 0)) r.Error(p + "/healthDefault", "must be > 0 (0 means unset)");
    if (e.damageDefault < 0) r.Error(p + "/damageDefault", "must be >= 0");
    // The key is appended to the record's path, so "collider/radius" points at the nested field.
    for (auto [v, key] : {std::pair{e.rankCheck, "rankCheck"},
                          {e.rangeAttack, "rangeAttack"},
                          {e.timeDelayAttack, "timeDelayAttack"},
                          {e.limitRange, "limitRange"},
                          {e.timeRandomPos, "timeRandomPos"},
                          {e.colliderRadius, "collider/radius"},
                          {e.colliderHeight, "collider/height"}})
      if (!(v > 0)) r.Error(p + "/" + key, "must be > 0");
    if (e.agent.speed < 0) r.Error(p + "/agent/speed", "must be >= 0");
    // Speed 0 is fine for an enemy that stands still; with canMove it is an error.
    if (e.canMove && !(e.agent.speed > 0))
      r.Error(p + "/agent/speed", "a walking enemy (canMove) needs speed > 0");
    // Nomove and Catapult are the two motions that may leave the speed at 0.
    if (e.motion != TypeBLMove::Nomove && !(e.projectileSpeed > 0) &&
        e.motion != TypeBLMove::Catapult)
      r.Error(p + "/projectileSpeed", "must be > 0");
    if (e.projectileLook < 0) r.Error(p + "/projectileLook", "must be >= 0");
    if (e.rangeAttack >= e.rankCheck)
      r.Warn(p + "/rangeAttack", "attack range reaches past the search radius (rankCheck)");
    if (e.projectilePool != PoolType::BulletE && e.projectilePool != PoolType::FlashE) {
      // Any other pool is refused before the lookup, so the template checks below see just these
      // two.
      r.Error(p + "/projectilePool", "must be BulletE or FlashE");
    } else if (ctx.Loaded("pools.json")) {
      const PoolData* pool = ctx.set.Pool(e.projectilePool);
      // A pool whose template is not found, or is of another kind, skips the gravity and look
      // checks without a message here.
      const TemplateData* t = pool ? ctx.set.Template(pool->template_) : nullptr;
      if (!pool) {
        r.Error(p + "/projectilePool", "no such pool in pools.json");
      } else if (t && t->kind == TemplateKind::BulletEnemy) {
        // Gravity must match the motion both ways: Catapult needs it and the other motions must
        // not have it. A template without a body counts as having none.
        bool gravity = t->body && t->body->gravity;
        if (e.motion == TypeBLMove::Catapult && !gravity)
          r.Error(p + "/projectilePool", "Catapult shots need a pool whose template has gravity");
        if (e.motion != TypeBLMove::Catapult && gravity)
          r.Error(p + "/projectilePool", "only Catapult shots use a gravity template");
        // A template without looks counts as having one. With 3 looks, 0 to 2 are valid and 3 gets
        // the warning.
        int looks = std::max<int>(1, static_cast<int>(t->looks.size()));
        if (e.projectileLook >= looks)
          r.Warn(p + "/projectileLook",
                 "the bullet template has " + std::to_string(looks) + " looks; look 0 is shown");
      }
    }
    ctx.Template(r, p + "/model", e.model, TemplateKind::Model);
    if (const RigData* rig = ctx.Rig(r, p + "/rig", e.rig, RigKind::Enemy)) {
      // State 3 is the death clip; the size test guards the index. With delayDie a clip of 1.2 s
      // is an error, one of exactly 1 s is not.
      if (e.delayDie && rig->states.size() > 3 && rig->states[3].len > 1.0f)
        r.Error(p + "/rig", "the death clip (" + Num(rig->states[3].len) +
                                " s) outlasts the 1 s removal delay");
    }
    // Written after the checks whatever they found, so a faulty record is in the set too.
    ctx.set.enemies[static_cast<std::size_t>(e.type)] = e;
  }
  // Goes by the enum, not the file, to find types that have no record.
  for (int t = 0; t < EnumCount<TypeEnemy>(); ++t) {
    std::string name(EnumName(static_cast<TypeEnemy>(t)));
    if (!f.enemies.count(name)) r.Error("/enemies", "missing " + name);
  }
}

}  // namespace grimward
