/*
 * Turns the bytes of the JSON data files into one immutable ContentSet, or into a report of what
 * is wrong with them. A Loader reads the files in a fixed order: each step parses a file into its
 * record, fills in derived values, checks ranges and references against what earlier steps stored,
 * and moves the result into the shared set. Problems are collected rather than thrown, so one run
 * reports as many as it can, and the set is handed out only if the finished report is ok. An
 * optional cache keeps parsed records by file content, but the cross-file checks run afresh on
 * each load. The folder variant reads the files from disk and feeds them through the same path.
 */
#include "content/data/ContentLoader.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/data/ContentFields.h"
#include "game/bosses/BossRules.h"
#include "game/skills/DelaySkill.h"
#include "game/skills/LazerWind.h"
#include "game/skills/RedZone.h"
#include "game/skills/SkillWaterSpell.h"

#ifndef GRIMWARD_ASSETS_DIR
// Last resort for ShippedAssetsDir when the build does not define a path. It is relative, so it
// depends on the working directory.
#define GRIMWARD_ASSETS_DIR "assets"
#endif

namespace grimward {

using namespace json_read;

// ---- records ----

const ClipData* RigData::FindClip(std::string_view name) const {
  // States are searched before overlays, but the order decides nothing in loaded content, because
  // LoadAnimations rejects a name used twice within a rig. The pointer leads into this rig and
  // lasts no longer than its lists do.
  for (const auto& s : states)
    if (s.clip == name) return &s;
  for (const auto& [param, o] : overlays)
    if (o.clip == name) return &o;
  return nullptr;
}

// Looks through the list only, not at gunDefault, so a caller must handle null. LoadGuns makes
// sure that loaded content has exactly one entry for each type.
const GunData* GunsData::Find(typeGun t) const {
  for (const auto& g : guns)
    if (g.type == t) return &g;
  return nullptr;
}

// Null means an unknown id. The result points into the map, so it is good for as long as the
// ContentSet lives.
const TemplateData* ContentSet::Template(std::string_view id) const {
  auto it = templates.find(std::string(id));
  return it == templates.end() ? nullptr : &it->second;
}
const RigData* ContentSet::Rig(std::string_view id) const {
  auto it = rigs.find(std::string(id));
  return it == rigs.end() ? nullptr : &it->second;
}
// The list is indexed by the enum's value, which works because LoadEnemies sizes it to the number
// of types before filling it. While it is still empty, the bound check yields null.
const EnemyData* ContentSet::Enemy(TypeEnemy t) const {
  auto i = static_cast<std::size_t>(t);
  return i < enemies.size() ? &enemies[i] : nullptr;
}
const BossData* ContentSet::Boss(TypeBoss t) const {
  auto i = static_cast<std::size_t>(t);
  return i < bosses.size() ? &bosses[i] : nullptr;
}
// A linear search that returns the first match, which is why LoadPools reports a second entry for
// the same type: it could not be reached.
const PoolData* ContentSet::Pool(PoolType t) const {
  for (const auto& p : pools)
    if (p.type == t) return &p;
  return nullptr;
}

// ---- report ----

std::string ContentProblem::Text() const { return file + ":" + path + ": " + reason; }

int ContentReport::errors() const {
  return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                        [](const ContentProblem& p) { return p.error(); }));
}
// Whatever is not an error counts as a warning: 5 problems with 2 errors among them give 3.
int ContentReport::warnings() const { return static_cast<int>(problems.size()) - errors(); }

std::string ContentReport::Text() const {
  std::string out;
  for (const auto& p : problems) out += (p.error() ? "error: " : "warning: ") + p.Text() + "\n";
  return out;
}

// Searches the text of one problem at a time in the form file:path: reason, so a fragment may span
// file and path but cannot match the severity prefix that ContentReport::Text adds.
bool ContentReport::Mentions(std::string_view fragment) const {
  return std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
    return p.Text().find(fragment) != std::string::npos;
  });
}

const std::vector<std::string>& ContentFileNames() {
  // Built on the first call and shared afterwards, so the returned reference stays good.
  // LoadContentDir reads the files in this order; the order in which they are checked is set by
  // Loader::Run and differs.
  static const std::vector<std::string> names{
      "audio.json",  "animations.json", "templates.json", "pools.json", "items.json", "guns.json",
      "heroes.json", "enemies.json",    "bosses.json",    "maps.json",  "scene.json"};
  return names;
}

namespace {

// Pools whose objects hide themselves after a time, and the units.
constexpr PoolType kEffectPools[] = {PoolType::BulletE,    PoolType::FlashE, PoolType::HitE,
                                     PoolType::EfEnemyDie, PoolType::txtHit, PoolType::DamageE,
                                     PoolType::EFSpawn};

bool IsEffectPool(PoolType t) {
  return std::find(std::begin(kEffectPools), std::end(kEffectPools), t) != std::end(kEffectPools);
}
// This and the next test compare enum values, so a new unit pool must be declared between the two
// ends of its group to be recognised.
bool IsEnemyPool(PoolType t) { return t >= PoolType::EnemyIcicle && t <= PoolType::EnemyWorm; }
bool IsBossPool(PoolType t) { return t >= PoolType::BossScorpion && t <= PoolType::BossWraith; }
// The enemy pools follow the order of TypeEnemy, shifted by 14: enemy value 0 maps to pool value
// 14 and value 3 to 17. Inserting a value into one enum without the other breaks the pairing.
PoolType EnemyPool(TypeEnemy t) { return static_cast<PoolType>(static_cast<int>(t) + 14); }

// The kind a pool's template must have.
TemplateKind PoolKind(PoolType t) {
  // What has no case of its own is taken for a unit pool, boss or enemy. A new pool that holds
  // something else needs a case here, or LoadPools will demand an Enemy template for it.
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
    default:
      return IsBossPool(t) ? TemplateKind::Boss : TemplateKind::Enemy;
  }
}

// What a template of a given kind must look like, as checked in LoadTemplates.
struct KindRule {
  const char* tag;
  GameLayer layer;  // Model: any layer
  bool trigger;     // needs a trigger collider
};

KindRule RuleOf(TemplateKind k) {
  switch (k) {
    case TemplateKind::Model:
      // These values are placeholders as far as tag and layer go: LoadTemplates skips both
      // comparisons for Model.
      return {"Untagged", GameLayer::Default, false};
    case TemplateKind::Effect:
    case TemplateKind::HitText:
    case TemplateKind::ItemBonues:
      return {"Untagged", GameLayer::FX, false};
    case TemplateKind::BulletPlayer:
      return {"BulletKnight", GameLayer::HeroShot, true};
    case TemplateKind::TakeDamageKnight:
      return {"DamageKnight", GameLayer::HeroShot, true};
    case TemplateKind::BulletEnemy:
      return {"BulletEnemy", GameLayer::EnemyShot, true};
    case TemplateKind::DamageEnemy:
      return {"DamageEnemy", GameLayer::EnemyShot, true};
    case TemplateKind::Enemy:
      return {"Enemy", GameLayer::Enemy, false};
    case TemplateKind::Boss:
      return {"Boss", GameLayer::Enemy, false};
    case TemplateKind::Tornado:
    case TemplateKind::Bumerang:
      return {"DamageEnemy", GameLayer::EnemyShot, true};
    case TemplateKind::LazerWind:
    case TemplateKind::SkillWaterSpell:
    case TemplateKind::DelaySkill:
    case TemplateKind::RedZone:
      return {"Untagged", GameLayer::FX, false};
  }
  // Reached only for a value outside the listed kinds; it gives the function a result on every
  // path.
  return {"Untagged", GameLayer::Default, false};
}

bool IsBullet(TemplateKind k) {
  return k == TemplateKind::BulletPlayer || k == TemplateKind::BulletEnemy;
}

const std::set<std::string_view>& Meshes() {
  // The views point at string literals, which live as long as the program, so holding them without
  // copies is sound.
  static const std::set<std::string_view> m{"capsule",  "sphere", "box",
                                            "cylinder", "cone",   "plane"};
  return m;
}

