// The rules of guns.json.
#include "content/data/LoadContext.h"

#include <set>

namespace grimward {

using namespace json_read;

namespace {

// Used for the default gun and for each gun of the list; p tells them apart in the messages.
void CheckGun(LoadContext& ctx, FileReader& r, const Path& p, const GunData& g) {
  if (!(g.speed > 0)) r.Error(p + "/speed", "must be > 0");
  if (const TemplateData* b =
          ctx.Template(r, p + "/bullet", g.bullet, TemplateKind::BulletPlayer)) {
    if (!b->selfHide)
      r.Error(p + "/bullet", "template \"" + g.bullet + "\" needs a lifetime (selfHide)");
    else if (b->selfHide->time * g.speed < 30)
      r.Warn(p + "/bullet", "lifetime x speed = " + Num(b->selfHide->time * g.speed) +
                                " u, short of the 30 u search radius");
  }
  // Stricter than the bullet's rule: the template must hide itself by a mode other than pool and
  // after a time above 0.
  auto selfHiding = [&](const char* key, const std::string& id, TemplateKind kind) {
    const TemplateData* t = ctx.Template(r, p + "/" + key, id, kind);
    if (t && !(t->selfHide && t->selfHide->mode != HideMode::pool && t->selfHide->time > 0))
      r.Error(p + "/" + key,
              "template \"" + id + "\" must hide itself (selfHide obj or " + "destroy, time > 0)");
  };
  selfHiding("flash", g.flash, TemplateKind::Effect);
  selfHiding("hit", g.hit, TemplateKind::Effect);
  // Three cases: a missing extra is an error for Electric and Boom, an extra on another type is
  // only a warning and its template is not looked up, and otherwise the template is checked.
  bool needsExtra = g.type == typeGun::Electric || g.type == typeGun::Boom;
  if (needsExtra && g.extra.empty())
    r.Error(p + "/extra", std::string(EnumName(g.type)) + " guns need their damage area");
  else if (!g.extra.empty() && !needsExtra)
    r.Warn(p + "/extra", "only Electric and Boom guns use an extra effect");
  else if (!g.extra.empty())
    selfHiding("extra", g.extra, TemplateKind::TakeDamageKnight);
  ctx.Clip(r, p + "/sfxShoot", g.sfxShoot);
  ctx.Clip(r, p + "/sfxHit", g.sfxHit);
  if (!g.model.empty()) ctx.Template(r, p + "/model", g.model, TemplateKind::Model);
}

}  // namespace

void LoadGuns(LoadContext& ctx) {
  FileReader r(ctx.report, "guns.json");
  GunsFile f;
  if (!ctx.Open("guns.json", r, f)) return;
  // The default gun is not entered in seen, so it doesn't stand in for its type in the list.
  CheckGun(ctx, r, "/default", f.guns.gunDefault);
  std::set<typeGun> seen;
  for (std::size_t i = 0; i < f.guns.guns.size(); ++i) {
    CheckGun(ctx, r, Idx("/guns", i), f.guns.guns[i]);
    if (!seen.insert(f.guns.guns[i].type).second)
      r.Error(Idx("/guns", i) + "/type",
              "a second " + std::string(EnumName(f.guns.guns[i].type)) + " gun");
  }
  for (int t = 0; t < EnumCount<typeGun>(); ++t)
    if (!seen.count(static_cast<typeGun>(t)))
      r.Error("/guns", "missing the " + std::string(EnumName(static_cast<typeGun>(t))) + " gun");
  // The move empties f.guns, so it has to stay after the last check that reads it.
  ctx.set.guns = std::move(f.guns);
}

}  // namespace grimward
