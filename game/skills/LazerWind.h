#pragma once
// The ice beam: 1 s after each enabling it makes its damage object (a DamageEnemy over the
// beam's shape) as a child. The damage object destroys itself after its effect, and is
// destroyed with the beam's hiding at the latest, so no beam hurts twice.

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Components.h"

class LazerWind : public engine::Component {
 public:
  static constexpr float kDelayAddDamage = 1;

  int Damage = 0;
  engine::Prefab DamageLazer;
  float delayTimeAddDamage = kDelayAddDamage;
  std::vector<engine::Ref<engine::ParticleSystem>> ListParticle;

  void SetInfor(int _dmg, engine::Color _cl);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AddDamage();
  std::vector<engine::Ref<engine::GameObject>> made_;
};