std::string Num(double v) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros, so 0.8f widened to double still
  // prints as 0.8 in a message.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

Path Idx(const Path& base, std::size_t i) { return base.Index(i); }

// Every rig kind needs its states and calls.
struct RigRule {
  // The least number of states, counted from index 0; a rig may have more. events lists the calls
  // that must occur somewhere in the rig, and what names the states in index order for the error
  // text.
  int states;
  std::vector<std::string_view> events;
  const char* what;
};

RigRule RuleOf(RigKind k) {
  switch (k) {
    case RigKind::Hero:
      return {4, {}, "idle, run, dash, death"};
    case RigKind::Enemy:
      return {4, {"Attack", "AttackDone"}, "idle, run, attack, die"};
    case RigKind::Boss:
      // Indices 2 to 4 are the three skill slots, which LoadAnimations relies on when it looks at
      // slot clip lengths.
      return {6,
              {"PlaySkill1", "PlaySkill2", "PlaySkill3", "SkillDone"},
              "idle, run, three slots, die"};
    case RigKind::Pet:
      return {3, {"Attack", "AttackDone"}, "hover, fly, shoot"};
    case RigKind::RedZone:
      return {1, {"HideEF"}, "show"};
    case RigKind::Pickup:
      return {2, {}, "bob, fly"};
    case RigKind::HitText:
    case RigKind::Prop:
      return {1, {}, "one clip"};
  }
  return {1, {}, "one clip"};
}

bool RigCalls(const RigData& rig, std::string_view call) {
  // An event counts wherever it sits, in a state or in an overlay, and one occurrence is enough.
  auto has = [&](const ClipData& c) {
    return std::any_of(c.events.begin(), c.events.end(),
                       [&](const ClipEvent& e) { return e.call == call; });
  };
  return std::any_of(rig.states.begin(), rig.states.end(), has) ||
         std::any_of(rig.overlays.begin(), rig.overlays.end(),
                     [&](const auto& kv) { return has(kv.second); });
}

// Does one load. Run moves the report and the set out of the object, so a Loader must not be run
// twice, and the files and the cache passed in must outlive it.
class Loader {
 public:
  Loader(const ContentFiles& files, ContentCache* cache) : files_(files), cache_(cache) {}

  // Each file checks its references into the files loaded before it, so the order matters.
  // The files of the later features slot in by the same pattern: master, dragons and eyes
  // after heroes, stations, tutorial, ui and app_settings after the scene.
  ContentLoad Run() {
    // The links behind the order: templates refer to sounds and rigs, pools and guns to templates,
    // heroes and bosses to templates and rigs, enemies also to pools, and maps to enemies and
    // bosses. Moving a step ahead of one it refers to would silently skip its reference checks,
    // since Loaded would still be false.
    LoadAudio();
    LoadAnimations();
    LoadTemplates();
    LoadPools();
    LoadItems();
    LoadGuns();
    LoadHeroes();
    LoadEnemies();
    LoadBosses();
    LoadMaps();
    LoadScene();
    ContentLoad out;
    // The report is moved first, so the test below must ask out.report and not the emptied
    // report_. With an error in it, content stays null and the half-checked set is dropped with
    // the Loader.
    out.report = std::move(report_);
    if (out.report.ok()) out.content = std::make_shared<const ContentSet>(std::move(set_));
    return out;
  }

 private:
  // Parses one file into its record; false when it is missing, malformed or of the wrong
  // schema (its problems are in the report either way).
  template <class F>
  bool Open(const std::string& name, FileReader& r, F& file) {
    auto it = files_.find(name);
    if (it == files_.end()) {
      r.Error("/", "missing file");
      return false;
    }
    // Without a cache each call parses the bytes again.
    if (!cache_) return Read(name, it->second, r, file);
    auto& problems = report_.problems;
    auto& versions = cache_->entries[name];
    // The whole content is compared, so a change of a single byte counts as another version and no
    // time stamp is involved.
    auto hit = std::find_if(versions.begin(), versions.end(),
                            [&](const ContentCache::Entry& e) { return e.bytes == it->second; });
    if (hit == versions.end()) {
      ContentCache::Entry entry;
      // Marks where this file's own problems begin, as r writes into the shared report. If it
      // holds 3 problems now and Read adds 2, the entry keeps those at positions 3 and 4.
      const std::size_t before = problems.size();
      entry.opened = Read(name, it->second, r, file);
      entry.bytes = it->second;
      // Stored before the caller fills in ids or moves parts out of file, so the cached record
      // remains as parsed and can serve later loads.
      if (entry.opened) entry.record = file;
      entry.problems.assign(problems.begin() + static_cast<std::ptrdiff_t>(before), problems.end());
      // Versions are kept with the most recently used in front, so the last one is the one to give
      // up when the list is full.
      if (versions.size() >= ContentCache::kVersionsPerFile) versions.pop_back();
      versions.insert(versions.begin(), std::move(entry));
      return versions.front().opened;
    }
    // Moves the entry found to the front and shifts those before it back by one: A, B, C with a
    // hit on C becomes C, A, B. After this, hit no longer denotes the entry found, hence the use
    // of front().
    std::rotate(versions.begin(), hit, hit + 1);
    const ContentCache::Entry& entry = versions.front();
    // The parse problems are replayed, so a cached file yields the same report as a fresh one.
    // Problems from the checks that follow Open are not in the entry, because they depend on other
    // files.
    problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
    if (!entry.opened) return false;
    file = std::any_cast<const F&>(entry.record);
    // On a miss Read does this; a hit bypasses Read, and without this line later files would skip
    // their references into this one.
    loaded_.insert(name);
    return true;
  }
  // Returns false when the text does not parse. Problems with single members are just reported, so
  // that the caller's checks still run over what could be read. The expected schema is built from
  // the file name up to the first dot: guns.json wants grimward/guns@1.
  template <class F>
  bool Read(const std::string& name, const std::string& bytes, FileReader& r, F& file) {
    auto doc = ParseDocument(r, bytes);
    if (!doc) return false;
    bool ok = ReadValue(r, *doc, "", file);
    std::string want = "grimward/" + name.substr(0, name.find('.')) + "@1";
    // An absent schema has already been reported as a missing required member, so the comparison
    // waits until there is one to compare.
    if (doc->is_object() && doc->contains("schema") && file.schema != want) {
      r.Error("/schema", "expected \"" + want + "\"");
      ok = false;
    }
    (void)ok;
    loaded_.insert(name);
    return true;
  }
  bool Loaded(const char* name) const { return loaded_.count(name) > 0; }

  // Reference checks; skipped when the referenced file itself failed to load, so one broken
  // file does not bury the report in follow-on problems.
  void Clip(FileReader& r, const Path& path, const std::string& id, bool required = true) {
    // An empty id means no sound was named. That is an error unless the caller passes required as
    // false, as CheckSlot does for a boss slot's sound.
    if (id.empty()) {
      if (required) r.Error(path, "needs a sound id");
      return;
    }
    if (Loaded("audio.json") && !set_.audio.clips.count(id))
      r.Error(path, "unknown sound \"" + id + "\" (not in audio.json)");
  }
  const RigData* Rig(FileReader& r, const Path& path, const std::string& id,
                     std::optional<RigKind> kind) {
    // Null covers three cases: file not loaded, id unknown, wrong kind. The last two are in the
    // report by then, so callers just skip whatever depends on the rig.
    if (!Loaded("animations.json")) return nullptr;
    const RigData* rig = set_.Rig(id);
    if (!rig) {
      r.Error(path, "unknown rig \"" + id + "\" (not in animations.json)");
      return nullptr;
    }
    if (kind && rig->kind != *kind) {
      r.Error(path, "rig \"" + id + "\" is a " + std::string(EnumName(rig->kind)) + " rig, needs " +
                        std::string(EnumName(*kind)));
      return nullptr;
    }
    return rig;
  }
  const TemplateData* Template(FileReader& r, const Path& path, const std::string& id,
                               std::optional<TemplateKind> kind) {
    // Works like Rig: null tells the caller to skip its further checks, not that it should report
    // something itself.
    if (!Loaded("templates.json")) return nullptr;
    const TemplateData* t = set_.Template(id);
    if (!t) {
      r.Error(path, "unknown template \"" + id + "\" (not in templates.json)");
      return nullptr;
    }
    if (kind && t->kind != *kind) {
      r.Error(path, "template \"" + id + "\" is " + std::string(EnumName(t->kind)) + ", needs " +
                        std::string(EnumName(*kind)));
      return nullptr;
    }
    return t;
  }

