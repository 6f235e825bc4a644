#pragma once
// The red zone: while its target stands inside it, a meteorite marker falls on the target
// about once a second. 4 s after each enabling it plays its hide clip, whose end event calls
// HideEF.

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

class RedZone : public engine::Component {
 public:
  // Seconds from the zone's enabling to its hide clip.
  static constexpr float kLifeTime = 4;

  engine::Ref<engine::GameObject> target;
  float timeAttack = 1;
  float rangeZone = 3;
  float cdTimeAttack = 0;
  int Damage = 0;
  engine::Ref<engine::Animator> AnimEF;
  // The boss that cast it: its fight report counts the meteorites' damage.
  engine::Ref<engine::GameObject> castBy;

  void SetInforZone(engine::GameObject* _tg, int _dmg);
  void HideEF();

 protected:
  void OnEnable() override;
  void Update() override;
  bool OnMessage(std::string_view message) override;

 private:
  void CheckZone();
  void AddMeteorite();
};
