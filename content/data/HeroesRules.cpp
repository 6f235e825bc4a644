// The rules of heroes.json.
#include "content/SpriteNames.h"
#include "content/data/LoadContext.h"
#include "game/progression/UpgradeNPCRules.h"

namespace grimward {

using namespace json_read;

void LoadHeroes(LoadContext& ctx) {
  FileReader r(ctx.report, "heroes.json");
  HeroesFile f;
  if (!ctx.Open("heroes.json", r, f)) return;
  // A reference into f, still read in the loop over the heroes below; it holds until the move at
  // the end.
  const auto& ctl = f.heroes.controller;
  for (auto [v, key] : {std::pair{ctl.speed, "speed"},
                        {ctl.timeAttack, "timeAttack"},
                        {ctl.rankCheck, "rankCheck"},
                        {ctl.sizeCam, "sizeCam"},
                        {ctl.colliderRadius, "colliderRadius"},
                        {ctl.colliderHeight, "colliderHeight"}})
    if (!(v > 0)) r.Error(std::string("/controller/") + key, "must be > 0");
  if (ctl.timeImmortal < 0) r.Error("/controller/timeImmortal", "must be >= 0");
  auto& heroes = f.heroes.heroes;
  // Too few heroes is reported, and those present are still checked one by one.
  if (heroes.size() < 4)
    r.Error("/heroes", "needs >= 4 heroes (the newcomer offer reads hero 3), has " +
                           std::to_string(heroes.size()));
  const Path heroesRoot("/heroes");
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const HeroData& h = heroes[i];
    const Path p = heroesRoot.Index(i);
    // Heroes are numbered by place: the offer's hero 3 is the fourth record and must have id 3.
    if (h.id != static_cast<int>(i))
      r.Error(p + "/id", "must equal its index " + std::to_string(i));
    if (!(h.gemUnlock > 0)) r.Error(p + "/gemUnlock", "must be > 0");
    if (SpriteFor(h.portrait) == SpriteIcon::None)
      r.Error(p + "/portrait", "\"" + h.portrait + "\" shows no picture of the sprite set");
    if (!(h.maxLevel >= 1)) r.Error(p + "/maxLevel", "must be >= 1");
    ctx.Template(r, p + "/model", h.model, TemplateKind::Model);
    // The preview model is optional; only a given one is looked up.
    if (!h.previewModel.empty())
      ctx.Template(r, p + "/previewModel", h.previewModel, TemplateKind::Model);
    if (const RigData* rig = ctx.Rig(r, p + "/rig", h.rig, RigKind::Hero)) {
      auto it = rig->overlays.find("isShoot");
      // A rig without the overlay passes. A clip as long as the attack interval warns too: 0.5 s
      // against a timeAttack of 0.5.
      if (it != rig->overlays.end() && it->second.len >= ctl.timeAttack)
        r.Warn(p + "/rig", "the shoot clip (" + Num(it->second.len) +
                               " s) is not shorter than timeAttack (" + Num(ctl.timeAttack) +
                               " s)");
    }
    // Widened before adding so a huge value from the file can't overflow int. A base of 64 gives
    // 79 and warns; 65 gives 80 and passes.
    if (15 + static_cast<long long>(h.base.Damage) < 80)
      r.Warn(p + "/base/Damage",
             "damage 15 + base below 80 at level 1: the eye would never refill");
    // The same widening, with the base shared with the upgrade rules, so the warning follows a
    // change of that constant.
    if (static_cast<long long>(h.base.CritDamage) + npc_rules::kCritDamageBase < 100)
      r.Warn(p + "/base/CritDamage", "critical damage below 100 % with the master defaults");
  }
  // Moved last, as ctl and heroes refer to the data inside f.
  ctx.set.heroes = std::move(f.heroes);
}

}  // namespace grimward
