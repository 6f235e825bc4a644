// The rules of templates.json.
#include "content/data/LoadContext.h"

#include <set>
#include <string_view>

#include "content/data/CurveRules.h"
#include "game/bosses/BossRules.h"
#include "game/foundation/KeySave.h"
#include "game/skills/DelaySkill.h"
#include "game/skills/LazerWind.h"
#include "game/skills/RedZone.h"
#include "game/skills/SkillWaterSpell.h"

namespace grimward {

using namespace json_read;

namespace {
// What the kind of a template dictates about its tag, layer and collider; LoadTemplates compares
// each template with it.
struct KindRule {
  const char* tag;
  GameLayer layer;  // Model: any layer
  bool trigger;     // needs a trigger collider
};

// The switch has no default, so a compiler can warn about a kind without a case. The return after
// it covers values outside the enum.
KindRule RuleOf(TemplateKind k) {
  switch (k) {
    case TemplateKind::Model:
      return {KeySave::Untagged, GameLayer::Default, false};
    case TemplateKind::Effect:
    case TemplateKind::HitText:
    case TemplateKind::ItemBonues:
      return {KeySave::Untagged, GameLayer::FX, false};
    case TemplateKind::BulletPlayer:
      return {KeySave::BulletKnight, GameLayer::HeroShot, true};
    case TemplateKind::TakeDamageKnight:
      return {KeySave::DamageKnight, GameLayer::HeroShot, true};
    case TemplateKind::BulletEnemy:
      return {KeySave::BulletEnemy, GameLayer::EnemyShot, true};
    case TemplateKind::DamageEnemy:
      return {KeySave::DamageEnemy, GameLayer::EnemyShot, true};
    case TemplateKind::Enemy:
      return {KeySave::Enemy, GameLayer::Enemy, false};
    case TemplateKind::Boss:
      return {KeySave::Boss, GameLayer::Enemy, false};
    // These skill objects carry the enemy damage tag themselves, unlike the group below, which is
    // untagged and needs no trigger.
    case TemplateKind::Tornado:
    case TemplateKind::Bumerang:
      return {KeySave::DamageEnemy, GameLayer::EnemyShot, true};
    case TemplateKind::LazerWind:
    case TemplateKind::SkillWaterSpell:
    case TemplateKind::DelaySkill:
    case TemplateKind::RedZone:
      return {KeySave::Untagged, GameLayer::FX, false};
    // Hits by trigger on the hero's shot layer but stays untagged, so code that sorts contacts by
    // tag does not take it for a hero bullet.
    case TemplateKind::PetBolt:
      return {KeySave::Untagged, GameLayer::HeroShot, true};
  }
  return {KeySave::Untagged, GameLayer::Default, false};
}

bool IsBullet(TemplateKind k) {
  return k == TemplateKind::BulletPlayer || k == TemplateKind::BulletEnemy;
}

// Built on the first call and shared afterwards. The views point at string literals, which live as
// long as the program. The error text in CheckVisual repeats these names and has to change with
// them.
const std::set<std::string_view>& Meshes() {
  static const std::set<std::string_view> m{"capsule",  "sphere", "box",
                                            "cylinder", "cone",   "plane"};
  return m;
}

// Serves both a template's visual and each of its looks. An empty list passes the loop; the caller
// refuses empty looks itself.
void CheckVisual(FileReader& r, const Path& p, const Visual& v) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Path q = p.Index(i);
    if (!Meshes().count(v[i].mesh))
      r.Error(q + "/mesh", "unknown mesh \"" + v[i].mesh +
                               "\" (one of: capsule, sphere, box, cylinder, cone, plane)");
    if (!(v[i].size.x > 0 && v[i].size.y > 0 && v[i].size.z > 0))
      r.Error(q + "/size", "must be > 0 on every axis");
  }
  CheckPartNames(r, p, v);
}

