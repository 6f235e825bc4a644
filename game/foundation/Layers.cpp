/*
 * Clears the whole layer collision matrix and then opens the pairs in kContacts; the clearing has
 * to come first, and a layer added to kLayerNames starts with no contacts.
 */
#include "game/foundation/Layers.h"

#include <utility>

#include "engine/physics/Physics.h"

void ApplyLayerContacts(engine::Physics& physics) {
  constexpr int n = static_cast<int>(kLayerNames.size());
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) physics.SetLayerCollision(a, b, false);
  using L = GameLayer;
  constexpr std::pair<L, L> kContacts[] = {
      {L::HeroShot, L::Enemy}, {L::HeroShot, L::BossHitbox}, {L::HeroShot, L::Wall},
      {L::EnemyShot, L::Hero}, {L::Zone, L::Hero},           {L::Enemy, L::Hero},
  };
  for (auto [a, b] : kContacts) physics.SetLayerCollision(LayerIndex(a), LayerIndex(b), true);
}
