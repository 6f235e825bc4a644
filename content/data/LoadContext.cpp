/*
 * Resolves the ids one data file uses for sounds, rigs and templates of files loaded earlier, and
 * reports those that lead nowhere. Each check asks Loaded first and then searches `set`, so a null
 * result means either a reported problem or a referenced file that was not loaded.
 */
#include "content/data/LoadContext.h"

#include <cstdio>

namespace grimward {

using namespace json_read;

std::string Num(double v) {
  char buf[32];
  // Six significant digits at most: 0.75 prints as "0.75", 1234567 as "1.23457e+06".
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The empty id is settled before Loaded is asked, so a missing required sound is reported even
// when audio.json did not load.
void LoadContext::Clip(FileReader& r, const Path& path, const std::string& id, bool required) {
  if (id.empty()) {
    if (required) r.Error(path, "needs a sound id");
    return;
  }
  if (Loaded("audio.json") && !set.audio.clips.count(id))
    r.Error(path, "unknown sound \"" + id + "\" (not in audio.json)");
}

const RigData* LoadContext::Rig(FileReader& r, const Path& path, const std::string& id,
                                std::optional<RigKind> kind) {
  if (!Loaded("animations.json")) return nullptr;
  const RigData* rig = set.Rig(id);
  if (!rig) {
    r.Error(path, "unknown rig \"" + id + "\" (not in animations.json)");
    return nullptr;
  }
  // Without a `kind` any rig passes; with one, a caller never receives a rig of another kind.
  if (kind && rig->kind != *kind) {
    r.Error(path, "rig \"" + id + "\" is a " + std::string(EnumName(rig->kind)) + " rig, needs " +
                      std::string(EnumName(*kind)));
    return nullptr;
  }
  return rig;
}

const TemplateData* LoadContext::Template(FileReader& r, const Path& path, const std::string& id,
                                          std::optional<TemplateKind> kind) {
  if (!Loaded("templates.json")) return nullptr;
  const TemplateData* t = set.Template(id);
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

}  // namespace grimward