  // ---- audio.json ----
  void LoadAudio() {
    FileReader r(report_, "audio.json");
    AudioFile f;
    if (!Open("audio.json", r, f)) return;
    const Path clipsRoot("/clips");
    for (auto& [id, c] : f.clips) {
      const Path p = clipsRoot.Key(id);
      // The map key is the id; the JSON record does not repeat it, so it is filled in before the
      // clips move into the set.
      c.id = id;
      // Written as !(x > 0) rather than x <= 0, here and in the checks below, so that a NaN would
      // be rejected as well.
      if (!(c.length > 0)) r.Error(p + "/length", "must be > 0");
      if (c.vol < 0 || c.vol > 1) r.Error(p + "/vol", "must be in 0..1");
    }
    // Must come before the role checks: Clip looks ids up in set_, and with the clips still in f
    // every role would be reported as unknown.
    set_.audio.clips = std::move(f.clips);
    Clip(r, "/roles/click", f.roles.click);
    Clip(r, "/roles/hit", f.roles.hit);
    Clip(r, "/roles/bgm", f.roles.bgm);
    Clip(r, "/roles/jingle", f.roles.jingle);
    set_.audio.click = f.roles.click;
    set_.audio.hit = f.roles.hit;
    set_.audio.bgm = f.roles.bgm;
    set_.audio.jingle = f.roles.jingle;
  }

