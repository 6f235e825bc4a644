// The rules of dragons.json.
#include <set>

#include "content/data/LoadContext.h"
#include "content/data/PetsFields.h"

namespace grimward {

using namespace json_read;

// A pet's shared checks: its look, rig, shot sound and flight values.
void CheckPetParts(LoadContext& ctx, FileReader& r, const Path& p, const std::string& model,
                   const std::string& rig, const std::string& sfx, const PetTuning& t) {
  // The loader of eyes.json calls this too, so a changed rule or message applies to both kinds of
  // pet. The paths are built from p, which is the pet's own record.
  ctx.Template(r, p + "/model", model, TemplateKind::Model);
  ctx.Rig(r, p + "/rig", rig, RigKind::Pet);
  ctx.Clip(r, p + "/sfxShot", sfx);
  // Written as !(x > 0) so that a value that is not a number fails as well as zero and negatives.
  if (!(t.rankCheck > 0)) r.Error(p + "/tuning/rankCheck", "must be > 0");
  if (!(t.speed > 0)) r.Error(p + "/tuning/speed", "must be > 0");
  if (!(t.timeDelayAttack > 0)) r.Error(p + "/tuning/timeDelayAttack", "must be > 0");
  if (!(t.rangeAttack > 0)) r.Error(p + "/tuning/rangeAttack", "must be > 0");
  // Equal values warn too: a range of 6 with a rankCheck of 6 is already not below it.
  if (t.rangeAttack >= t.rankCheck)
    r.Warn(p + "/tuning/rangeAttack", "not below rankCheck: the pet shoots what it cannot find");
}

// Problems are reported without stopping, so one run lists them all and the set still receives the
// data. Only a failed Open leaves the set's dragons as they were.
void LoadDragons(LoadContext& ctx) {
  FileReader r(ctx.report, "dragons.json");
  DragonsFile f;
  if (!ctx.Open("dragons.json", r, f)) return;
  const DragonsData& d = f.dragons;
  if (d.station.levelUnlock < 0) r.Error("/station/levelUnlock", "must be >= 0");
  if (d.pets.empty()) r.Error("/pets", "needs >= 1 dragon");
  std::set<typeDragon> colours;
  for (std::size_t i = 0; i < d.pets.size(); ++i) {
    const DragonPetData& p = d.pets[i];
    std::string at = Idx("/pets", i);
    // Ids double as positions: the third dragon, at index 2, must have id 2.
    if (p.id != static_cast<int>(i))
      r.Error(at + "/id", "must equal its index " + std::to_string(i));
    if (p.unlockPrice < 0) r.Error(at + "/unlockPrice", "must be >= 0");
    if (!(p.timeLife > 0)) r.Error(at + "/timeLife", "must be > 0");
    if (!(p.timeUpgrade > 0)) r.Warn(at + "/timeUpgrade", "an upgrade that adds no time out");
    if (p.level < 0) r.Error(at + "/level", "must be >= 0");
    if (p.currency == CoinUpgrade::Gem)
      r.Warn(at + "/currency", "the dragon panel always charges gold");
    // insert gives false for a colour already seen, so the later dragon of the pair gets the
    // warning.
    if (!colours.insert(p.color).second) r.Warn(at + "/color", "two dragons of the same colour");
    if (p.icon.empty()) r.Error(at + "/icon", "needs a sprite");
    CheckPetParts(ctx, r, at, p.model, p.rig, p.sfxShot, p.tuning);
  }
  // The rules about looks and hiding run only when the lookup returns a template.
  if (const TemplateData* t =
          ctx.Template(r, "/bolt/template", d.bolt.template_, TemplateKind::PetBolt)) {
    if (t->looks.size() != 4)
      r.Error("/bolt/template",
              "needs exactly 4 looks (one per colour), has " + std::to_string(t->looks.size()));
    // Both a missing selfHide and a time of 0 fail; the first test also guards the read of the
    // time.
    if (!t->selfHide || !(t->selfHide->time > 0))
      r.Error("/bolt/template", "a bolt must hide itself after a time > 0 (a miss flies on)");
  }
  if (const TemplateData* t = ctx.Template(r, "/bolt/hit", d.bolt.hit, TemplateKind::Effect))
    if (!t->selfHide || !(t->selfHide->time > 0))
      r.Error("/bolt/hit", "the hit effect must hide itself after a time > 0");
  // CheckRigCurves later finds the pets' rigs and models through this copy in the set.
  ctx.set.dragons = f.dragons;
}

}  // namespace grimward
