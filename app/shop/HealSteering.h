#pragma once
// The bot heals as a player would: hurt below a share of its health, it walks to a healing
// zone it can reach by path (one a paid-off bridge opened, say) and stands in it, shooting
// from there, until it is nearly whole again; then it fights on.

#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace grimward::shop {

// Below this share of its maximum health the hero goes to heal; from this share on it leaves.
inline constexpr double kHealBelow = 0.4, kHealedAt = 0.95;
// The longest walk to a healing zone, in path length.
inline constexpr float kHealReach = 45;

// Whether the hero heals now, from whether it was healing. Pure.
bool WantsHeal(int health, int maxHealth, bool healing);

class HealSteering {
 public:
  // The middle of the healing zone a hero at `at` walks to or stands in, none while it fights.
  std::optional<engine::Vec3> Goal(engine::World& world, engine::Vec3 at, int health, int maxHealth,
                                   bool dead);

 private:
  bool healing_ = false;
  std::optional<engine::Vec3> spot_;
  std::vector<engine::Vec3> corners_;
};

}  // namespace grimward::shop
