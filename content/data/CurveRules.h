#pragma once
// The checks of the animation curves in animations.json: their keys (within the clip, in
// time order, with the values their property takes) and their parts (every part a curve
// names is a part of every model played by its rig).

#include <string>
#include <string_view>
#include <vector>

#include "content/data/ContentData.h"
#include "content/data/JsonRead.h"

namespace grimward {

// One model played by a rig, with the names its curves may call: the model's part names
// and the extra objects the assembly adds under the animated object (the hero's "PosGun").
struct RigModelUse {
  std::string rig;
  std::string model;  // the template id, for messages
  std::vector<std::string> parts;
};

// The keys of each curve of a clip at path p (…/states/i or …/overlays/name).
void CheckCurveKeys(json_read::FileReader& r, const json_read::Path& p, const ClipData& clip);

// A visual's part names are unique, and each parent names an earlier part with a pivot.
void CheckPartNames(json_read::FileReader& r, const json_read::Path& p, const Visual& v);

// The names of a visual's parts (unnamed parts have none).
std::vector<std::string> PartNames(const Visual& v);

// True when the checks of the curves' parts read the file's content (a check of one file
// alone skips them otherwise).
bool CurveChecksRead(std::string_view file);

// Every rig's use by the heroes, enemies, bosses and templates with rigs of the set.
std::vector<RigModelUse> RigModelUses(const ContentSet& set);

// Reports, at the curve's part in animations.json, each part that a model of its rig lacks.
void CheckCurveParts(json_read::FileReader& r, const std::map<std::string, RigData>& rigs,
                     const std::vector<RigModelUse>& uses);

class LoadContext;
// The part check above over the loaded set, reported in animations.json (when it loaded).
void CheckRigCurves(LoadContext& c);

}  // namespace grimward
