#pragma once
// Steps shared by the enemy and the boss units.

#include <functional>

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace enemies {

float HorizontalDistance(engine::Vec3 a, engine::Vec3 b);
// Turns body toward the horizontal part of v, at most 360 degrees per second.
void TurnBody(engine::GameObject* body, engine::Vec3 v, float dt);
// A hero bullet (while it can still hurt) or hero damage area entering the unit self:
// hit(damage, crit) is called; a bullet is then told it hit. False for anything else.
bool TakeHeroHit(engine::Collider& other, engine::GameObject& self,
                 const std::function<void(int damage, int crit)>& hit);
// The death burst at pos.
void DeathEffect(engine::Vec3 pos);
// Three coin pickups of the given value bursting from pos.
void DropCoins(engine::Vec3 pos, int coinValue);
// A hit text with the damage at pos plus a random offset in the unit disc.
void ShowHitText(engine::World& w, engine::Vec3 pos, int d, int crit);

}  // namespace enemies
