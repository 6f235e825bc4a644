#include "game/hud/HitRise.h"

#include "engine/core/World.h"
#include "engine/math/Math.h"

void HitRise::OnEnable() {
  age = 0;
  // A fixed spread over each number's rises, started apart per number: no draw from the game's
  // random source, so the fight is the same with the numbers shown or not.
  static constexpr float kSides[] = {-1, 0.6f, -0.3f, 1, -0.7f, 0.2f, 0.85f, -0.5f};
  drift_ = spread * kSides[static_cast<unsigned>(rises_++) % 8];
  if (auto* l = label.get()) l->color.a = 1;
}

void HitRise::Update() {
  float dt = world().time().deltaTime();
  age += dt;
  transform().Translate({drift_ * dt, riseSpeed * dt, 0}, engine::Space::World);
  // The text's own colour comes from whoever set it; only its opacity fades.
  if (auto* l = label.get(); l && life > 0) l->color.a = 1 - engine::mathf::Clamp01(age / life);
}
