/*
 * Decides when a hurt hero goes to heal and where. Goal must be called repeatedly with the current
 * health: the call that turns healing on searches the zones and stores the spot, later calls
 * return it, and recovery or death clears it so that the next need searches afresh.
 */
#include "app/shop/HealSteering.h"

#include <cmath>

#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"

namespace grimward::shop {

namespace {

float Flat(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float Length(const std::vector<engine::Vec3>& corners) {
  float n = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) n += Flat(corners[i - 1], corners[i]);
  return n;
}

}  // namespace

bool WantsHeal(int health, int maxHealth, bool healing) {
  if (maxHealth <= 0) return false;
  double share = static_cast<double>(health) / maxHealth;
  // Two thresholds keep the hero from turning back at once: of 100 health, 39 starts the healing
  // and 40 does not, but once started it goes on at 94 and ends at 95.
  return healing ? share < kHealedAt : share < kHealBelow;
}

std::optional<engine::Vec3> HealSteering::Goal(engine::World& world, engine::Vec3 p, int health,
                                               int maxHealth, bool dead) {
  const bool was = healing_;
  healing_ = !dead && WantsHeal(health, maxHealth, healing_);
  if (!healing_) {
    spot_.reset();
    return std::nullopt;
  }
  // Looked for once as the hero starts healing: zones do not come and go within a fight.
  if (was) return spot_;
  // The nearest zone by path whose middle the path reaches.
  engine::GameObject* zones = world.Find("World/BuffZones");
  auto& mesh = engine::NavMesh::Of(world);
  if (!zones || !mesh.built()) return std::nullopt;
  float best = kHealReach;
  for (int i = 0; i < zones->transform().childCount(); ++i) {
    engine::GameObject& z = zones->transform().GetChild(i).gameObject();
    auto* col = z.GetComponent<engine::Collider>();
    engine::Vec3 c = z.transform().position();
    if (!z.activeInHierarchy() || !col || !mesh.FindPath(p, c, corners_)) continue;
    // The path must end within half the zone's radius of its middle, so one that stops short
    // outside is not taken.
    if (Flat(corners_.back(), c) > col->radius * 0.5f) continue;
    float length = Length(corners_);
    if (length < best) best = length, spot_ = c;
  }
  return spot_;
}

}  // namespace grimward::shop
