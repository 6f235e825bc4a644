/*
 * Finds the skill a boss is winding up and paints its shape on the ground before the blow lands.
 * ReadTelegraph matches the playing clip to the boss's last slot and turns the clip time into a
 * progress from 0 to 1; DrawTelegraph paints the full shape and, for the part that grows, a second
 * one scaled by that progress. Draw only a Telegraph for which ReadTelegraph returned true, since
 * look may be null otherwise.
 */
#include "app/window/BossTelegraphs.h"

#include <algorithm>
#include <string>

#include "game/bosses/BossControl.h"
#include "game/bosses/BossRules.h"

namespace grimward::fx {

namespace {
using engine::Vec3;

// The time in the clip at which it casts slot's skill (its "PlaySkill<slot>" event).
bool CastTime(const engine::AnimClip& clip, int slot, float& at) {
  const std::string call = "PlaySkill" + std::to_string(slot);
  for (const auto& e : clip.events)
    if (e.function == call) {
      at = e.time;
      // A cast at time 0 leaves no wind-up to show, and refusing it keeps ReadTelegraph from
      // dividing by zero.
      return at > 0;
    }
  return false;
}

// Drops the height so directions lie level; a vector with almost no horizontal part has no
// direction to keep and falls back to +z.
Vec3 Flat(Vec3 v) {
  v.y = 0;
  return v.sqrMagnitude() > 1e-8f ? engine::Normalized(v) : Vec3{0, 0, 1};
}
}  // namespace

bool ReadTelegraph(const BossControl& boss, const TelegraphLookData& data, Telegraph& out) {
  const int slot = boss.lastSlot;
  const engine::Animator* anim = boss.Anim.get();
  if (boss.isDie || boss.attackDone || slot < 1 || slot > 3 || !anim || !anim->controller ||
      anim->controller->layers.empty())
    return false;
  const auto& states = anim->controller->layers[0].states;
  // Slot n plays state n + 1, so slot 3 needs at least five states in the first layer.
  if (slot + 1 >= static_cast<int>(states.size())) return false;
  const engine::AnimClip& clip = states[static_cast<std::size_t>(slot + 1)];
  float castAt = 0;
  if (anim->currentState() != clip.name || !CastTime(clip, slot, castAt)) return false;
  const float t = anim->stateTime();
  if (t >= castAt) return false;
  const TypeSkillBoss skill = slot == 1 ? boss.typeSk1 : slot == 2 ? boss.typeSk2 : boss.typeSk3;
  const auto& vt = slot == 1 ? boss.vtSkill1 : slot == 2 ? boss.vtSkill2 : boss.vtSkill3;
  auto look = data.skills.find(std::string(EnumName(skill)));
  if (look == data.skills.end()) return false;
  // Points into data.skills rather than copying, so data must outlive the Telegraph and keep this
  // entry.
  out.look = &look->second;
  out.self = boss.transform().position();
  const engine::GameObject* body = boss.Body.get();
  out.facing = Flat((body ? body->transform() : boss.transform()).forward());
  const engine::GameObject* target = boss.targetAttack.get();
  out.hasTarget = target != nullptr;
  if (target) out.target = target->transform().position();
  out.count = vt[0];
  out.angle = static_cast<float>(vt[2]);
  // With the cast at 0.8 s, a clip time of 0.2 s gives 0.25.
  out.progress = std::clamp(t / castAt, 0.0f, 1.0f);
  return true;
}

void DrawTelegraph(const Telegraph& t, const TelegraphLookData& data, gfx::EffectCanvas& canvas) {
  const TelegraphData& look = *t.look;
  engine::Color fill = data.fill, rim = data.rim, core = data.rim;
  // The fill starts at 60% of its own opacity and reaches all of it at the strike.
  fill.a *= 0.6f + 0.4f * t.progress;
  core.a *= 0.45f;
  switch (look.shape) {
    case TelegraphShape::Zone: {
      Vec3 c = t.self;
      if (look.at == TelegraphAt::Ahead) c = t.self + t.facing * look.ahead;
      if (look.at == TelegraphAt::Target) {
        if (!t.hasTarget) return;
        c = t.target;
      }
      canvas.Disc(c, look.radius, fill, look.radius * 0.12f, rim);
      // The inner disc grows to the rim as the strike comes.
      canvas.Disc(c, look.radius * t.progress, core, 0, rim);
      if (look.spread > 0) canvas.Ring(c, look.spread, 0.18f, rim);
      break;
    }
    case TelegraphShape::Beam: {
      Vec3 dir = t.facing;
      if (t.hasTarget && look.at == TelegraphAt::Target) dir = Flat(t.target - t.self);
      canvas.Band(t.self, t.self + dir * look.length, look.width, fill);
      canvas.Band(t.self, t.self + dir * (look.length * t.progress), look.width * 0.45f, rim);
      break;
    }
    case TelegraphShape::Fan: {
      if (!t.hasTarget) return;
      // A count below 1 still draws one line.
      for (int i = 1; i <= std::max(t.count, 1); ++i) {
        Vec3 dir = bosses::FanDirection(t.self, t.target, i, t.angle);
        if (dir.sqrMagnitude() < 1e-8f) continue;
        canvas.Band(t.self, t.self + dir * look.length, look.width, fill);
        canvas.Band(t.self, t.self + dir * (look.length * t.progress), look.width * 0.5f, rim);
      }
      break;
    }
  }
}

}  // namespace grimward::fx