  // ---- animations.json ----
  void CheckClip(FileReader& r, const Path& p, const ClipData& c) {
    if (c.clip.empty()) r.Error(p + "/clip", "needs a name");
    if (!(c.len > 0)) r.Error(p + "/len", "must be > 0");
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      const auto& e = c.events[i];
      // Both ends are allowed. With len 0.8 an event at 0 or 0.8 passes, and one at 0.9 is
      // reported as outside 0..0.8.
      if (e.t < 0 || e.t > c.len)
        r.Error(Idx(p + "/events", i) + "/t", "must be in 0.." + Num(c.len) + " (the clip's len)");
      if (e.call.empty()) r.Error(Idx(p + "/events", i) + "/call", "needs a message name");
    }
  }

  void LoadAnimations() {
    FileReader r(report_, "animations.json");
    AnimationsFile f;
    if (!Open("animations.json", r, f)) return;
    const Path rigsRoot("/rigs");
    for (auto& [id, rig] : f.rigs) {
      rig.id = id;
      const Path p = rigsRoot.Key(id);
      // One set for states and overlays together, since FindClip searches both by name and would
      // otherwise hide the later clip.
      std::set<std::string> names;
      for (std::size_t i = 0; i < rig.states.size(); ++i) {
        CheckClip(r, Idx(p + "/states", i), rig.states[i]);
        // An empty name has just been reported by CheckClip, so it is left out here to avoid a
        // second message. insert gives false in second when the name is already there.
        if (!rig.states[i].clip.empty() && !names.insert(rig.states[i].clip).second)
          r.Error(Idx(p + "/states", i) + "/clip", "clip name used twice in this rig");
      }
      for (const auto& [param, o] : rig.overlays) {
        CheckClip(r, (p + "/overlays").Key(param), o);
        if (!o.clip.empty() && !names.insert(o.clip).second)
          r.Error((p + "/overlays").Key(param) + "/clip", "clip name used twice in this rig");
      }
      // For a Boss rig with 5 states the rule asks for 6, and the message reads: needs states
      // 0..5, has 5. Surplus states pass without comment.
      RigRule rule = RuleOf(rig.kind);
      if (static_cast<int>(rig.states.size()) < rule.states)
        r.Error(p + "/states", "needs states 0.." + std::to_string(rule.states - 1) + " (" +
                                   rule.what + "), has " + std::to_string(rig.states.size()));
      for (auto call : rule.events)
        if (!RigCalls(rig, call)) r.Error(p, "needs an event calling " + std::string(call));
      // Stricter than RigCalls: for a hero both calls must sit in the isShoot overlay itself, and
      // the same events in another clip do not count.
      if (rig.kind == RigKind::Hero) {
        auto it = rig.overlays.find("isShoot");
        if (it == rig.overlays.end()) {
          r.Error(p + "/overlays", "needs an isShoot overlay (the shooting clip)");
        } else {
          for (std::string_view call : {"SHoot", "SHootDone"}) {
            bool has = std::any_of(it->second.events.begin(), it->second.events.end(),
                                   [&](const ClipEvent& e) { return e.call == call; });
            if (!has)
              r.Error(p + "/overlays/isShoot/events",
                      "needs an event calling " + std::string(call));
          }
        }
      }
      if (rig.kind == RigKind::RedZone && !rig.FindClip("RedZone_Hide"))
        r.Error(p, "needs a RedZone_Hide clip (it hides the zone)");
      // States 2, 3 and 4 are the slot clips. The second bound keeps the loop within a rig that
      // has too few states, which is already reported above.
      if (rig.kind == RigKind::Boss)
        for (std::size_t s = 2; s < 5 && s < rig.states.size(); ++s)
          if (rig.states[s].len >= 10)
            r.Warn(Idx(p + "/states", s) + "/len",
                   "a slot clip of 10 s or more lets the skill failsafe fire first");
    }
    // Stored even if some rigs had errors, so that later files can still resolve their ids. The
    // set as a whole is withheld in that case.
    set_.rigs = std::move(f.rigs);
  }

  // ---- templates.json ----
  void CheckVisual(FileReader& r, const Path& p, const Visual& v) {
    // An empty visual passes; where at least one part is needed, as in looks, the caller checks
    // that itself.
    for (std::size_t i = 0; i < v.size(); ++i) {
      const Path q = p.Index(i);
      if (!Meshes().count(v[i].mesh))
        r.Error(q + "/mesh", "unknown mesh \"" + v[i].mesh +
                                 "\" (one of: capsule, sphere, box, cylinder, cone, plane)");
      if (!(v[i].size.x > 0 && v[i].size.y > 0 && v[i].size.z > 0))
        r.Error(q + "/size", "must be > 0 on every axis");
    }
  }

  void LoadTemplates() {
    FileReader r(report_, "templates.json");
    TemplatesFile f;
    if (!Open("templates.json", r, f)) return;
    const Path templatesRoot("/templates");
    for (auto& [id, t] : f.templates) {
      t.id = id;
      const Path p = templatesRoot.Key(id);
      KindRule rule = RuleOf(t.kind);
      std::string kind(EnumName(t.kind));
      if (!IsKnownTag(t.tag)) r.Error(p + "/tag", "unknown tag \"" + t.tag + "\"");
      // A Model may use any known tag and any layer; the other kinds are held to the one pair in
      // their rule.
      if (t.kind != TemplateKind::Model) {
        if (t.tag != rule.tag)
          r.Error(p + "/tag", kind + " templates are tagged " + std::string(rule.tag));
        if (t.layer != rule.layer)
          r.Error(p + "/layer",
                  kind + " templates go on layer " + std::string(EnumName(rule.layer)));
      }
      if (t.collider) {
        const auto& c = *t.collider;
        const Path q = p + "/collider";
        // A Box is measured by size and the other shapes by radius, with height needed for a
        // Capsule alone. Dimensions that a shape does not use are not looked at.
        if (c.shape != engine::Collider::Shape::Box && !(c.radius > 0))
          r.Error(q + "/radius", "must be > 0");
        if (c.shape == engine::Collider::Shape::Capsule && !(c.height > 0))
          r.Error(q + "/height", "must be > 0");
        if (c.shape == engine::Collider::Shape::Box &&
            !(c.size.x > 0 && c.size.y > 0 && c.size.z > 0))
          r.Error(q + "/size", "must be > 0 on every axis");
        if (rule.trigger && !c.trigger) r.Error(q + "/trigger", kind + " hits by trigger contact");
      } else if (rule.trigger || t.kind == TemplateKind::Enemy || t.kind == TemplateKind::Boss) {
        r.Error(p, kind + " needs a collider");
      }
      // Leaving out selfHide is fine at this point; the kinds of object that must have it are
      // checked by pool, by gun and in CheckSkillTemplates.
      if (t.selfHide && !(t.selfHide->time > 0)) r.Error(p + "/selfHide/time", "must be > 0");
      CheckVisual(r, p + "/visual", t.visual);
      for (std::size_t i = 0; i < t.looks.size(); ++i) {
        if (t.looks[i].empty()) r.Error(Idx(p + "/looks", i), "needs at least one part");
        CheckVisual(r, Idx(p + "/looks", i), t.looks[i]);
      }
      // No kind is demanded here, just that the rig exists. Pickups get the stricter test below.
      if (!t.rig.empty()) Rig(r, p + "/rig", t.rig, std::nullopt);
      if (!t.sfx.empty()) Clip(r, p + "/sfx", t.sfx);
      if (t.kind == TemplateKind::ItemBonues) {
        if (t.looks.size() < 2)
          r.Error(p + "/looks", "a pickup needs its gold and gem looks (2), has " +
                                    std::to_string(t.looks.size()));
        if (t.rig.empty())
          r.Error(p + "/rig", "a pickup needs a Pickup rig (state 1 flies)");
        else
          Rig(r, p + "/rig", t.rig, RigKind::Pickup);
      }
      // Params that do not apply to the kind are mistakes, not silent no-ops.
      const auto& pr = t.params;
      // Reports a parameter that was given but belongs to another kind: a Tornado with speedBL
      // fails, while leaving out an applicable parameter passes here. A new parameter needs its
      // own line below, or a misplaced one goes unnoticed.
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
      if (pr.rangeDamage && !(*pr.rangeDamage > 0))
        r.Error(p + "/params/rangeDamage", "must be > 0");
      if (t.kind == TemplateKind::BulletEnemy && !pr.poolBullet)
        r.Error(p + "/params/poolBullet", "an enemy bullet needs the pool it returns to");
      // Both share one message, so the path stops at params and does not name which of the two was
      // wrong. Unset values are skipped.
      for (auto v : {pr.speedBL, pr.sizeCheckEnemy})
        if (v && !(*v > 0)) r.Error(p + "/params", "speeds and radii must be > 0");
    }
    // The move has to come first, because CheckSkillTemplates finds its templates through set_.
    set_.templates = std::move(f.templates);
    CheckSkillTemplates(r);
  }

  // The skill library's objects must hide themselves (or, for the beam's damage object, go
  // away), and not before their effect is over.
  void CheckSkillTemplates(FileReader& r) {
    // Requires the lifetime to be strictly longer than the effect: for an effect of 2 s, a time of
    // 2 fails and 2.1 passes. The escaped id keeps the reported path valid for ids with special
    // characters.
    auto lifeOver = [&](const TemplateData& t, float effect, const std::string& why) {
      std::string p = "/templates/" + EscapeKey(t.id) + "/selfHide";
      if (!t.selfHide)
        r.Error(p, "a skill object must hide itself (it is reused only once hidden)");
      else if (!(t.selfHide->time > effect))
        r.Error(p + "/time", "must be > " + Num(effect) + " s (" + why + ")");
    };
    // The skills use fixed template ids, so each slot must exist with the right kind. Template
    // reports a missing or mismatched one, and the loop goes on with the next slot.
    for (const SkillTemplateSlot& slot : kSkillTemplates) {
      const TemplateData* t = Template(r, "/templates", slot.id, slot.kind);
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
          // Flight out and back at constant speed, plus the wait in between. With a distance of
          // 10, a speed of 5 and a delay of 1, for illustration, the sum is 2 * 10 / 5 + 1 = 5 s.
          lifeOver(
              *t,
              2 * bosses::kBumerangDistance / bosses::kBumerangSpeed + bosses::kBumerangReturnDelay,
              "out, wait and back");
          break;
        case TemplateKind::LazerWind: {
          // dmg is null both when the parameter is unset and when the named template cannot be
          // used. The first case is reported just below, the second by Template, and in both there
          // is nothing left to measure.
          const TemplateData* dmg =
              t->params.damageObject ? Template(r, p + "/params/damageObject",
                                                *t->params.damageObject, TemplateKind::DamageEnemy)
                                     : nullptr;
          if (!t->params.damageObject)
            r.Error(p + "/params/damageObject", "the ice beam needs its damage object");
          if (!dmg) break;
          // Once the damage object is known to destroy itself, the beam must outlast the delay
          // before the damage plus the damage object's own lifetime.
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
          const RigData* rig = t->rig.empty() ? nullptr : set_.Rig(t->rig);
          if (!rig || rig->kind != RigKind::RedZone) {
            r.Error(p + "/rig", "the red zone needs a RedZone rig (its hide clip hides it)");
            break;
          }
          // The zone's life is its showing time plus the length of the hide clip. A rig without
          // that clip is reported by LoadAnimations, so 0 stands in here to let the check finish.
          const ClipData* hide = rig->FindClip("RedZone_Hide");
          lifeOver(*t, RedZone::kLifeTime + (hide ? hide->len : 0), "its own hide clip ends then");
          break;
        }
        // Other skill objects have no known effect length, so any lifetime above 0 will do.
        default:
          lifeOver(*t, 0, "");
          break;
      }
    }
  }

  // ---- pools.json ----
  void LoadPools() {
    FileReader r(report_, "pools.json");
    PoolsFile f;
    if (!Open("pools.json", r, f)) return;
    std::set<PoolType> seen;
    const Path poolsRoot("/pools");
    for (std::size_t i = 0; i < f.pools.size(); ++i) {
      const PoolData& pool = f.pools[i];
      const Path p = poolsRoot.Index(i);
      std::string name(EnumName(pool.type));
      // insert reports whether the type was new. The set is used again after the loop to find the
      // pools that are absent.
      if (!seen.insert(pool.type).second)
        r.Error(p + "/type", "pool " + name + " listed twice (only the first would be used)");
      const TemplateData* t = Template(r, p + "/template", pool.template_, PoolKind(pool.type));
      if (!t) continue;
      bool unit = IsEnemyPool(pool.type) || IsBossPool(pool.type);
      // An object in these pools must go back to its pool by itself, so a template that hides in
      // another mode, or not at all, is refused.
      if (IsEffectPool(pool.type) &&
          !(t->selfHide && t->selfHide->mode == HideMode::pool && t->selfHide->time > 0))
        r.Error(p + "/template", "pool " + name + " needs a template that hides itself (selfHide " +
                                     "mode pool, time > 0)");
      if (unit && t->selfHide)
        r.Error(p + "/template", "a unit pool's template must not hide itself");
      // A bullet template names the one pool its bullets return to, and that must be the pool
      // holding it. BulletE and FlashE therefore cannot share a template.
      if (t->kind == TemplateKind::BulletEnemy && t->params.poolBullet &&
          *t->params.poolBullet != pool.type)
        r.Error(p + "/template", "template returns its bullets to pool " +
                                     std::string(EnumName(*t->params.poolBullet)) + ", not " +
                                     name);
      // An absent body counts as no gravity.
      bool gravity = t->body && t->body->gravity;
      if (pool.type == PoolType::FlashE && !gravity)
        r.Error(p + "/template", "FlashE carries the lobbed shots: its template needs gravity");
      if (pool.type == PoolType::BulletE && gravity)
        r.Error(p + "/template", "BulletE shots fly straight: its template must not have gravity");
    }
    constexpr PoolType kRequired[] = {PoolType::BulletE,    PoolType::HitE,   PoolType::FlashE,
                                      PoolType::EfEnemyDie, PoolType::txtHit, PoolType::ItemBonues,
                                      PoolType::DamageE,    PoolType::EFSpawn};
    for (PoolType t : kRequired)
      if (!seen.count(t)) r.Error("/pools", "missing pool " + std::string(EnumName(t)));
    // Each enemy type needs its pool. Boss pools are not demanded here: they are checked when
    // listed, but may be left out.
    for (int e = 0; e < EnumCount<TypeEnemy>(); ++e) {
      PoolType t = EnemyPool(static_cast<TypeEnemy>(e));
      if (!seen.count(t)) r.Error("/pools", "missing pool " + std::string(EnumName(t)));
    }
    set_.pools = std::move(f.pools);
  }

  // ---- guns.json ----
  void CheckGun(FileReader& r, const Path& p, const GunData& g) {
    if (!(g.speed > 0)) r.Error(p + "/speed", "must be > 0");
    // Range is lifetime times speed. A bullet living 2 s at speed 12 covers 24 u and draws the
    // warning; with 3 s it covers 36 u and passes. Null means that Template has handled the
    // problem.
    if (const TemplateData* b = Template(r, p + "/bullet", g.bullet, TemplateKind::BulletPlayer)) {
      if (!b->selfHide)
        r.Error(p + "/bullet", "template \"" + g.bullet + "\" needs a lifetime (selfHide)");
      else if (b->selfHide->time * g.speed < 30)
        r.Warn(p + "/bullet", "lifetime x speed = " + Num(b->selfHide->time * g.speed) +
                                  " u, short of the 30 u search radius");
    }
    // Gun effects must end by themselves, but in a mode other than pool: the reverse of what
    // LoadPools asks of effect pools, so one template cannot serve both.
    auto selfHiding = [&](const char* key, const std::string& id, TemplateKind kind) {
      const TemplateData* t = Template(r, p + "/" + key, id, kind);
      if (t && !(t->selfHide && t->selfHide->mode != HideMode::pool && t->selfHide->time > 0))
        r.Error(p + "/" + key, "template \"" + id + "\" must hide itself (selfHide obj or " +
                                   "destroy, time > 0)");
    };
    selfHiding("flash", g.flash, TemplateKind::Effect);
    selfHiding("hit", g.hit, TemplateKind::Effect);
    // Four cases follow: needed but empty is an error, given but not needed is a warning, given
    // and needed is checked as a damage area, and neither needs nothing.
    bool needsExtra = g.type == typeGun::Electric || g.type == typeGun::Boom;
    if (needsExtra && g.extra.empty())
      r.Error(p + "/extra", std::string(EnumName(g.type)) + " guns need their damage area");
    else if (!g.extra.empty() && !needsExtra)
      r.Warn(p + "/extra", "only Electric and Boom guns use an extra effect");
    else if (!g.extra.empty())
      selfHiding("extra", g.extra, TemplateKind::TakeDamageKnight);
    Clip(r, p + "/sfxShoot", g.sfxShoot);
    Clip(r, p + "/sfxHit", g.sfxHit);
    if (!g.model.empty()) Template(r, p + "/model", g.model, TemplateKind::Model);
  }

  void LoadGuns() {
    FileReader r(report_, "guns.json");
    GunsFile f;
    if (!Open("guns.json", r, f)) return;
    // The default gun gets the same checks but is not entered in seen, so it does not stand in for
    // a missing type in the list.
    CheckGun(r, "/default", f.guns.gunDefault);
    std::set<typeGun> seen;
    for (std::size_t i = 0; i < f.guns.guns.size(); ++i) {
      CheckGun(r, Idx("/guns", i), f.guns.guns[i]);
      if (!seen.insert(f.guns.guns[i].type).second)
        r.Error(Idx("/guns", i) + "/type",
                "a second " + std::string(EnumName(f.guns.guns[i].type)) + " gun");
    }
    // Together with the duplicate check above, this leaves exactly one gun per type in content
    // that loads.
    for (int t = 0; t < EnumCount<typeGun>(); ++t)
      if (!seen.count(static_cast<typeGun>(t)))
        r.Error("/guns", "missing the " + std::string(EnumName(static_cast<typeGun>(t))) + " gun");
    set_.guns = std::move(f.guns);
  }

  // ---- heroes.json ----
  void LoadHeroes() {
    FileReader r(report_, "heroes.json");
    HeroesFile f;
    if (!Open("heroes.json", r, f)) return;
    const auto& ctl = f.heroes.controller;
    // The first element spells out std::pair so that the list's type can be deduced; the rest
    // convert to it. The key doubles as the last part of the reported path.
    for (auto [v, key] : {std::pair{ctl.speed, "speed"},
                          {ctl.timeAttack, "timeAttack"},
                          {ctl.rankCheck, "rankCheck"},
                          {ctl.sizeCam, "sizeCam"},
                          {ctl.colliderRadius, "colliderRadius"},
                          {ctl.colliderHeight, "colliderHeight"}})
      if (!(v > 0)) r.Error(std::string("/controller/") + key, "must be > 0");
    if (ctl.timeImmortal < 0) r.Error("/controller/timeImmortal", "must be >= 0");
    auto& heroes = f.heroes.heroes;
    if (heroes.size() < 4)
      r.Error("/heroes", "needs >= 4 heroes (the newcomer offer reads hero 3), has " +
                             std::to_string(heroes.size()));
    const Path heroesRoot("/heroes");
    for (std::size_t i = 0; i < heroes.size(); ++i) {
      const HeroData& h = heroes[i];
      const Path p = heroesRoot.Index(i);
      // The id has to match the position, so a hero's id can be used as an index into the list.
      if (h.id != static_cast<int>(i))
        r.Error(p + "/id", "must equal its index " + std::to_string(i));
      if (!(h.gemUnlock > 0)) r.Error(p + "/gemUnlock", "must be > 0");
      if (!(h.maxLevel >= 1)) r.Error(p + "/maxLevel", "must be >= 1");
      Template(r, p + "/model", h.model, TemplateKind::Model);
      if (!h.previewModel.empty())
        Template(r, p + "/previewModel", h.previewModel, TemplateKind::Model);
      // An absent isShoot overlay is not reported again, since LoadAnimations has done so. A clip
      // exactly as long as timeAttack already draws the warning.
      if (const RigData* rig = Rig(r, p + "/rig", h.rig, RigKind::Hero)) {
        auto it = rig->overlays.find("isShoot");
        if (it != rig->overlays.end() && it->second.len >= ctl.timeAttack)
          r.Warn(p + "/rig", "the shoot clip (" + Num(it->second.len) +
                                 " s) is not shorter than timeAttack (" + Num(ctl.timeAttack) +
                                 " s)");
      }
      // Widened to long long so that a huge base value cannot overflow the sum. A base of 64 gives
      // 79 and warns; 65 gives 80 and does not.
      if (15 + static_cast<long long>(h.base.Damage) < 80)
        r.Warn(p + "/base/Damage",
               "damage 15 + base below 80 at level 1: the eye would never refill");
      if (static_cast<long long>(h.base.CritDamage) + kMasterCritDamageDefault < 100)
        r.Warn(p + "/base/CritDamage", "critical damage below 100 % with the master defaults");
    }
    set_.heroes = std::move(f.heroes);
  }

  // ---- enemies.json ----
  void LoadEnemies() {
    FileReader r(report_, "enemies.json");
    EnemiesFile f;
    if (!Open("enemies.json", r, f)) return;
    // Every type gets a default entry first, so the list can be indexed by type even when an enemy
    // is missing or misnamed. The error reported for it keeps the set from being handed out.
    set_.enemies.assign(static_cast<std::size_t>(EnumCount<TypeEnemy>()), EnemyData{});
    const Path enemiesRoot("/enemies");
    for (auto& [name, rec] : f.enemies) {
      const Path p = enemiesRoot.Key(name);
      // The record is keyed by the enum's name, so a misspelt key has no slot to go to and its
      // other checks are skipped.
      auto type = EnumFromName<TypeEnemy>(name);
      if (!type) {
        r.Error(p, "unknown enemy type (one of: " + JoinNames(EnumNames<TypeEnemy>::names) + ")");
        continue;
      }
      EnemyData& e = rec.data;
      e.type = *type;
      if (!(e.healthDefault > 0)) r.Error(p + "/healthDefault", "must be > 0 (0 means unset)");
      if (e.damageDefault < 0) r.Error(p + "/damageDefault", "must be >= 0");
      for (auto [v, key] : {std::pair{e.rankCheck, "rankCheck"},
                            {e.rangeAttack, "rangeAttack"},
                            {e.timeDelayAttack, "timeDelayAttack"},
                            {e.limitRange, "limitRange"},
                            {e.timeRandomPos, "timeRandomPos"},
                            {e.colliderRadius, "collider/radius"},
                            {e.colliderHeight, "collider/height"}})
        if (!(v > 0)) r.Error(p + "/" + key, "must be > 0");
      if (e.agent.speed < 0) r.Error(p + "/agent/speed", "must be >= 0");
      // Speed 0 is fine for an enemy that stands still, hence the separate rule for canMove.
      if (e.canMove && !(e.agent.speed > 0))
        r.Error(p + "/agent/speed", "a walking enemy (canMove) needs speed > 0");
      // Two motions are exempt: Nomove and Catapult may leave projectileSpeed at 0.
      if (e.motion != TypeBLMove::Nomove && !(e.projectileSpeed > 0) &&
          e.motion != TypeBLMove::Catapult)
        r.Error(p + "/projectileSpeed", "must be > 0");
      if (e.projectileLook < 0) r.Error(p + "/projectileLook", "must be >= 0");
      if (e.rangeAttack >= e.rankCheck)
        r.Warn(p + "/rangeAttack", "attack range reaches past the search radius (rankCheck)");
      // The else branches narrow down in turn: right pool name, pools.json loaded, pool present,
      // template of the right kind. Gravity is compared only at the end, so a pool problem does
      // not cause a second message here.
      if (e.projectilePool != PoolType::BulletE && e.projectilePool != PoolType::FlashE) {
        r.Error(p + "/projectilePool", "must be BulletE or FlashE");
      } else if (Loaded("pools.json")) {
        const PoolData* pool = set_.Pool(e.projectilePool);
        const TemplateData* t = pool ? set_.Template(pool->template_) : nullptr;
        if (!pool) {
          r.Error(p + "/projectilePool", "no such pool in pools.json");
        } else if (t && t->kind == TemplateKind::BulletEnemy) {
          bool gravity = t->body && t->body->gravity;
          if (e.motion == TypeBLMove::Catapult && !gravity)
            r.Error(p + "/projectilePool", "Catapult shots need a pool whose template has gravity");
          if (e.motion != TypeBLMove::Catapult && gravity)
            r.Error(p + "/projectilePool", "only Catapult shots use a gravity template");
          // A template without looks counts as having one, its plain visual. With 3 looks the
          // valid indexes are 0 to 2, so projectileLook 3 draws the warning.
          int looks = std::max<int>(1, static_cast<int>(t->looks.size()));
          if (e.projectileLook >= looks)
            r.Warn(p + "/projectileLook",
                   "the bullet template has " + std::to_string(looks) + " looks; look 0 is shown");
        }
      }
      Template(r, p + "/model", e.model, TemplateKind::Model);
      if (const RigData* rig = Rig(r, p + "/rig", e.rig, RigKind::Enemy)) {
        // State 3 is die in the Enemy rig rule. The size test is needed because Rig also returns
        // rigs with too few states. A clip of exactly 1 s still passes.
        if (e.delayDie && rig->states.size() > 3 && rig->states[3].len > 1.0f)
          r.Error(p + "/rig", "the death clip (" + Num(rig->states[3].len) +
                                  " s) outlasts the 1 s removal delay");
      }
      set_.enemies[static_cast<std::size_t>(e.type)] = e;
    }
    // Goes by the keys of the file rather than by set_.enemies, where a missing type is hidden
    // behind its default entry.
    for (int t = 0; t < EnumCount<TypeEnemy>(); ++t) {
      std::string name(EnumName(static_cast<TypeEnemy>(t)));
      if (!f.enemies.count(name)) r.Error("/enemies", "missing " + name);
    }
  }

  // ---- items.json ----
  void LoadItems() {
    FileReader r(report_, "items.json");
    ItemsFile f;
    if (!Open("items.json", r, f)) return;
    ItemsData& d = f.items;
    if (d.items.empty()) r.Error("/items", "needs >= 1 item (boss drops draw from the list)");
    const Path itemsRoot("/items");
    for (std::size_t i = 0; i < d.items.size(); ++i) {
      const ItemData& it = d.items[i];
      const Path p = itemsRoot.Index(i);
      if (it.id != static_cast<int>(i))
        r.Error(p + "/id", "must equal its index " + std::to_string(i));
      if (it.name.empty()) r.Error(p + "/name", "needs a name");
      if (it.icon.empty()) r.Error(p + "/icon", "needs an icon");
      // With the check after it, this ties the two members together: a gun is present exactly when
      // the slot is Gun.
      if (it.slot == typeItem::Gun && !it.gun)
        r.Error(p + "/gun", "a Gun item names the gun it gives (one of: " +
                                JoinNames(EnumNames<typeGun>::names) + ")");
      if (it.slot != typeItem::Gun && it.gun) r.Error(p + "/gun", "only Gun items give a gun");
      const HeroStats& st = it.stats;
      // Listed in the order of typeItemProperties, as the loop below turns the position into a
      // property name. Reordering one without the other would make warnings name the wrong stat.
      const int values[] = {st.Damage, st.Health,         st.CritDamage, st.CritRate,
                            st.Dodge,  st.HealthRecovery, st.Resistance, st.HeadShoot};
      if (std::all_of(std::begin(values), std::end(values), [](int v) { return v == 0; }))
        r.Warn(p + "/stats", "every stat is 0: the piece adds nothing");
      for (int k = 0; k < 8; ++k)
        if (values[k] < 0)
          r.Warn((p + "/stats").Key(EnumName(static_cast<typeItemProperties>(k))),
                 "a negative stat lowers the hero");
    }
    if (d.levelFrames.empty()) r.Error("/levelFrames", "needs >= 1 level frame");
    const int rows = EnumCount<typeItemProperties>();
    if (static_cast<int>(d.statRows.size()) != rows)
      r.Error("/statRows", "needs exactly " + std::to_string(rows) + " rows, has " +
                               std::to_string(d.statRows.size()));
    // Row i must show property i. The second bound matters if the file has too many rows: casting
    // an index past the last property would give a value with no name.
    for (std::size_t i = 0; i < d.statRows.size() && static_cast<int>(i) < rows; ++i)
      if (d.statRows[i].stat != static_cast<typeItemProperties>(i))
        r.Error(Idx("/statRows", i) + "/stat",
                "row " + std::to_string(i) + " is " +
                    std::string(EnumName(static_cast<typeItemProperties>(i))));
    std::set<typeItem> slots;
    for (std::size_t i = 0; i < f.newPlayer.equipped.size(); ++i) {
      int id = f.newPlayer.equipped[i];
      std::string p = Idx("/newPlayer/equipped", i);
      // The range test must come before the lookup below, as the id is used directly as an index.
      if (id < 0 || id >= static_cast<int>(d.items.size())) {
        r.Error(p, "no item " + std::to_string(id));
        continue;
      }
      typeItem slot = d.items[static_cast<std::size_t>(id)].slot;
      if (!slots.insert(slot).second)
        r.Error(p, "a second " + std::string(EnumName(slot)) + " piece (one per slot)");
    }
    // equipped moves into d before d itself moves into the set; the other way round it would end
    // up in an emptied object.
    d.newPlayerEquipped = std::move(f.newPlayer.equipped);
    set_.items = std::move(d);
  }

  // ---- bosses.json ----
  void CheckSlot(FileReader& r, const Path& p, const BossSlotData& s) {
    // A fan skill spreads its shots by angle; MatricBoom needs a count as well but has no spread
    // to check.
    bool fan = s.skill == TypeSkillBoss::ShootSpear || s.skill == TypeSkillBoss::Bumerang;
    bool counted = fan || s.skill == TypeSkillBoss::MatricBoom;
    if (counted && s.count < 1)
      r.Error(p + "/count", std::string(EnumName(s.skill)) + " needs count >= 1 (it launches " +
                                "count objects)");
    if (s.damage < 0) r.Error(p + "/damage", "must be >= 0");
    if (fan && s.count >= 1) {
      // Tries the offsets of the last two shots and keeps the larger absolute value, whichever
      // side it falls on. With count 5 it looks at shots 4 and 5; with count 1, max keeps the
      // start at 1 so that only that shot is tried.
      float widest = 0;
      for (int i = std::max(1, s.count - 1); i <= s.count; ++i)
        widest = std::max(widest, std::abs(bosses::FanOffset(i, static_cast<float>(s.angle))));
      if (widest > 90)
        r.Warn(p + "/angle", "the fan spreads " + Num(widest) + " degrees to a side (wider " +
                                 "than +-90: some shots fly away from the target)");
    }
    Clip(r, p + "/sfx", s.sfx, false);
  }

  void LoadBosses() {
    FileReader r(report_, "bosses.json");
    BossesFile f;
    if (!Open("bosses.json", r, f)) return;
    // Sized and indexed by type in the same way as the enemies, so Boss finds an entry for each
    // type.
    set_.bosses.assign(static_cast<std::size_t>(EnumCount<TypeBoss>()), BossData{});
    const Path bossesRoot("/bosses");
    for (auto& [name, rec] : f.bosses) {
      const Path p = bossesRoot.Key(name);
      auto type = EnumFromName<TypeBoss>(name);
      if (!type) {
        r.Error(p, "unknown boss type (one of: " + JoinNames(EnumNames<TypeBoss>::names) + ")");
        continue;
      }
      BossData& b = rec.data;
      b.type = *type;
      if (!(b.healthDefault > 0)) r.Error(p + "/healthDefault", "must be > 0 (0 means unset)");
      for (auto [v, key] : {std::pair{b.rankCheck, "rankCheck"},
                            {b.rangeAttack, "rangeAttack"},
                            {b.timeDelayAttack, "timeDelayAttack"},
                            {b.limitRange, "limitRange"},
                            {b.timeRandomPos, "timeRandomPos"},
                            {b.colliderRadius, "collider/radius"},
                            {b.colliderHeight, "collider/height"}})
        if (!(v > 0)) r.Error(p + "/" + key, "must be > 0");
      // One pause for each of the three slots below, matching the three slot states of a Boss rig.
      // Zero is allowed as a pause.
      if (b.timeSkill.size() != 3)
        r.Error(p + "/timeSkill",
                "needs exactly 3 pauses (one per slot), has " + std::to_string(b.timeSkill.size()));
      for (std::size_t i = 0; i < b.timeSkill.size(); ++i)
        if (!(b.timeSkill[i] >= 0)) r.Error(Idx(p + "/timeSkill", i), "must be >= 0");
      if (b.agent.speed < 0) r.Error(p + "/agent/speed", "must be >= 0");
      if (b.canMove && !(b.agent.speed > 0))
        r.Error(p + "/agent/speed", "a walking boss (canMove) needs speed > 0");
      if (b.projectileLook < 0) r.Error(p + "/projectileLook", "must be >= 0");
      if (b.slots.size() != 3)
        r.Error(p + "/slots", "needs exactly 3 slots, has " + std::to_string(b.slots.size()));
      for (std::size_t i = 0; i < b.slots.size(); ++i)
        CheckSlot(r, Idx(p + "/slots", i), b.slots[i]);
      if (!b.model.empty()) Template(r, p + "/model", b.model, TemplateKind::Model);
      Rig(r, p + "/rig", b.rig, RigKind::Boss);
      // Stored even with errors, because LoadMaps looks the boss up to check isDefense.
      set_.bosses[static_cast<std::size_t>(b.type)] = b;
    }
    for (int t = 0; t < EnumCount<TypeBoss>(); ++t) {
      std::string name(EnumName(static_cast<TypeBoss>(t)));
      if (!f.bosses.count(name)) r.Error("/bosses", "missing " + name);
    }
  }

  // ---- maps.json ----
  void LoadMaps() {
    FileReader r(report_, "maps.json");
    MapsFile f;
    if (!Open("maps.json", r, f)) return;
    set_.maps.afterLastMap = f.afterLastMap;
    if (f.maps.empty()) r.Error("/maps", "needs >= 1 map");
    std::set<std::string> ids;
    // LoadMaps indexes set_.enemies directly, so it must know that LoadEnemies got far enough to
    // size the list.
    bool enemiesLoaded = Loaded("enemies.json");
    const Path mapsRoot("/maps");
    for (std::size_t m = 0; m < f.maps.size(); ++m) {
      MapRecord& map = f.maps[m];
      const Path mp = mapsRoot.Index(m);
      const Path turns = mp + "/turns";
      if (!ids.insert(map.id).second) r.Error(mp + "/id", "map id \"" + map.id + "\" used twice");
      if (map.turns.empty()) r.Error(mp + "/turns", "needs >= 1 turn");
      MapData out{map.id, map.name, {}};
      for (std::size_t t = 0; t < map.turns.size(); ++t) {
        TurnRecord& turn = map.turns[t];
        TurnData& d = turn.data;
        const Path tp = turns.Index(t);
        const Path groups = tp + "/groups";
        if (!(d.timeTurn > 0)) r.Error(tp + "/timeTurn", "must be > 0");
        if (d.groups.empty()) r.Error(tp + "/groups", "needs >= 1 group (turn never clears)");
        // Summed in 64 bits so that large counts cannot overflow an int.
        long long sum = 0;
        for (std::size_t g = 0; g < d.groups.size(); ++g) {
          const EnemyGroupData& grp = d.groups[g];
          const Path gp = groups.Index(g);
          if (grp.count < 1) r.Error(gp + "/count", "must be >= 1");
          if (grp.level < 0 || grp.level > 200) r.Error(gp + "/level", "must be in 0..200");
          sum += grp.count;
          // The spawn period is the turn's time divided by the count: 5 s for 10 enemies gives 0.5
          // s and a warning, 10 s for 10 gives 1 s and none. The first two tests avoid a division
          // by zero and a repeat of errors already reported.
          if (grp.count >= 1 && d.timeTurn > 0 && d.timeTurn / static_cast<float>(grp.count) < 1.0f)
            r.Warn(gp, "spawn period " + Num(d.timeTurn / static_cast<float>(grp.count)) +
                           " s is under 1 s: spawns overshoot the count");
          if (enemiesLoaded) {
            const EnemyData& e = set_.enemies[static_cast<std::size_t>(grp.type)];
            // An enemy with 50 health has 75 at level 5 and is warned about; at level 10 it has
            // 100 and passes.
            long long hp = HealthAtLevel(e.healthDefault, grp.level);
            if (e.healthDefault > 0 && hp < 100)
              r.Warn(gp, std::string(EnumName(grp.type)) + " has " + std::to_string(hp) +
                             " health at level " + std::to_string(grp.level) + ": it pays nothing");
          }
        }
        if (d.boss) {
          if (d.boss->level < 0 || d.boss->level > 200)
            r.Error(tp + "/boss/level", "must be in 0..200");
          // boss is null if bosses.json did not load, in which case the isDefense check is
          // skipped.
          const BossData* boss = Loaded("bosses.json") ? set_.Boss(d.boss->type) : nullptr;
          if (boss && boss->isDefense)
            r.Error(tp + "/boss/type", std::string(EnumName(d.boss->type)) +
                                           " defends (isDefense): hits heal it, so it never " +
                                           "dies and the turn never clears");
        }
        // A total given in the file wins even if it differs from the sum, which draws just a
        // warning. The sum is capped at 2^30 so that it fits an int.
        d.totalEnemy =
            turn.totalEnemy.value_or(static_cast<int>(std::min<long long>(sum, 1 << 30)));
        if (turn.totalEnemy && *turn.totalEnemy != sum)
          r.Warn(tp + "/totalEnemy", "differs from the sum of counts (" + std::to_string(sum) +
                                         "): the enemy counter never reaches 0");
        // Copies the turn with its total already settled, so users of the set need not know
        // whether the file gave one.
        out.turns.push_back(d);
      }
      if (!map.turns.empty() && !map.turns.back().data.boss)
        r.Warn(Idx(mp + "/turns", map.turns.size() - 1),
               "the last turn has no boss (the boss banner shows anyway)");
      set_.maps.maps.push_back(std::move(out));
    }
  }

  // ---- scene.json ----
  void CheckBox(FileReader& r, const Path& p, const BoxData& b) {
    if (!(b.size.x > 0 && b.size.y > 0 && b.size.z > 0))
      r.Error(p + "/size", "must be > 0 on every axis");
  }

  void LoadScene() {
    FileReader r(report_, "scene.json");
    SceneFile f;
    if (!Open("scene.json", r, f)) return;
    const SceneLayout& s = f.scene;
    if (s.ground.empty()) r.Error("/ground", "needs >= 1 ground box (the navmesh source)");
    for (std::size_t i = 0; i < s.ground.size(); ++i) CheckBox(r, Idx("/ground", i), s.ground[i]);
    for (std::size_t i = 0; i < s.walls.size(); ++i) CheckBox(r, Idx("/walls", i), s.walls[i]);
    for (std::size_t i = 0; i < s.rocks.size(); ++i)
      if (!(s.rocks[i].radius > 0 && s.rocks[i].height > 0))
        r.Error(Idx("/rocks", i), "radius and height must be > 0");
    if (s.petPoints.size() < 2) r.Error("/petPoints", "needs >= 2 pet points (dragon and eye)");
    if (s.heroStart.z > 36) r.Error("/heroStart", "must be in the home zone (z <= 36)");
    // Straight-line distance in all three axes. A difference of (30, 0, 40) is exactly 50 and
    // passes.
    engine::Vec3 d = s.house - s.heroStart;
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 50)
      r.Error("/house", "must be >= 50 u from heroStart");
    for (std::size_t i = 0; i < s.bridges.size(); ++i) {
      std::string p = Idx("/bridges", i);
      // As with heroes and items, the id must be the position in the list.
      if (s.bridges[i].id != static_cast<int>(i))
        r.Error(p + "/id", "must equal its index " + std::to_string(i));
      if (!(s.bridges[i].price > 0)) r.Error(p + "/price", "must be > 0");
      CheckBox(r, p + "/wallBox", s.bridges[i].wallBox);
      CheckBox(r, p + "/zoneBox", s.bridges[i].zoneBox);
    }
    for (std::size_t i = 0; i < s.buffZones.size(); ++i)
      if (!(s.buffZones[i].r > 0)) r.Error(Idx("/buffZones", i) + "/r", "must be > 0");
    for (std::size_t i = 0; i < s.holeTraps.size(); ++i) {
      if (!(s.holeTraps[i].reach > 0))
        r.Error(Idx("/holeTraps", i) + "/reach", "must be > 0");
      else if (s.holeTraps[i].reach > 12)
        r.Warn(Idx("/holeTraps", i) + "/reach", "reach above 12 u");
    }
    if (!(s.drone.shootCoolDown > 0)) r.Error("/drone/shootCoolDown", "must be > 0");
    if (!(s.drone.rangeTurret > 0)) r.Error("/drone/rangeTurret", "must be > 0");
    if (!(s.joystick.restriction > 0)) r.Error("/joystick/restriction", "must be > 0");
    // Above 0 and up to 1 inclusive.
    if (!(s.joystick.touchArea > 0 && s.joystick.touchArea <= 1))
      r.Error("/joystick/touchArea", "must be in (0, 1]");
    // A copy, because s is a const reference to the same object.
    set_.scene = f.scene;
  }

  const ContentFiles& files_;
  // Not owned, and null when the caller wants no caching.
  ContentCache* cache_;
  ContentReport report_;
  ContentSet set_;
  // Names of the files that parsed, consulted through Loaded. The transparent comparison lets a
  // plain C string be looked up without building a std::string.
  std::set<std::string, std::less<>> loaded_;
};

}  // namespace

