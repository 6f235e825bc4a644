// The rules of bosses.json.
#include "content/data/LoadContext.h"

#include <algorithm>
#include <cmath>

#include "game/bosses/BossRules.h"

namespace grimward {

using namespace json_read;

namespace {

// Checks one skill slot. Only the two fan skills and MatricBoom must have a count; for other
// skills a count of 0 passes.
void CheckSlot(LoadContext& ctx, FileReader& r, const Path& p, const BossSlotData& s) {
  bool fan = s.skill == TypeSkillBoss::ShootSpear || s.skill == TypeSkillBoss::Bumerang;
  bool counted = fan || s.skill == TypeSkillBoss::MatricBoom;
  if (counted && s.count < 1)
    r.Error(p + "/count",
            std::string(EnumName(s.skill)) + " needs count >= 1 (it launches " + "count objects)");
  if (s.damage < 0) r.Error(p + "/damage", "must be >= 0");
  if (fan && s.count >= 1) {
    float widest = 0;
    // Only the last two shots are measured, by absolute offset so that either side counts: a count
    // of 5 looks at shots 4 and 5, a count of 1 at shot 1 alone. This relies on FanOffset placing
    // the outermost shots last.
    for (int i = std::max(1, s.count - 1); i <= s.count; ++i)
      widest = std::max(widest, std::abs(bosses::FanOffset(i, static_cast<float>(s.angle))));
    if (widest > 90)
      r.Warn(p + "/angle", "the fan spreads " + Num(widest) + " degrees to a side (wider " +
                               "than +-90: some shots fly away from the target)");
  }
  ctx.Clip(r, p + "/sfx", s.sfx, false);
}

}  // namespace

void LoadBosses(LoadContext& ctx) {
  FileReader r(ctx.report, "bosses.json");
  BossesFile f;
  if (!ctx.Open("bosses.json", r, f)) return;
  // Sized to the enum first, so a boss can be stored at its type's index in any file order. A type
  // the file lacks keeps a default record.
  ctx.set.bosses.assign(static_cast<std::size_t>(EnumCount<TypeBoss>()), BossData{});
  const Path bossesRoot("/bosses");
  for (auto& [name, rec] : f.bosses) {
    const Path p = bossesRoot.Key(name);
    auto type = EnumFromName<TypeBoss>(name);
    // Without a type there is no index to store the record at, so the rest of its checks are
    // skipped.
    if (!type) {
      r.Error(p, "unknown boss type (one of: " + JoinNames(EnumNames<TypeBoss>::names) + ")");
      continue;
    }
    BossData& b = rec.data;
    b.type = *type;
    if (!(b.healthDefault > 0)) r.Error(p + "/healthDefault", "must be > 0 (0 means unset)");
    // Each key doubles as the end of the reported path. The first entry spells out std::pair so
    // that the list's element type can be deduced.
    for (auto [v, key] : {std::pair{b.rankCheck, "rankCheck"},
                          {b.rangeAttack, "rangeAttack"},
                          {b.timeDelayAttack, "timeDelayAttack"},
                          {b.limitRange, "limitRange"},
                          {b.timeRandomPos, "timeRandomPos"},
                          {b.colliderRadius, "collider/radius"},
                          {b.colliderHeight, "collider/height"}})
      if (!(v > 0)) r.Error(p + "/" + key, "must be > 0");
    if (b.timeSkill.size() != 3)
      r.Error(p + "/timeSkill",
              "needs exactly 3 pauses (one per slot), has " + std::to_string(b.timeSkill.size()));
    // Runs whatever the list's length, so a wrong count and a bad pause are reported together.
    for (std::size_t i = 0; i < b.timeSkill.size(); ++i)
      if (!(b.timeSkill[i] >= 0)) r.Error(Idx(p + "/timeSkill", i), "must be >= 0");
    if (b.agent.speed < 0) r.Error(p + "/agent/speed", "must be >= 0");
    // A speed of 0 is accepted only for a boss that stands still.
    if (b.canMove && !(b.agent.speed > 0))
      r.Error(p + "/agent/speed", "a walking boss (canMove) needs speed > 0");
    if (b.projectileLook < 0) r.Error(p + "/projectileLook", "must be >= 0");
    if (b.slots.size() != 3)
      r.Error(p + "/slots", "needs exactly 3 slots, has " + std::to_string(b.slots.size()));
    for (std::size_t i = 0; i < b.slots.size(); ++i)
      CheckSlot(ctx, r, Idx(p + "/slots", i), b.slots[i]);
    if (!b.model.empty()) ctx.Template(r, p + "/model", b.model, TemplateKind::Model);
    ctx.Rig(r, p + "/rig", b.rig, RigKind::Boss);
    ctx.set.bosses[static_cast<std::size_t>(b.type)] = b;
  }
  // Looks at the names in the file rather than ctx.set.bosses, which already holds a record for
  // every type.
  for (int t = 0; t < EnumCount<TypeBoss>(); ++t) {
    std::string name(EnumName(static_cast<TypeBoss>(t)));
    if (!f.bosses.count(name)) r.Error("/bosses", "missing " + name);
  }
}

}  // namespace grimward
