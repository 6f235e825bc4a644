// The rules of eyes.json.
#include "content/data/LoadContext.h"
#include "content/data/PetsFields.h"

namespace grimward {

using namespace json_read;

// Defined with the dragons' rules and declared here by hand, so both signatures must change
// together or the link fails.
void CheckPetParts(LoadContext& ctx, FileReader& r, const Path& p, const std::string& model,
                   const std::string& rig, const std::string& sfx, const PetTuning& t);

// Reports as many problems as it finds and stores the eyes regardless; only a failed Open returns
// early and leaves the set's eyes alone.
void LoadEyes(LoadContext& ctx) {
  FileReader r(ctx.report, "eyes.json");
  EyesFile f;
  if (!ctx.Open("eyes.json", r, f)) return;
  const EyesData& d = f.eyes;
  if (d.station.levelUnlock < 0) r.Error("/station/levelUnlock", "must be >= 0");
  // The station puts record 0 in use at every start.
  if (d.eyes.empty()) r.Error("/eyes", "needs >= 1 eye (the first is always in use)");
  for (std::size_t i = 0; i < d.eyes.size(); ++i) {
    const EyePetData& e = d.eyes[i];
    std::string at = Idx("/eyes", i);
    // The record at index 1 must have id 1, so an eye can't be inserted or removed without
    // renumbering those after it.
    if (e.id != static_cast<int>(i))
      r.Error(at + "/id", "must equal its index " + std::to_string(i));
    if (e.lvEnergy < 0) r.Error(at + "/lvEnergy", "must be >= 0");
    if (e.lvDamage < 0) r.Error(at + "/lvDamage", "must be >= 0");
    if (e.lvRecovery < 0) r.Error(at + "/lvRecovery", "must be >= 0");
    if (e.currency == CoinUpgrade::Gem) r.Warn(at + "/currency", "eye upgrades always cost gold");
    // Adds the checks of model, rig, shot sound and tuning under this eye's path.
    CheckPetParts(ctx, r, at, e.model, e.rig, e.sfxShot, e.tuning);
  }
  if (const TemplateData* t =
          ctx.Template(r, "/beam/template", d.beam.template_, TemplateKind::Effect))
    if (!t->selfHide || !(t->selfHide->time > 0))
      r.Error("/beam/template", "the beam must hide itself after a time > 0");
  ctx.Template(r, "/beam/point", d.beam.point, TemplateKind::TakeDamageKnight);
  if (!(d.beam.width > 0)) r.Error("/beam/width", "must be > 0");
  ctx.set.eyes = f.eyes;
}

}  // namespace grimward