long long HealthAtLevel(int healthDefault, int level) {
  // Adds a tenth of the base health per level, with the fraction cut off: 75 at level 3 gives 225
  // * 0.1 = 22.5, so 75 + 22 = 97. Level 0 returns the base. The product is widened first to avoid
  // int overflow, and the multiplication is done in float, so very large products are rounded.
  long long product = static_cast<long long>(healthDefault) * level;
  float x = static_cast<float>(product) * 0.1f;
  return healthDefault + static_cast<long long>(std::trunc(static_cast<double>(x)));
}

ContentLoad LoadContent(const ContentFiles& files, ContentCache* cache) {
  // A fresh Loader for each call; between calls, parsed records survive only in the cache the
  // caller passes.
  return Loader(files, cache).Run();
}

ContentLoad LoadContentDir(const std::string& dir) {
  ContentFiles files;
  // Problems found while reading the folder are held here, since LoadContent makes a report of its
  // own and they can be added only afterwards.
  ContentReport extra;
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overload reports a failure through ec instead of throwing, so an unreadable
  // path ends up here too.
  if (!fs::is_directory(dir, ec)) {
    ContentLoad out;
    out.report.problems.push_back({ContentProblem::Severity::Error, dir, "/", "not a folder"});
    return out;
  }
  for (const auto& name : ContentFileNames()) {
    fs::path p = fs::path(dir) / name;
    if (!fs::exists(p, ec)) continue;  // reported as a missing file
    if (!fs::is_regular_file(p, ec)) {
      extra.problems.push_back({ContentProblem::Severity::Error, name, "/", "not a regular file"});
      // The entry is left out of files, so the Loader will also list it as missing; the extra
      // problem tells why.
      continue;
    }
    std::ifstream in(p, std::ios::binary);
    std::string bytes;
    // Read at most one byte past the limit: enough to tell the file is too large.
    bytes.resize(kMaxContentFileBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The read normally hits the end of the file before the buffer is full. gcount tells how many
    // bytes arrived, and the rest of the buffer is cut off.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    files.emplace(name, std::move(bytes));
  }
  ContentLoad out = LoadContent(files);
  if (!extra.problems.empty()) {
    for (auto& p : extra.problems) out.report.problems.push_back(p);
    // Keeps the rule that a result with errors carries no content.
    out.content.reset();
  }
  return out;
}

std::string ShippedAssetsDir() {
  namespace fs = std::filesystem;
  // The environment variable comes first and is returned unchecked; LoadContentDir reports it if
  // it is not a folder. A variable set to nothing counts as unset.
  if (const char* env = std::getenv("GRIMWARD_ASSETS"); env && *env) return env;
  std::error_code ec;
  // On Linux this link names the running program. Where it cannot be read, ec is set and the
  // built-in path is used.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Goes up from the program's folder to its prefix: /usr/bin/game leads to
    // /usr/share/grimward/assets. It is used only if that folder exists, so a program run from a
    // build tree falls through to the built-in path.
    fs::path installed = exe.parent_path().parent_path() / "share" / "grimward" / "assets";
    if (fs::is_directory(installed, ec)) return installed.string();
  }
  return GRIMWARD_ASSETS_DIR;
}

}  // namespace grimward
