#pragma once
// The water spell caster: 1.8 s after each enabling it puts a ring of eruption markers
// around itself, 10 units out at fixed world yaws, whatever the boss's facing.

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

class SkillWaterSpell : public engine::Component {
 public:
  static constexpr float kDelay = 1.8f;

  int Damage = 123;
  float timeDelay = kDelay;
  engine::ClipRef AudEF;

  // The ring's radius, fan angle in degrees and count after the first marker.
  static constexpr float kRange = 10, kAngle = 60;
  static constexpr int kCount = 6;

  void SetInfor(int _dmg) { Damage = _dmg; }
  // _dmg is not used: the markers take the caster's Damage.
  void AddWaterSpell(engine::GameObject* _startPos, float _range, float _angle, int _numbl,
                     int _dmg);

 protected:
  void OnEnable() override;

 private:
  void AddMarker(engine::Vec3 at);
};
