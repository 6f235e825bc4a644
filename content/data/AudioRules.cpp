// The rules of audio.json.
#include "content/data/LoadContext.h"

namespace grimward {

using namespace json_read;

// Each key under clips becomes that clip's id. The clips are stored before the roles are checked,
// since ctx.Clip is handed only an id and not the list. Role names are copied whether or not their
// check found an error.
void LoadAudio(LoadContext& ctx) {
  FileReader r(ctx.report, "audio.json");
  AudioFile f;
  if (!ctx.Open("audio.json", r, f)) return;
  const Path clipsRoot("/clips");
  for (auto& [id, c] : f.clips) {
    const Path p = clipsRoot.Key(id);
    c.id = id;
    if (!(c.length > 0)) r.Error(p + "/length", "must be > 0");
    if (c.vol < 0 || c.vol > 1) r.Error(p + "/vol", "must be in 0..1");
  }
  ctx.set.audio.clips = std::move(f.clips);
  ctx.Clip(r, "/roles/click", f.roles.click);
  ctx.Clip(r, "/roles/hit", f.roles.hit);
  ctx.Clip(r, "/roles/bgm", f.roles.bgm);
  ctx.Clip(r, "/roles/jingle", f.roles.jingle);
  ctx.set.audio.click = f.roles.click;
  ctx.set.audio.hit = f.roles.hit;
  ctx.set.audio.bgm = f.roles.bgm;
  ctx.set.audio.jingle = f.roles.jingle;
}

}  // namespace grimward
