// How each data record is read from JSON: member names, required or optional.
#include "content/data/ContentFields.h"

namespace grimward::json_read {

// Both reads run before All combines their results, so an event that lacks t and call gets a
// problem for each in the same load.
bool Fields(Obj& o, ClipEvent& e) { return All(o.Req("t", e.t), o.Req("call", e.call)); }

bool Fields(Obj& o, CurveData& c) {
  // The order of this list is not a reading order: C++ leaves open in which order function
  // arguments are evaluated, so no read may rely on one listed before it.
  return All(o.Opt("part", c.part), o.Req("prop", c.prop), o.Opt("ease", c.ease),
             o.Req("keys", c.keys));
}

// Events and curves are both optional, so a clip with only a name and a length passes here.
bool Fields(Obj& o, ClipData& c) {
  return All(o.Req("clip", c.clip), o.Req("len", c.len), o.Opt("loop", c.loop),
             o.Opt("events", c.events), o.Opt("curves", c.curves));
}

bool Fields(Obj& o, RigData& r) {
  return All(o.Req("kind", r.kind), o.Req("states", r.states), o.Opt("overlays", r.overlays));
}

bool Fields(Obj& o, AnimationsFile& f) {
  // The schema is read like any other member and its value is not compared here, so an unexpected
  // schema string still gives true from this reader. The same holds for the other whole-file
  // records below.
  return All(o.Req("schema", f.schema), o.Req("rigs", f.rigs));
}

bool Fields(Obj& o, AudioClipData& c) {
  return All(o.Req("length", c.length), o.Opt("vol", c.vol));
}

// All four roles must be named: an object with click, hit and bgm but no jingle gives false.
bool Fields(Obj& o, AudioRoles& r) {
  return All(o.Req("click", r.click), o.Req("hit", r.hit), o.Req("bgm", r.bgm),
             o.Req("jingle", r.jingle));
}

bool Fields(Obj& o, AudioFile& f) {
  return All(o.Req("schema", f.schema), o.Req("clips", f.clips), o.Req("roles", f.roles));
}

// Only the shape must be given. The dimensions are not tied to it here, so a shape with a radius
// and a shape with a size both pass.
bool Fields(Obj& o, ColliderData& c) {
  return All(o.Req("shape", c.shape), o.Opt("radius", c.radius), o.Opt("height", c.height),
             o.Opt("size", c.size), o.Opt("center", c.center), o.Opt("trigger", c.trigger));
}

// With a single member there is nothing to combine, so the result of the read is returned
// directly. A body given as an empty object is refused, since gravity is required.
bool Fields(Obj& o, BodyData& b) { return o.Req("gravity", b.gravity); }

bool Fields(Obj& o, SelfHideData& s) { return All(o.Req("mode", s.mode), o.Req("time", s.time)); }

bool Fields(Obj& o, VisualPart& p) {
  return All(o.Opt("name", p.name), o.Req("mesh", p.mesh), o.Opt("size", p.size),
             o.Opt("offset", p.offset), o.Opt("rotation", p.rotation), o.Opt("color", p.color),
             o.Opt("pivot", p.pivot), o.Opt("parent", p.parent));
}

bool Fields(Obj& o, LineLook& l) { return All(o.Opt("width", l.width), o.Opt("color", l.color)); }

// Every member is optional, so an empty params object is accepted. Making one required would
// refuse each params object that leaves it out, whatever the kind of its template.
bool Fields(Obj& o, TemplateParams& p) {
  return All(o.Opt("speedBL", p.speedBL), o.Opt("turnSpeed", p.turnSpeed),
             o.Opt("sizeCheckEnemy", p.sizeCheckEnemy), o.Opt("poolEndEF", p.poolEndEF),
             o.Opt("poolBullet", p.poolBullet), o.Opt("line", p.line), o.Opt("rise", p.rise),
             o.Opt("typeSkill", p.typeSkill), o.Opt("rangeDamage", p.rangeDamage),
             o.Opt("damageObject", p.damageObject));
}

bool Fields(Obj& o, TemplateData& t) {
  // Kind, tag and layer are the whole minimum. The parts after them can be left out one by one,
  // but a part that is given has its own required members, such as gravity in a body.
  return All(o.Req("kind", t.kind), o.Req("tag", t.tag), o.Req("layer", t.layer),
             o.Opt("collider", t.collider), o.Opt("body", t.body), o.Opt("selfHide", t.selfHide),
             o.Opt("visual", t.visual), o.Opt("looks", t.looks), o.Opt("rig", t.rig),
             o.Opt("sfx", t.sfx), o.Opt("params", t.params));
}

bool Fields(Obj& o, TemplatesFile& f) {
  return All(o.Req("schema", f.schema), o.Req("templates", f.templates));
}

bool Fields(Obj& o, PoolData& p) {
  // The JSON key is "template", which is a reserved word in C++, so the member carries a trailing
  // underscore.
  return All(o.Req("type", p.type), o.Req("template", p.template_));
}

bool Fields(Obj& o, PoolsFile& f) {
  return All(o.Req("schema", f.schema), o.Req("pools", f.pools));
}

bool Fields(Obj& o, GunData& g) {
  return All(o.Req("type", g.type), o.Req("speed", g.speed), o.Req("bullet", g.bullet),
             o.Req("flash", g.flash), o.Req("hit", g.hit), o.Opt("extra", g.extra),
             o.Req("muzzle", g.muzzle), o.Req("sfxShoot", g.sfxShoot), o.Req("sfxHit", g.sfxHit),
             o.Opt("model", g.model));
}

// The file is flatter than the struct: "default" and "guns" stand beside "schema" in the JSON but
// land inside f.guns, which is why the list ends up in f.guns.guns.
bool Fields(Obj& o, GunsFile& f) {
  return All(o.Req("schema", f.schema), o.Req("default", f.guns.gunDefault),
             o.Req("guns", f.guns.guns));
}

// All eight stats are required here, while items may give just some of them. One type can have
// only one Fields overload for this signature, so the looser reading goes through the ItemStats
// wrapper. A stat added here needs its line there too.
bool Fields(Obj& o, HeroStats& s) {
  return All(o.Req("Damage", s.Damage), o.Req("Health", s.Health),
             o.Req("CritDamage", s.CritDamage), o.Req("CritRate", s.CritRate),
             o.Req("Dodge", s.Dodge), o.Req("HealthRecovery", s.HealthRecovery),
             o.Req("Resistance", s.Resistance), o.Req("HeadShoot", s.HeadShoot));
}

bool Fields(Obj& o, HeroData& h) {
  return All(o.Req("id", h.id), o.Req("name", h.name), o.Req("portrait", h.portrait),
             o.Req("gemUnlock", h.gemUnlock), o.Req("unlocked", h.unlocked),
             o.Req("maxLevel", h.maxLevel), o.Req("base", h.base), o.Req("model", h.model),
             o.Opt("previewModel", h.previewModel), o.Req("rig", h.rig),
             o.Req("gunMount", h.gunMount));
}

// Each setting is optional, and so is the controller object itself in HeroesFile, so a file may
// tune a single value or none.
bool Fields(Obj& o, HeroControllerData& c) {
  return All(o.Opt("speed", c.speed), o.Opt("timeAttack", c.timeAttack),
             o.Opt("rankCheck", c.rankCheck), o.Opt("sizeCam", c.sizeCam),
             o.Opt("timeImmortal", c.timeImmortal), o.Opt("colliderRadius", c.colliderRadius),
             o.Opt("colliderHeight", c.colliderHeight));
}

bool Fields(Obj& o, HeroesFile& f) {
  return All(o.Req("schema", f.schema), o.Req("heroes", f.heroes.heroes),
             o.Opt("controller", f.heroes.controller));
}

bool Fields(Obj& o, AgentData& a) {
  return All(o.Req("speed", a.speed), o.Opt("radius", a.radius));
}

bool Fields(Obj& o, UnitCollider& c) {
  return All(o.Req("radius", c.radius), o.Req("height", c.height));
}

// Reads one enemy into r.data. The JSON nests radius and height under "collider" while EnemyData
// keeps them as two flat members, so they travel through a local UnitCollider and are copied back
// at the end.
bool Fields(Obj& o, EnemyRecord& r) {
  EnemyData& e = r.data;
  // Seeded with the values the record already holds, not with UnitCollider's own defaults. If the
  // optional read leaves col alone, the copy back below changes nothing.
  UnitCollider col{e.colliderRadius, e.colliderHeight};
  // The result is kept in a variable because the collider must still be copied back after the
  // reads, and that can't happen before All has returned.
  bool ok = All(o.Opt("label", e.label), o.Req("projectilePool", e.projectilePool),
                o.Req("motion", e.motion), o.Opt("projectileSpeed", e.projectileSpeed),
                o.Opt("projectileLook", e.projectileLook), o.Req("healthDefault", e.healthDefault),
                o.Opt("damageDefault", e.damageDefault), o.Opt("rankCheck", e.rankCheck),
                o.Opt("rangeAttack", e.rangeAttack), o.Opt("timeDelayAttack", e.timeDelayAttack),
                o.Opt("limitRange", e.limitRange), o.Opt("timeRandomPos", e.timeRandomPos),
                o.Opt("canMove", e.canMove), o.Opt("delayDie", e.delayDie), o.Req("agent", e.agent),
                o.Opt("collider", col), o.Req("model", e.model), o.Req("rig", e.rig),
                o.Opt("healthBarY", e.healthBarY));
  // Runs even when ok is false, so the record may then hold partly read values and the caller has
  // to go by the result.
  e.colliderRadius = col.radius;
  e.colliderHeight = col.height;
  return ok;
}

bool Fields(Obj& o, EnemiesFile& f) {
  return All(o.Req("schema", f.schema), o.Req("enemies", f.enemies));
}

// A slot must name its skill and damage; count, angle and sfx may be left out.
bool Fields(Obj& o, BossSlotData& s) {
  return All(o.Req("skill", s.skill), o.Opt("count", s.count), o.Req("damage", s.damage),
             o.Opt("angle", s.angle), o.Opt("sfx", s.sfx));
}

// Works like the EnemyRecord reader, with the same detour for the collider, but the required set
// differs: slots must be given, and the model is optional where an enemy must have one.
bool Fields(Obj& o, BossRecord& r) {
  BossData& b = r.data;
  // Starts from the boss's current collider for the same reason as in the enemy reader: the copy
  // back is unconditional.
  UnitCollider col{b.colliderRadius, b.colliderHeight};
  bool ok = All(o.Req("healthDefault", b.healthDefault), o.Opt("rankCheck", b.rankCheck),
                o.Opt("rangeAttack", b.rangeAttack), o.Opt("timeDelayAttack", b.timeDelayAttack),
                o.Opt("timeSkill", b.timeSkill), o.Opt("limitRange", b.limitRange),
                o.Opt("timeRandomPos", b.timeRandomPos), o.Opt("canMove", b.canMove),
                o.Opt("delayDie", b.delayDie), o.Opt("isDefense", b.isDefense),
                o.Opt("lockSkill", b.lockSkill), o.Opt("projectileLook", b.projectileLook),
                o.Opt("colorEF", b.colorEF), o.Req("slots", b.slots), o.Req("agent", b.agent),
                o.Opt("collider", col), o.Opt("model", b.model), o.Req("rig", b.rig),
                o.Opt("healthBarY", b.healthBarY));
  b.colliderRadius = col.radius;
  b.colliderHeight = col.height;
  return ok;
}

bool Fields(Obj& o, BossesFile& f) {
  return All(o.Req("schema", f.schema), o.Req("bosses", f.bosses));
}

// Fills the same HeroStats struct as the hero reader, with the same keys but all optional, so an
// item that only gives Damage is accepted.
bool Fields(Obj& o, ItemStats& i) {
  HeroStats& s = i.stats;
  return All(o.Opt("Damage", s.Damage), o.Opt("Health", s.Health),
             o.Opt("CritDamage", s.CritDamage), o.Opt("CritRate", s.CritRate),
             o.Opt("Dodge", s.Dodge), o.Opt("HealthRecovery", s.HealthRecovery),
             o.Opt("Resistance", s.Resistance), o.Opt("HeadShoot", s.HeadShoot));
}

bool Fields(Obj& o, ItemData& i) {
  // The copy inside the wrapper selects the ItemStats overload. Passing i.stats directly would
  // pick the reader by its own type, and HeroStats requires all eight stats.
  ItemStats stats{i.stats};
  bool ok = All(o.Req("id", i.id), o.Req("name", i.name), o.Req("slot", i.slot),
                o.Opt("gun", i.gun), o.Req("icon", i.icon), o.Opt("stats", stats));
  // The reads went into the copy, so without this line the item would lose its stats.
  i.stats = stats.stats;
  return ok;
}

bool Fields(Obj& o, StatRowData& s) {
  return All(o.Req("stat", s.stat), o.Req("icon", s.icon), o.Req("color", s.color));
}

bool Fields(Obj& o, NewPlayerData& n) { return o.Req("equipped", n.equipped); }

bool Fields(Obj& o, ItemsFile& f) {
  // Items, levelFrames and statRows go into f.items, while newPlayer stays a member of the file
  // record, though all four are siblings in the JSON.
  return All(o.Req("schema", f.schema), o.Req("items", f.items.items),
             o.Req("levelFrames", f.items.levelFrames), o.Req("statRows", f.items.statRows),
             o.Req("newPlayer", f.newPlayer));
}

bool Fields(Obj& o, EnemyGroupData& g) {
  return All(o.Req("type", g.type), o.Req("count", g.count), o.Req("level", g.level),
             o.Opt("color", g.color));
}

// Unlike an enemy group, a boss entry has no count: the turn holds a single optional boss.
bool Fields(Obj& o, TurnBossData& b) { return All(o.Req("type", b.type), o.Req("level", b.level)); }

// The turn's own members go into t.data. The totalEnemy value stays beside it in the record and is
// not compared with the group counts here.
bool Fields(Obj& o, TurnRecord& t) {
  return All(o.Req("timeTurn", t.data.timeTurn), o.Req("groups", t.data.groups),
             o.Opt("boss", t.data.boss), o.Opt("totalEnemy", t.totalEnemy));
}

bool Fields(Obj& o, MapRecord& m) {
  return All(o.Req("id", m.id), o.Req("name", m.name), o.Req("turns", m.turns));
}

bool Fields(Obj& o, MapsFile& f) {
  // Only afterLastMap may be omitted; MapsFile sets its starting value.
  return All(o.Req("schema", f.schema), o.Opt("afterLastMap", f.afterLastMap),
             o.Req("maps", f.maps));
}

bool Fields(Obj& o, BoxData& b) {
  return All(o.Req("center", b.center), o.Req("size", b.size), o.Opt("yaw", b.yaw),
             o.Opt("color", b.color));
}

bool Fields(Obj& o, RockData& r) {
  return All(o.Req("pos", r.pos), o.Req("radius", r.radius), o.Opt("height", r.height));
}

bool Fields(Obj& o, BridgeData& b) {
  return All(o.Req("id", b.id), o.Req("pos", b.pos), o.Req("price", b.price),
             o.Req("wallBox", b.wallBox), o.Req("zoneBox", b.zoneBox));
}

bool Fields(Obj& o, BuffZoneData& z) { return All(o.Req("pos", z.pos), o.Req("r", z.r)); }

bool Fields(Obj& o, HoleTrapData& h) { return All(o.Req("pos", h.pos), o.Req("reach", h.reach)); }

bool Fields(Obj& o, DroneData& d) {
  return All(o.Req("shootCoolDown", d.shootCoolDown), o.Req("crit", d.crit),
             o.Req("rangeTurret", d.rangeTurret),
             o.Opt("attackUsingAnimation", d.attackUsingAnimation), o.Req("bolt", d.bolt),
             o.Req("model", d.model));
}

bool Fields(Obj& o, JoystickData& j) {
  return All(o.Req("restriction", j.restriction), o.Req("snapsBack", j.snapsBack),
             o.Req("touchArea", j.touchArea));
}

bool Fields(Obj& o, SceneFile& f) {
  // The layout has no object of its own in the JSON: its members stand beside "schema" at the top
  // level, and this alias spares the f.scene prefix.
  SceneLayout& s = f.scene;
  // Walls, rocks, bridges, buffZones and holeTraps are optional, so a scene may be bare ground,
  // but the house, start and pet points, drone and joystick must be there.
  return All(o.Req("schema", f.schema), o.Req("ground", s.ground), o.Opt("walls", s.walls),
             o.Opt("rocks", s.rocks), o.Req("house", s.house), o.Req("heroStart", s.heroStart),
             o.Req("walkPointAhead", s.walkPointAhead), o.Req("petPoints", s.petPoints),
             o.Req("dronePoint", s.dronePoint), o.Opt("bridges", s.bridges),
             o.Opt("buffZones", s.buffZones), o.Opt("holeTraps", s.holeTraps),
             o.Req("drone", s.drone), o.Req("joystick", s.joystick));
}

}  // namespace grimward::json_read
