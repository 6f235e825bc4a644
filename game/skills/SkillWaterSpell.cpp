/*
 * Waits out a delay after each enabling, then places a ring of markers around the caster and plays
 * one sound. The first marker lies along world +z and the others at yaws given by FanOffset, so
 * the default count of 6 asks for seven.
 */
#include "game/skills/SkillWaterSpell.h"

#include "engine/services/Log.h"
#include "game/bosses/BossRules.h"
#include "game/bosses/SkillEnemy.h"
#include "game/skills/DelaySkill.h"
#include "game/state/SoundControl.h"

using engine::Vec3;

void SkillWaterSpell::OnEnable() {
  Invoke(timeDelay, [this] { AddWaterSpell(&gameObject(), kRange, kAngle, kCount, Damage); });
}

void SkillWaterSpell::AddMarker(Vec3 at) {
  auto* lib = SkillEnemy::Instance();
  engine::GameObject* go = lib ? lib->getEFWaterSpell() : nullptr;
  if (!go) return;
  if (auto* d = go->GetComponent<DelaySkill>()) d->Damage = Damage;
  go->transform().set_position(at);
  go->SetActive(true);
}

void SkillWaterSpell::AddWaterSpell(engine::GameObject* _startPos, float _range, float _angle,
                                    int _numbl, int /*_dmg*/) {
  if (!_startPos) return;
  engine::Log().Debug("Call SHoot");
  Vec3 centre = _startPos->transform().position();
  AddMarker(centre + Vec3{0, 0, _range});
  for (int i = 1; i <= _numbl; ++i) {
    // The length 3 has no effect, since the vector is normalized and scaled by _range below.
    // Turning about the up axis keeps each marker at the centre's height.
    Vec3 dir = engine::Quat::AngleAxis(bosses::FanOffset(i, _angle), Vec3::up()) * Vec3{0, 0, 3};
    engine::Log().Debug("vtm:({}, {}, {})", dir.x, dir.y, dir.z);
    AddMarker(centre + engine::Normalized(dir) * _range);
  }
  if (auto* s = SoundControl::Instance()) s->PlayOther(AudEF);
}
