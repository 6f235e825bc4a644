// The rules of tutorial.json.
#include <cmath>

#include "content/data/LoadContext.h"

namespace grimward::json_read {

namespace {
struct TutorialFile {
  std::string schema;
  TutorialData tutorial;
};
}  // namespace

// All arguments are evaluated before All is called, so each field is read even when another fails.
// Their order is unspecified, so no read may depend on another.
bool Fields(Obj& o, TutorialPanelData& p) {
  return All(o.Req("text", p.text), o.Req("image", p.image));
}
// The key "template" holds the enemy type. The two optional values stay unset when absent, which
// CheckDemoEnemies tells apart from a given 0.
bool Fields(Obj& o, DemoEnemyData& d) {
  return All(o.Req("template", d.type), o.Req("level", d.level), o.Req("pos", d.pos),
             o.Opt("healthDefault", d.healthDefault), o.Opt("damageDefault", d.damageDefault));
}
bool Fields(Obj& o, TutorialFile& f) {
  TutorialData& t = f.tutorial;
  return All(o.Req("schema", f.schema), o.Req("panels", t.panels), o.Req("hint", t.hint),
             o.Req("guideModel", t.guideModel), o.Req("guidePos", t.guidePos),
             o.Req("demoEnemies", t.demoEnemies), o.Req("timeResetEnemy", t.timeResetEnemy),
             o.Req("policy", t.policy));
}

}  // namespace grimward::json_read

namespace grimward {

using namespace json_read;

namespace {

// Panel lines longer than this run past the panel's text box at its font size.
constexpr std::size_t kMaxLineChars = 52;
// The practice targets' search reach with the usual RankCheck of 30.
constexpr float kPracticeReach = 24;

// Splits at '\n' and measures each line. "ab\ncd" finds the break at 2 (length 2), goes on from 3,
// finds no further break and measures 5 - 3 = 2.
void CheckText(FileReader& r, const Path& p, const std::string& text) {
  if (text.empty()) r.Error(p, "must not be empty");
  std::size_t start = 0;
  // <= rather than < lets a text that ends in a line break run one more round with an empty line,
  // and an empty text run once. Both leave at the npos test.
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::size_t len = (nl == std::string::npos ? text.size() : nl) - start;
    if (len > kMaxLineChars)
      r.Warn(p, "a line of " + std::to_string(len) + " characters may not fit the panel (at most " +
                    std::to_string(kMaxLineChars) + ")");
    // Needed before the next step: npos + 1 wraps to 0 and the search would start over.
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
}

void CheckDemoEnemies(LoadContext& ctx, FileReader& r, const TutorialData& t) {
  if (t.demoEnemies.empty())
    r.Error("/demoEnemies", "needs >= 1 practice target");
  else if (t.demoEnemies.size() < 3)
    r.Warn("/demoEnemies", "fewer than 3 practice targets: the player must kill one twice");
  // The zero vector is a stand-by for a scene that did not load; the distance test below asks
  // Loaded again and so does not use it. The scene has to be loaded before the tutorial.
  const engine::Vec3 start = ctx.Loaded("scene.json") ? ctx.set.scene.heroStart : engine::Vec3{};
  const Path root("/demoEnemies");
  for (std::size_t i = 0; i < t.demoEnemies.size(); ++i) {
    const DemoEnemyData& d = t.demoEnemies[i];
    const Path p = root.Index(i);
    if (d.level < 0 || d.level > 200) r.Error(p + "/level", "must be in 0..200");
    // A target with no health could not be fought, so 0 is refused here, while 0 damage is a valid
    // harmless target.
    if (d.healthDefault && *d.healthDefault <= 0) r.Error(p + "/healthDefault", "must be > 0");
    if (d.damageDefault && *d.damageDefault < 0) r.Error(p + "/damageDefault", "must be >= 0");
    // Looks at the type's own health only if the entry does not replace it. The null test must
    // precede the second lookup, which is dereferenced.
    if (ctx.Loaded("enemies.json") && ctx.set.Enemy(d.type) && !d.healthDefault &&
        ctx.set.Enemy(d.type)->healthDefault <= 0)
      r.Error(p + "/template", "the type has no health: give healthDefault");
    // The limit itself counts as within reach: a target 24 u away warns, one at 24.5 does not.
    if (ctx.Loaded("scene.json") && engine::Distance(d.pos, start) <= kPracticeReach)
      r.Warn(p + "/pos", "within " + Num(kPracticeReach) +
                             " u of heroStart: it attacks while the panels are read");
  }
}

}  // namespace

// Templates, enemies and the scene are consulted through ctx, so they belong before this in the
// load order. An unreadable file leaves the set's tutorial unchanged; rule errors do not.
void LoadTutorial(LoadContext& ctx) {
  FileReader r(ctx.report, "tutorial.json");
  TutorialFile f;
  if (!ctx.Open("tutorial.json", r, f)) return;
  const TutorialData& t = f.tutorial;
  if (t.panels.size() != 4) r.Error("/panels", "needs exactly 4 panels (steps 0 to 3)");
  // Runs over the panels present, whatever their number, so a wrong count does not hide problems
  // in the texts.
  for (std::size_t i = 0; i < t.panels.size(); ++i)
    CheckText(r, Idx("/panels", i) + "/text", t.panels[i].text);
  CheckText(r, "/hint", t.hint);
  ctx.Template(r, "/guideModel", t.guideModel, TemplateKind::Model);
  CheckDemoEnemies(ctx, r, t);
  if (!(t.timeResetEnemy > 0)) r.Error("/timeResetEnemy", "must be > 0");
  // One policy is known; a new one has to be added to both the test and the message.
  if (t.policy != "showWhenFlagBelow5")
    r.Error("/policy", "unknown policy \"" + t.policy + "\" (one of: showWhenFlagBelow5)");
  ctx.set.tutorial = f.tutorial;
}

}  // namespace grimward