// The skill library's objects must hide themselves (or, for the beam's damage object, go
// away), and not before their effect is over.
void CheckSkillTemplates(LoadContext& ctx, FileReader& r) {
  // `effect` is the time in seconds at which the object's work is done, and the lifetime must be
  // strictly longer. With an effect of 2 s, a time of 2 fails and 2.1 passes. `why` ends up in the
  // message.
  auto lifeOver = [&](const TemplateData& t, float effect, const std::string& why) {
    std::string p = "/templates/" + EscapeKey(t.id) + "/selfHide";
    if (!t.selfHide)
      r.Error(p, "a skill object must hide itself (it is reused only once hidden)");
    else if (!(t.selfHide->time > effect))
      r.Error(p + "/time", "must be > " + Num(effect) + " s (" + why + ")");
  };
  // Goes by the slots of kSkillTemplates, not by the file, so a template that a skill needs is
  // looked up even if the file lacks it.
  for (const SkillTemplateSlot& slot : kSkillTemplates) {
    const TemplateData* t = ctx.Template(r, "/templates", slot.id, slot.kind);
    if (!t) continue;
    std::string p = "/templates/" + EscapeKey(t->id);
    switch (slot.kind) {
      case TemplateKind::DelaySkill:
        lifeOver(*t, DelaySkill::kDelayDamage, "the marker strikes then");
        break;
      case TemplateKind::SkillWaterSpell:
        lifeOver(*t, SkillWaterSpell::kDelay, "the caster puts out its ring then");
        break;
      case TemplateKind::Bumerang:
        // Way out and way back at the same speed, plus the wait between them. With a distance of
        // 10, a speed of 5 and a wait of 1, that is 2 * 10 / 5 + 1 = 5 s.
        lifeOver(
            *t,
            2 * bosses::kBumerangDistance / bosses::kBumerangSpeed + bosses::kBumerangReturnDelay,
            "out, wait and back");
        break;
      case TemplateKind::LazerWind: {
        // The second lookup is made only when the parameter is given; its absence gets its own
        // error below.
        const TemplateData* dmg =
            t->params.damageObject
                ? ctx.Template(r, p + "/params/damageObject", *t->params.damageObject,
                               TemplateKind::DamageEnemy)
                : nullptr;
        if (!t->params.damageObject)
          r.Error(p + "/params/damageObject", "the ice beam needs its damage object");
        // Without the damage object its lifetime is unknown, so the beam's own lifetime cannot be
        // judged. The cause has been dealt with above.
        if (!dmg) break;
        // The beam must outlast the delay plus the damage object's life: a delay of 1 s and a life
        // of 0.5 s ask for more than 1.5 s. That sum needs dmg->selfHide, hence the test for it
        // first.
        if (!dmg->selfHide || dmg->selfHide->mode != HideMode::destroy)
          r.Error("/templates/" + EscapeKey(dmg->id) + "/selfHide",
                  "the beam's damage object is made anew each time: it must destroy itself");
        else
          lifeOver(*t, LazerWind::kDelayAddDamage + dmg->selfHide->time,
                   "the damage comes after " + Num(LazerWind::kDelayAddDamage) + " s and lasts " +
                       Num(dmg->selfHide->time) + " s");
        break;
      }
      case TemplateKind::RedZone: {
        // The rig comes from the content set, so rigs have to be loaded before templates. A
        // template with no rig name and one with an unknown rig end in the same error.
        const RigData* rig = t->rig.empty() ? nullptr : ctx.set.Rig(t->rig);
        if (!rig || rig->kind != RigKind::RedZone) {
          r.Error(p + "/rig", "the red zone needs a RedZone rig (its hide clip hides it)");
          break;
        }
        // If the rig lacks this clip, its length counts as 0 and the bound is kLifeTime alone.
        const ClipData* hide = rig->FindClip("RedZone_Hide");
        lifeOver(*t, RedZone::kLifeTime + (hide ? hide->len : 0), "its own hide clip ends then");
        break;
      }
      default:
        // Other skill objects have no known effect time; a bound of 0 still demands a selfHide
        // with a positive time.
        lifeOver(*t, 0, "");
        break;
    }
  }
}

}  // namespace

