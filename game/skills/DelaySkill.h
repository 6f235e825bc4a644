#pragma once
// A strike marker: shows its effect after timeDelayAddSkill and strikes after timeDelayDamage
// with a pooled damage area, each time it is enabled. The template hides it afterwards.

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "game/foundation/GameTypes.h"

class DelaySkill : public engine::Component {
 public:
  static constexpr float kDelayAddSkill = 1, kDelayDamage = 2;

  ::typeSkill typeSkill = ::typeSkill::Null;
  float timeDelayAddSkill = kDelayAddSkill;
  float timeDelayDamage = kDelayDamage;
  int Damage = 0;
  float RangeDamage = 1;
  engine::ClipRef Aud_Hit;

  void SetInforSkill(int _DMG) { Damage = _DMG; }

 protected:
  void OnEnable() override;

 private:
  void AddSkill();
  void AddDamage();
};
