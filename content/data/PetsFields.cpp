/*
 * Maps the JSON members of the dragon and eye files onto their records. ReadValue picks the
 * overload by record type, so reading a file record descends by itself into its station, pets and
 * tuning. A missing required member is reported, while a missing optional one keeps the record's
 * default.
 */
#include "content/data/PetsFields.h"

namespace grimward::json_read {

namespace {
// Every member is read (and reported) even after one fails.
template <class... B>
bool All(B... ok) {
  // The reads are arguments, so they have all run before this fold joins their results. Their
  // order is unspecified, so no read may depend on another.
  return (ok && ...);
}
}  // namespace
// An empty object is valid here and leaves the whole tuning at its defaults.
bool Fields(Obj& o, PetTuning& t) {
  return All(o.Opt("rankCheck", t.rankCheck), o.Opt("rangeAttack", t.rangeAttack),
             o.Opt("timeDelayAttack", t.timeDelayAttack), o.Opt("limitRange", t.limitRange),
             o.Opt("speed", t.speed), o.Opt("posReturnHome", t.posReturnHome));
}
bool Fields(Obj& o, PetStationData& s) {
  return All(o.Req("levelUnlock", s.levelUnlock), o.Req("home", s.home));
}
// A partial tuning changes only what it names: with just a speed of 12, rangeAttack stays 8.
bool Fields(Obj& o, DragonPetData& p) {
  return All(o.Req("id", p.id), o.Req("color", p.color), o.Req("name", p.name),
             o.Req("info", p.info), o.Req("level", p.level), o.Req("currency", p.currency),
             o.Req("unlockPrice", p.unlockPrice), o.Req("timeLife", p.timeLife),
             o.Req("timeUpgrade", p.timeUpgrade), o.Req("frameColor", p.frameColor),
             o.Req("icon", p.icon), o.Req("eggColor", p.eggColor), o.Req("model", p.model),
             o.Req("rig", p.rig), o.Req("sfxShot", p.sfxShot), o.Opt("tuning", p.tuning));
}
bool Fields(Obj& o, DragonBoltData& b) {
  return All(o.Req("template", b.template_), o.Req("hit", b.hit), o.Opt("stunColor", b.stunColor));
}
// A pet that fails to read still takes its place in the list, so later indexes match the file.
bool Fields(Obj& o, DragonsFile& f) {
  return All(o.Req("schema", f.schema), o.Req("station", f.dragons.station),
             o.Req("pets", f.dragons.pets), o.Req("bolt", f.dragons.bolt));
}

bool Fields(Obj& o, EyePetData& p) {
  return All(o.Req("id", p.id), o.Req("color", p.color), o.Req("name", p.name),
             o.Req("info", p.info), o.Req("level", p.level), o.Req("currency", p.currency),
             o.Req("lvEnergy", p.lvEnergy), o.Req("lvDamage", p.lvDamage),
             o.Req("lvRecovery", p.lvRecovery), o.Req("model", p.model), o.Req("rig", p.rig),
             o.Req("sfxShot", p.sfxShot), o.Opt("tuning", p.tuning));
}
// The key is "template", a C++ keyword, hence the underscore on the member.
bool Fields(Obj& o, EyeBeamData& b) {
  return All(o.Req("template", b.template_), o.Req("point", b.point), o.Opt("width", b.width),
             o.Opt("color", b.color));
}
bool Fields(Obj& o, EyesFile& f) {
  return All(o.Req("schema", f.schema), o.Req("station", f.eyes.station),
             o.Req("eyes", f.eyes.eyes), o.Req("beam", f.eyes.beam));
}

}  // namespace grimward::json_read
