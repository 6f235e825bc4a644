// The rules of effects.json.
#include <string>

#include "content/data/LoadContext.h"

// The names stand in the order of the enum's values, zone for 0, beam for 1 and fan for 2; a new
// shape needs its name at the same place.
template <>
struct EnumNames<grimward::TelegraphShape> {
  static constexpr std::array<std::string_view, 3> names{"zone", "beam", "fan"};
};
template <>
struct EnumNames<grimward::TelegraphAt> {
  static constexpr std::array<std::string_view, 3> names{"self", "ahead", "target"};
};

namespace grimward::json_read {

namespace {
// The shape of the file on disk. The schema text is read beside the effects but stays out of the
// data handed to the set.
struct EffectsFile {
  std::string schema;
  EffectsData effects;
};
}  // namespace

// Req picks the Fields overload by the member's type, so nested records such as the kill's flash
// are read through these functions too. Each field of a burst is required, whatever default the
// struct has.
bool Fields(Obj& o, BurstData& b) {
  return All(o.Req("count", b.count), o.Req("speed", b.speed), o.Req("life", b.life),
             o.Req("size", b.size), o.Req("color", b.color));
}
bool Fields(Obj& o, KillData& k) { return All(o.Req("tint", k.tint), o.Req("flash", k.flash)); }
bool Fields(Obj& o, ShotLookData& s) {
  return All(o.Req("minPixels", s.minPixels), o.Req("trailPoints", s.trailPoints),
             o.Req("hero", s.hero), o.Req("enemy", s.enemy));
}
bool Fields(Obj& o, StruckData& s) {
  return All(o.Req("flash", s.flash), o.Req("time", s.time), o.Req("flinch", s.flinch));
}
bool Fields(Obj& o, PickupData& p) { return All(o.Req("time", p.time), o.Req("size", p.size)); }
// Only the shape is required. A beam that gives nothing else keeps the struct's width of 1 and
// length of 10, and CheckTelegraph tests those defaults like written values.
bool Fields(Obj& o, TelegraphData& t) {
  return All(o.Req("shape", t.shape), o.Opt("at", t.at), o.Opt("radius", t.radius),
             o.Opt("ahead", t.ahead), o.Opt("width", t.width), o.Opt("length", t.length),
             o.Opt("spread", t.spread));
}
// Skills are kept under their names as plain text; CheckSkills is what compares the names with the
// enum.
bool Fields(Obj& o, TelegraphLookData& t) {
  return All(o.Req("fill", t.fill), o.Req("rim", t.rim), o.Req("skills", t.skills));
}
bool Fields(Obj& o, ShakeData& s) {
  return All(o.Req("heroShare", s.heroShare), o.Req("amplitude", s.amplitude),
             o.Req("time", s.time));
}
// The effects' fields are read from the same object as the schema, so they sit at the top level of
// the file and not under a key of their own.
bool Fields(Obj& o, EffectsFile& f) {
  EffectsData& e = f.effects;
  return All(o.Req("schema", f.schema), o.Req("particles", e.particles), o.Req("shots", e.shots),
             o.Req("muzzle", e.muzzle), o.Req("sparks", e.sparks), o.Req("death", e.death),
             o.Req("kill", e.kill), o.Req("struck", e.struck), o.Req("pickup", e.pickup),
             o.Req("telegraph", e.telegraph), o.Req("shake", e.shake));
}

}  // namespace grimward::json_read

