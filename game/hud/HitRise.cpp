#include "game/hud/HitRise.h"

#include "engine/core/World.h"
#include "engine/math/Math.h"

void HitRise::OnEnable() {
  age = 0;
  if (auto* l = label.get()) l->color.a = 1;
}

void HitRise::Update() {
  float dt = world().time().deltaTime();
  age += dt;
  transform().Translate({0, riseSpeed * dt, 0}, engine::Space::World);
  // The text's own colour comes from whoever set it; only its opacity fades.
  if (auto* l = label.get(); l && life > 0) l->color.a = 1 - engine::mathf::Clamp01(age / life);
}
