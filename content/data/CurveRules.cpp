/*
 * Checks animation curves in two stages. CheckCurveKeys and CheckPartNames look at one clip or one
 * visual alone, while CheckRigCurves needs the loaded set, since whether a curve's part exists
 * depends on the models its rig plays. For that, RigModelUses walks the records that pair a rig
 * with a model and lists the part names each model offers, and CheckCurveParts then holds the
 * clips of that rig against the list. Content is only read here; problems go to the reader's
 * report.
 */
#include "content/data/CurveRules.h"

#include <algorithm>
#include <iterator>

#include "content/data/LoadContext.h"

namespace grimward {

using json_read::FileReader;
using json_read::Path;

namespace {
// Decides the key size in CheckCurveKeys: these properties take [t, value], the others [t, x, y,
// z].
bool OneNumber(engine::AnimCurve::Property p) {
  using P = engine::AnimCurve::Property;
  return p == P::Fade || p == P::Flash || p == P::Trail;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

// A record without a rig adds no use. Without a model the use is still listed, with only the extra
// names as parts, so a curve that names any other part is reported.
void AddUse(std::vector<RigModelUse>& out, const ContentSet& set, const std::string& rig,
            const std::string& model, std::vector<std::string> extra = {}) {
  if (rig.empty()) return;
  RigModelUse use{rig, model.empty() ? "a plain capsule" : model, std::move(extra)};
  if (const TemplateData* t = model.empty() ? nullptr : set.Template(model)) {
    for (auto& n : PartNames(t->visual)) use.parts.push_back(n);
    // The parts of all looks are pooled with those of the base visual, so a part found in just one
    // look is enough for a curve to pass.
    for (const auto& look : t->looks)
      for (auto& n : PartNames(look)) use.parts.push_back(n);
  }
  out.push_back(std::move(use));
}

void CheckClipParts(FileReader& r, const Path& p, const ClipData& clip, const RigModelUse& use) {
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    const std::string& part = clip.curves[i].part;
    // A curve with an empty part names none, so there is nothing to look up.
    if (part.empty() || std::count(use.parts.begin(), use.parts.end(), part)) continue;
    r.Error(p.Key("curves").Index(i).Key("part"), "\"" + part + "\" is not a part of " + use.model +
                                                      " (its parts: " + Joined(use.parts) + ")");
  }
}
}  // namespace

void CheckCurveKeys(FileReader& r, const Path& p, const ClipData& clip) {
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    const CurveData& c = clip.curves[i];
    const Path curves = p.Key("curves"), curve = curves.Index(i), q = curve.Key("keys");
    if (c.keys.empty()) r.Error(q, "needs at least one key");
    const std::size_t want = OneNumber(c.prop) ? 2 : 4;
    float last = 0;
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      const auto& key = c.keys[k];
      if (key.size() != want) {
        r.Error(q.Index(k), want == 2 ? "a key is [t, value]" : "a key is [t, x, y, z]");
        // A key of the wrong size is skipped before its time is read, as it may be empty; the next
        // key is compared with the last one of the right size.
        continue;
      }
      if (key[0] < 0 || key[0] > clip.len)
        r.Error(q.Index(k),
                "its time must be within the clip (0.." + std::to_string(clip.len) + ")");
      else if (k > 0 && key[0] < last)
        r.Error(q.Index(k), "keys go in time order");
      // Equal times pass. In a 1 s clip with keys at 0, 0.5 and 0.4, the third is reported.
      last = key[0];
    }
  }
}

void CheckPartNames(FileReader& r, const Path& p, const Visual& v) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Path part = p.Index(i);
    // Looks only at the parts before i, so a part can't be its own parent and parents can't form a
    // loop.
    auto earlier = [&](auto pred) { return std::any_of(v.begin(), v.begin() + i, pred); };
    if (!v[i].name.empty() && earlier([&](const VisualPart& o) { return o.name == v[i].name; }))
      r.Error(part.Key("name"), "\"" + v[i].name + "\" names an earlier part too");
    if (!v[i].parent.empty() &&
        !earlier([&](const VisualPart& o) { return o.name == v[i].parent && o.pivot.has_value(); }))
      r.Error(part.Key("parent"), "\"" + v[i].parent + "\" is not an earlier part with a pivot");
  }
}

std::vector<std::string> PartNames(const Visual& v) {
  std::vector<std::string> out;
  for (const auto& p : v)
    if (!p.name.empty()) out.push_back(p.name);
  return out;
}

// Keep this list in step with RigModelUses: a file walked there but missing here would be taken as
// not read by these checks.
bool CurveChecksRead(std::string_view file) {
  // The rigs, and every record RigModelUses walks.
  static constexpr std::string_view kFiles[] = {"animations.json", "templates.json", "heroes.json",
                                                "enemies.json",    "bosses.json",    "dragons.json",
                                                "eyes.json"};
  return std::find(std::begin(kFiles), std::end(kFiles), file) != std::end(kFiles);
}

std::vector<RigModelUse> RigModelUses(const ContentSet& set) {
  std::vector<RigModelUse> out;
  for (const auto& h : set.heroes.heroes) AddUse(out, set, h.rig, h.model, {"PosGun"});
  for (const auto& e : set.enemies) AddUse(out, set, e.rig, e.model);
  for (const auto& b : set.bosses) AddUse(out, set, b.rig, b.model);
  for (const auto& p : set.dragons.pets) AddUse(out, set, p.rig, p.model);
  for (const auto& e : set.eyes.eyes) AddUse(out, set, e.rig, e.model);
  // A template can name a rig itself; its own id then serves as the model.
  for (const auto& [id, t] : set.templates) AddUse(out, set, t.rig, id);
  return out;
}

void CheckCurveParts(FileReader& r, const std::map<std::string, RigData>& rigs,
                     const std::vector<RigModelUse>& uses) {
  for (const RigModelUse& use : uses) {
    auto rig = rigs.find(use.rig);
    if (rig == rigs.end()) continue;  // reported where the rig is named
    const Path root("/rigs"), p = root.Key(use.rig), states = p.Key("states"),
                              overlays = p.Key("overlays");
    for (std::size_t s = 0; s < rig->second.states.size(); ++s)
      CheckClipParts(r, states.Index(s), rig->second.states[s], use);
    for (const auto& [name, clip] : rig->second.overlays)
      CheckClipParts(r, overlays.Key(name), clip, use);
  }
}

// Sees only what is already in the set, so it belongs after the loaders of the files that name
// rigs and models.
void CheckRigCurves(LoadContext& c) {
  if (!c.Loaded("animations.json")) return;
  FileReader r(c.report, "animations.json");
  CheckCurveParts(r, c.set.rigs, RigModelUses(c.set));
}

}  // namespace grimward
