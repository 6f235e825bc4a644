// The rules of animations.json.
#include "content/data/LoadContext.h"

#include <algorithm>
#include <set>
#include <vector>

#include "content/data/CurveRules.h"

namespace grimward {

using namespace json_read;

namespace {
// Every rig kind needs its states and calls.
struct RigRule {
  // The least number of states, not an exact count: a rig may have more.
  int states;
  std::vector<std::string_view> events;
  // Names the states in index order for the error text only; the clips' own names are not compared
  // with it.
  const char* what;
};

RigRule RuleOf(RigKind k) {
  switch (k) {
    case RigKind::Hero:
      return {4, {}, "idle, run, dash, death"};
    case RigKind::Enemy:
      return {4, {"Attack", "AttackDone"}, "idle, run, attack, die"};
    case RigKind::Boss:
      // The three slots are states 2, 3 and 4, which the clip length check in LoadAnimations
      // relies on.
      return {6,
              {"PlaySkill1", "PlaySkill2", "PlaySkill3", "SkillDone"},
              "idle, run, three slots, die"};
    case RigKind::Pet:
      return {3, {"Attack", "AttackDone"}, "hover, fly, shoot"};
    case RigKind::RedZone:
      return {1, {"HideEF"}, "show"};
    case RigKind::Pickup:
      return {2, {}, "bob, fly"};
    case RigKind::HitText:
    case RigKind::Prop:
      return {1, {}, "one clip"};
  }
  // Reached only by a value outside the enum, since the switch covers every named kind.
  return {1, {}, "one clip"};
}

// Searches every state and overlay, so a required call counts whichever clip of the rig makes it.
bool RigCalls(const RigData& rig, std::string_view call) {
  auto has = [&](const ClipData& c) {
    return std::any_of(c.events.begin(), c.events.end(),
                       [&](const ClipEvent& e) { return e.call == call; });
  };
  return std::any_of(rig.states.begin(), rig.states.end(), has) ||
         std::any_of(rig.overlays.begin(), rig.overlays.end(),
                     [&](const auto& kv) { return has(kv.second); });
}

void CheckClip(FileReader& r, const Path& p, const ClipData& c) {
  if (c.clip.empty()) r.Error(p + "/clip", "needs a name");
  // Written as a negated test so that a NaN length is refused too.
  if (!(c.len > 0)) r.Error(p + "/len", "must be > 0");
  for (std::size_t i = 0; i < c.events.size(); ++i) {
    const auto& e = c.events[i];
    // Both ends are allowed: in a clip of length 1, an event at 1 passes and one at 1.2 is an
    // error.
    if (e.t < 0 || e.t > c.len)
      r.Error(Idx(p + "/events", i) + "/t", "must be in 0.." + Num(c.len) + " (the clip's len)");
    if (e.call.empty()) r.Error(Idx(p + "/events", i) + "/call", "needs a message name");
  }
  CheckCurveKeys(r, p, c);
}

}  // namespace

void LoadAnimations(LoadContext& ctx) {
  FileReader r(ctx.report, "animations.json");
  AnimationsFile f;
  if (!ctx.Open("animations.json", r, f)) return;
  const Path rigsRoot("/rigs");
  for (auto& [id, rig] : f.rigs) {
    rig.id = id;
    const Path p = rigsRoot.Key(id);
    // Shared by states and overlays, because RigData::FindClip looks through both and returns the
    // first match; a repeated name would hide the later clip.
    std::set<std::string> names;
    for (std::size_t i = 0; i < rig.states.size(); ++i) {
      CheckClip(r, Idx(p + "/states", i), rig.states[i]);
      // Empty names are left out here, as CheckClip has already reported them and two of them
      // would also count as a repeat.
      if (!rig.states[i].clip.empty() && !names.insert(rig.states[i].clip).second)
        r.Error(Idx(p + "/states", i) + "/clip", "clip name used twice in this rig");
    }
    for (const auto& [param, o] : rig.overlays) {
      CheckClip(r, (p + "/overlays").Key(param), o);
      if (!o.clip.empty() && !names.insert(o.clip).second)
        r.Error((p + "/overlays").Key(param) + "/clip", "clip name used twice in this rig");
    }
    RigRule rule = RuleOf(rig.kind);
    // States are numbered from 0, so a Hero rig with three states is told that it needs states
    // 0..3 and has 3.
    if (static_cast<int>(rig.states.size()) < rule.states)
      r.Error(p + "/states", "needs states 0.." + std::to_string(rule.states - 1) + " (" +
                                 rule.what + "), has " + std::to_string(rig.states.size()));
    for (auto call : rule.events)
      if (!RigCalls(rig, call)) r.Error(p, "needs an event calling " + std::string(call));
    if (rig.kind == RigKind::Hero) {
      auto it = rig.overlays.find("isShoot");
      if (it == rig.overlays.end()) {
        r.Error(p + "/overlays", "needs an isShoot overlay (the shooting clip)");
      } else {
        // Unlike RigCalls, this looks only in the isShoot overlay: the same call made from another
        // clip does not count. The spelling must match exactly, capitals included.
        for (std::string_view call : {"SHoot", "SHootDone"}) {
          bool has = std::any_of(it->second.events.begin(), it->second.events.end(),
                                 [&](const ClipEvent& e) { return e.call == call; });
          if (!has)
            r.Error(p + "/overlays/isShoot/events", "needs an event calling " + std::string(call));
        }
      }
    }
    if (rig.kind == RigKind::RedZone && !rig.FindClip("RedZone_Hide"))
      r.Error(p, "needs a RedZone_Hide clip (it hides the zone)");
    // The size test is still needed, because a boss rig with too few states has only been reported
    // above and gets this far.
    if (rig.kind == RigKind::Boss)
      for (std::size_t s = 2; s < 5 && s < rig.states.size(); ++s)
        if (rig.states[s].len >= 10)
          r.Warn(Idx(p + "/states", s) + "/len",
                 "a slot clip of 10 s or more lets the skill failsafe fire first");
  }
  // The rigs are stored even when errors were reported, so the outcome has to be judged from the
  // report.
  ctx.set.rigs = std::move(f.rigs);
}

}  // namespace grimward
