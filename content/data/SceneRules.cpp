// The rules of scene.json.
#include <cmath>

#include "content/data/LoadContext.h"
#include "game/allies/BridgeControl.h"

namespace grimward {

using namespace json_read;

namespace {

// Shared by ground, walls and the two boxes of a bridge; a flat box, with a zero on one axis, is
// refused too.
void CheckBox(FileReader& r, const Path& p, const BoxData& b) {
  if (!(b.size.x > 0 && b.size.y > 0 && b.size.z > 0))
    r.Error(p + "/size", "must be > 0 on every axis");
}

// The drone shoots its own bolts: a hero damage area that a mover carries to the target.
void CheckDrone(LoadContext& ctx, FileReader& r, const DroneData& d) {
  // The lifetime is checked only when the lookup gives a template. A missing selfHide and a time
  // of 0 lead to the same error.
  if (const TemplateData* t =
          ctx.Template(r, "/drone/bolt", d.bolt, TemplateKind::TakeDamageKnight))
    if (!t->selfHide || !(t->selfHide->time > 0))
      r.Error("/drone/bolt", "the bolt template must hide itself after a time > 0");
  ctx.Template(r, "/drone/model", d.model, TemplateKind::Model);
}

}  // namespace

// The drone's bolt and model are looked up as templates, so templates.json has to be loaded before
// the scene. Errors do not stop the checks or the final copy into the set.
void LoadScene(LoadContext& ctx) {
  FileReader r(ctx.report, "scene.json");
  SceneFile f;
  if (!ctx.Open("scene.json", r, f)) return;
  const SceneLayout& s = f.scene;
  // An empty list needs its own error, since the loop over the boxes would pass it without a word.
  if (s.ground.empty()) r.Error("/ground", "needs >= 1 ground box (the navmesh source)");
  for (std::size_t i = 0; i < s.ground.size(); ++i) CheckBox(r, Idx("/ground", i), s.ground[i]);
  for (std::size_t i = 0; i < s.walls.size(); ++i) CheckBox(r, Idx("/walls", i), s.walls[i]);
  for (std::size_t i = 0; i < s.rocks.size(); ++i)
    if (!(s.rocks[i].radius > 0 && s.rocks[i].height > 0))
      r.Error(Idx("/rocks", i), "radius and height must be > 0");
  if (s.petPoints.size() < 2) r.Error("/petPoints", "needs >= 2 pet points (dragon and eye)");
  if (s.heroStart.z > 36) r.Error("/heroStart", "must be in the home zone (z <= 36)");
  // Straight-line distance with height included: an offset of (30, 0, 40) gives exactly 50 and
  // passes, (30, 0, 39) gives about 49.2 and fails.
  engine::Vec3 d = s.house - s.heroStart;
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 50)
    r.Error("/house", "must be >= 50 u from heroStart");
  for (std::size_t i = 0; i < s.bridges.size(); ++i) {
    std::string p = Idx("/bridges", i);
    // Ids must run 0, 1, 2 in file order, so that a bridge's id is also its position in the list.
    // This rules out duplicates and gaps as well.
    if (s.bridges[i].id != static_cast<int>(i))
      r.Error(p + "/id", "must equal its index " + std::to_string(i));
    // A price <= 0 stops at the error; the rounding test is for positive prices. By the rate the
    // warning states, 120 gives 120 / 50 = 2, and 2 * 50 = 100 differs from 120, so it warns,
    // while 150 gives 3 and passes.
    if (!(s.bridges[i].price > 0))
      r.Error(p + "/price", "must be > 0");
    else if (const int price = s.bridges[i].price;
             BridgeControl::TollRate(price) * BridgeControl::kPricePerRate != price)
      r.Warn(p + "/price", "not a multiple of 50 (the toll's rate is price / 50, rounded down)");
    CheckBox(r, p + "/wallBox", s.bridges[i].wallBox);
    CheckBox(r, p + "/zoneBox", s.bridges[i].zoneBox);
  }
  for (std::size_t i = 0; i < s.buffZones.size(); ++i)
    if (!(s.buffZones[i].r > 0)) r.Error(Idx("/buffZones", i) + "/r", "must be > 0");
  for (std::size_t i = 0; i < s.holeTraps.size(); ++i) {
    // A reach of exactly 12 passes silently; above that it is a warning and the data stays usable.
    if (!(s.holeTraps[i].reach > 0))
      r.Error(Idx("/holeTraps", i) + "/reach", "must be > 0");
    else if (s.holeTraps[i].reach > 12)
      r.Warn(Idx("/holeTraps", i) + "/reach", "reach above 12 u");
  }
  if (!(s.drone.shootCoolDown > 0)) r.Error("/drone/shootCoolDown", "must be > 0");
  if (!(s.drone.rangeTurret > 0)) r.Error("/drone/rangeTurret", "must be > 0");
  CheckDrone(ctx, r, s.drone);
  if (!(s.joystick.restriction > 0)) r.Error("/joystick/restriction", "must be > 0");
  // A share that may be the whole (1) but not nothing (0).
  if (!(s.joystick.touchArea > 0 && s.joystick.touchArea <= 1))
    r.Error("/joystick/touchArea", "must be in (0, 1]");
  // `s` refers to f.scene throughout, so the copy is made after the last check.
  ctx.set.scene = f.scene;
}

}  // namespace grimward