// Works in two passes: first each template by itself against the rule of its kind, then, once all
// are in the set, the templates the skills depend on. Errors are collected and do not stop either
// pass.
void LoadTemplates(LoadContext& ctx) {
  FileReader r(ctx.report, "templates.json");
  TemplatesFile f;
  if (!ctx.Open("templates.json", r, f)) return;
  const Path templatesRoot("/templates");
  for (auto& [id, t] : f.templates) {
    // The id is the key in the file, not a field of the record. It is copied in because
    // CheckSkillTemplates builds its paths from t.id.
    t.id = id;
    const Path p = templatesRoot.Key(id);
    KindRule rule = RuleOf(t.kind);
    std::string kind(EnumName(t.kind));
    if (!IsKnownTag(t.tag)) r.Error(p + "/tag", "unknown tag \"" + t.tag + "\"");
    // Models may have any known tag and any layer, so RuleOf's values for them are not compared.
    if (t.kind != TemplateKind::Model) {
      if (t.tag != rule.tag)
        r.Error(p + "/tag", kind + " templates are tagged " + std::string(rule.tag));
      if (t.layer != rule.layer)
        r.Error(p + "/layer", kind + " templates go on layer " + std::string(EnumName(rule.layer)));
    }
    if (t.collider) {
      const auto& c = *t.collider;
      const Path q = p + "/collider";
      // Each shape is checked for the sizes it uses: a sphere its radius, a capsule radius and
      // height, a box its three sides. Values left over for another shape are ignored.
      if (c.shape != engine::Collider::Shape::Box && !(c.radius > 0))
        r.Error(q + "/radius", "must be > 0");
      if (c.shape == engine::Collider::Shape::Capsule && !(c.height > 0))
        r.Error(q + "/height", "must be > 0");
      if (c.shape == engine::Collider::Shape::Box &&
          !(c.size.x > 0 && c.size.y > 0 && c.size.z > 0))
        r.Error(q + "/size", "must be > 0 on every axis");
      // The rule works one way: a kind that hits by trigger must have one, while a trigger on
      // another kind is not reported.
      if (rule.trigger && !c.trigger) r.Error(q + "/trigger", kind + " hits by trigger contact");
    } else if (rule.trigger || t.kind == TemplateKind::Enemy || t.kind == TemplateKind::Boss) {
      // Bullets and damage objects need a collider to hit, enemies and bosses to be hit; other
      // kinds may go without.
      r.Error(p, kind + " needs a collider");
    }
    if (t.selfHide && !(t.selfHide->time > 0)) r.Error(p + "/selfHide/time", "must be > 0");
    CheckVisual(r, p + "/visual", t.visual);
    for (std::size_t i = 0; i < t.looks.size(); ++i) {
      if (t.looks[i].empty()) r.Error(Idx(p + "/looks", i), "needs at least one part");
      CheckVisual(r, Idx(p + "/looks", i), t.looks[i]);
    }
    // nullopt accepts a rig of any kind here; pickups are held to RigKind::Pickup further down.
    if (!t.rig.empty()) ctx.Rig(r, p + "/rig", t.rig, std::nullopt);
    if (!t.sfx.empty()) ctx.Clip(r, p + "/sfx", t.sfx);
    if (t.kind == TemplateKind::ItemBonues) {
      if (t.looks.size() < 2)
        r.Error(p + "/looks",
                "a pickup needs its gold and gem looks (2), has " + std::to_string(t.looks.size()));
      if (t.rig.empty())
        r.Error(p + "/rig", "a pickup needs a Pickup rig (state 1 flies)");
      else
        ctx.Rig(r, p + "/rig", t.rig, RigKind::Pickup);
    }
    // Params that do not apply to the kind are mistakes, not silent no-ops.
    const auto& pr = t.params;
    // `given` tells whether the file set the parameter, `applies` whether this kind uses it.
    // Having neither is fine, and so is an unused parameter that does apply.
    auto only = [&](bool given, const char* key, bool applies) {
      if (given && !applies) r.Error(p + "/params/" + key, "does not apply to " + kind);
    };
    only(pr.speedBL.has_value(), "speedBL", IsBullet(t.kind));
    only(pr.turnSpeed.has_value(), "turnSpeed", IsBullet(t.kind));
    only(pr.sizeCheckEnemy.has_value(), "sizeCheckEnemy", t.kind == TemplateKind::BulletPlayer);
    only(pr.poolEndEF.has_value(), "poolEndEF", t.kind == TemplateKind::BulletEnemy);
    only(pr.poolBullet.has_value(), "poolBullet", t.kind == TemplateKind::BulletEnemy);
    only(pr.line.has_value(), "line", t.kind == TemplateKind::TakeDamageKnight);
    only(pr.rise.has_value(), "rise", t.kind == TemplateKind::HitText);
    only(pr.typeSkill.has_value(), "typeSkill", t.kind == TemplateKind::DelaySkill);
    only(pr.rangeDamage.has_value(), "rangeDamage", t.kind == TemplateKind::DelaySkill);
    only(pr.damageObject.has_value(), "damageObject", t.kind == TemplateKind::LazerWind);
    if (pr.rangeDamage && !(*pr.rangeDamage > 0)) r.Error(p + "/params/rangeDamage", "must be > 0");
    // LoadPools compares this value with the pool that uses the template and skips the comparison
    // when it is absent, so its presence is enforced here.
    if (t.kind == TemplateKind::BulletEnemy && !pr.poolBullet)
      r.Error(p + "/params/poolBullet", "an enemy bullet needs the pool it returns to");
    // The braces make a list of copies, which requires both optionals to have the same type. Unset
    // ones are skipped, as their defaults are not this file's concern.
    for (auto v : {pr.speedBL, pr.sizeCheckEnemy})
      if (v && !(*v > 0)) r.Error(p + "/params", "speeds and radii must be > 0");
  }
  // Must come before CheckSkillTemplates, which gets its templates through ctx and not from `f`.
  // It also empties f.templates, so nothing may read that afterwards.
  ctx.set.templates = std::move(f.templates);
  CheckSkillTemplates(ctx, r);
}

}  // namespace grimward
