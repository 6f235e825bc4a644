#pragma once
// The eye's beam: a two-point line from the muzzle to half a unit above the target, following
// both while it lives, with a flash at the muzzle and a glow at the target. Its damage point
// (a hero damage area) is armed once, where the target stands when the beam is fired.

#include "engine/core/Object.h"
#include "engine/render/Components.h"

class TakeDamageKnight;

class LazerEyed : public engine::Component {
 public:
  static constexpr float kAboveTarget = 0.5f;

  engine::Ref<engine::GameObject> StartPos, EndPos;
  engine::Ref<engine::GameObject> EfFlash, EfHit;
  engine::Ref<engine::LineRenderer> Line;
  engine::Ref<TakeDamageKnight> PoinTakeDamage;

  void SetInforLaser(engine::GameObject* _startPos, engine::GameObject* _endPos, int _Damage);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ClearLine();
};