namespace grimward {

using namespace json_read;

namespace {

// The pool is made once; past this it would cost the frame more than the effects are worth.
constexpr int kMaxParticles = 8192;

void Positive(FileReader& r, const Path& p, float v) {
  if (!(v > 0)) r.Error(p, "must be > 0");
}

// The pool size is the upper limit for one burst: with 512 particles a count of 512 passes and 513
// is reported. A count of 0 is allowed, but life and size must still be above 0.
void CheckBurst(FileReader& r, const Path& p, const BurstData& b, int pool) {
  if (b.count < 0 || b.count > pool) r.Error(p + "/count", "must be in 0.." + std::to_string(pool));
  if (b.speed < 0) r.Error(p + "/speed", "must be >= 0");
  Positive(r, p + "/life", b.life);
  Positive(r, p + "/size", b.size);
}

void CheckTelegraph(FileReader& r, const Path& p, const TelegraphData& t) {
  // Only the sizes the shape uses are tested, so a beam with a radius of 0 passes. The spread is
  // tested for each shape.
  if (t.shape == TelegraphShape::Zone) {
    Positive(r, p + "/radius", t.radius);
    if (t.ahead < 0) r.Error(p + "/ahead", "must be >= 0");
  } else {
    Positive(r, p + "/width", t.width);
    Positive(r, p + "/length", t.length);
  }
  if (t.spread < 0) r.Error(p + "/spread", "must be >= 0");
}

// Every boss skill has its warning, and every warning names a boss skill.
void CheckSkills(FileReader& r, const TelegraphLookData& t) {
  // Two passes: the first goes over the file's names, the second over the enum's. A misspelt skill
  // is therefore reported twice, once as unknown and once as missing under its right name.
  const Path skills("/telegraph/skills");
  for (const auto& [name, tele] : t.skills) {
    const Path p = skills.Key(name);
    if (!EnumFromName<TypeSkillBoss>(name))
      r.Error(p, "unknown boss skill (one of: " + JoinNames(EnumNames<TypeSkillBoss>::names) + ")");
    else
      CheckTelegraph(r, p, tele);
  }
  for (std::string_view name : EnumNames<TypeSkillBoss>::names)
    if (!t.skills.count(std::string(name)))
      r.Error(skills, "no warning for the boss skill \"" + std::string(name) + "\"");
}

void CheckEffects(FileReader& r, const EffectsData& e) {
  if (e.particles < 1 || e.particles > kMaxParticles)
    r.Error("/particles", "must be in 1.." + std::to_string(kMaxParticles));
  // With a bad particle number, already reported above, the limit for the bursts falls back to at
  // least 1, so their messages never show a range that ends below 0.
  const int pool = std::max(e.particles, 1);
  Positive(r, "/shots/minPixels", e.shots.minPixels);
  if (e.shots.trailPoints < 0 || e.shots.trailPoints > 32)
    r.Error("/shots/trailPoints", "must be in 0..32");
  CheckBurst(r, "/muzzle", e.muzzle, pool);
  CheckBurst(r, "/sparks", e.sparks, pool);
  CheckBurst(r, "/death", e.death, pool);
  CheckBurst(r, "/kill/flash", e.kill.flash, pool);
  if (!(e.kill.tint >= 0 && e.kill.tint <= 1)) r.Error("/kill/tint", "must be in 0..1");
  if (!(e.struck.flash >= 0 && e.struck.flash <= 1)) r.Error("/struck/flash", "must be in 0..1");
  Positive(r, "/struck/time", e.struck.time);
  // The upper end is excluded: 0.49 passes and 0.5 does not.
  if (!(e.struck.flinch >= 0 && e.struck.flinch < 0.5f))
    r.Error("/struck/flinch", "must be in 0..0.5 (a larger squash turns the unit inside out)");
  Positive(r, "/pickup/time", e.pickup.time);
  Positive(r, "/pickup/size", e.pickup.size);
  CheckSkills(r, e.telegraph);
  // A share of 0 is refused, while an amplitude of 0 below is accepted.
  if (!(e.shake.heroShare > 0 && e.shake.heroShare <= 1))
    r.Error("/shake/heroShare", "must be in 0..1 (above 0)");
  if (!(e.shake.amplitude >= 0 && e.shake.amplitude <= 1))
    r.Error("/shake/amplitude", "must be in 0..1 units (a small shake)");
  Positive(r, "/shake/time", e.shake.time);
}

}  // namespace

void LoadEffects(LoadContext& ctx) {
  FileReader r(ctx.report, "effects.json");
  EffectsFile f;
  if (!ctx.Open("effects.json", r, f)) return;
  CheckEffects(r, f.effects);
  // Stored even when checks failed; the errors are in the report. If Open fails, the set keeps the
  // effects it had.
  ctx.set.effects = f.effects;
}

}  // namespace grimward
