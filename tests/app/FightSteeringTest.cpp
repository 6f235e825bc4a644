// The bot's fight steering keeps out of closed toll zones and finds its way off a stray spot.
#include <gtest/gtest.h>

#include <cmath>

#include "app/shop/FightSteering.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/allies/BridgeControl.h"

namespace {

using namespace grimward::shop;
using engine::Vec2;
using engine::Vec3;

// Compares by distance, so rounding left by normalising passes; a NaN in either vector makes the
// comparison false and fails the check.
bool Near(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-3f; }

// A toll zone of 3 x 6 around (-27, 60), as a bridge beside the arena's wall has.
const std::vector<GroundBox> kZone{{-28.5f, 57, -25.5f, 63}};

TEST(FightSteering, KeepsOutOfATollZoneButGoesWhereverElseItWants) {
  // Keeps the diagonal heading at unit length. The slide case expects {0, 1}, not {0, r}: the
  // blocked part is dropped and what remains is brought back to full length.
  const float r = std::sqrt(0.5f);
  struct Case {
    const char* what;
    Vec3 at;
    Vec2 dir, want;
  };
  // Vec2's y is world z here. Inside the zone the wanted heading is ignored and the nearest side
  // wins: (-26, 62.8) is 0.2 from z = 63 but 0.5 from x = -25.5, so it leaves along +z.
  const Case cases[] = {
      {"far away: unchanged", {0, 0, 60}, {-1, 0}, {-1, 0}},
      {"in the margin heading in: slides along the side", {-24.5f, 0, 60}, {-r, r}, {0, 1}},
      {"in the margin heading straight in: stops", {-24.5f, 0, 60}, {-1, 0}, {0, 0}},
      {"in the margin heading out: unchanged", {-24.5f, 0, 60}, {1, 0}, {1, 0}},
      {"in the margin below, heading up: stops", {-27, 0, 56}, {0, 1}, {0, 0}},
      {"in the zone: out by the nearest side", {-26, 0, 62.8f}, {-1, 0}, {0, 1}},
      {"in the zone standing still: out all the same", {-28, 0, 60}, {0, 0}, {-1, 0}},
  };
  for (const Case& c : cases) {
    Vec2 got = KeepOut(c.at, c.dir, kZone, kZoneMargin);
    EXPECT_TRUE(Near(got, c.want)) << c.what << ": " << got.x << "," << got.y;
  }
  // The same spot and heading that stop beside the zone pass unchanged when the list is empty.
  EXPECT_TRUE(Near(KeepOut({-24.5f, 0, 60}, {-1, 0}, {}, kZoneMargin), {-1, 0})) << "no zone";
}

TEST(FightSteering, ADashThatWouldCrossAZoneIsSeen) {
  EXPECT_TRUE(Crosses({-20, 0, 60}, {-1, 0}, 14, kZone, kZoneMargin)) << "through it";
  EXPECT_TRUE(Crosses({-20, 0, 64}, {-1, 0}, 14, kZone, kZoneMargin)) << "through the margin";
  EXPECT_FALSE(Crosses({-20, 0, 60}, {1, 0}, 14, kZone, kZoneMargin)) << "away";
  // A dash of 14 from x = -10 ends at -24, still 1.5 short of the side at -25.5, so the margin has
  // to be smaller than that.
  EXPECT_FALSE(Crosses({-10, 0, 60}, {-1, 0}, 14, kZone, kZoneMargin)) << "stops short";
  EXPECT_FALSE(Crosses({-20, 0, 67}, {-1, 0}, 14, kZone, kZoneMargin)) << "passes by";
}

TEST(FightSteering, HeadsAlongThePathUnlessItStandsOffAMeshItCannotLeave) {
  const Vec3 goal{12, 0, 80};
  struct Case {
    const char* what;
    Vec3 at;
    // A last corner equal to the goal means the path gets there. That separates the two off-mesh
    // cases: one follows its first corner, the other ignores its corners and heads by goal minus
    // position, (12 + 30, 80 - 60) = (42, 20).
    std::vector<Vec3> corners;
    Vec2 want;
  };
  const Case cases[] = {
      {"on the mesh: to the first corner past its feet",
       {0, 0, 0},
       {{0, 0, 0}, {0, 0, 10}, goal},
       {0, 1}},
      {"off the mesh by a wall: onto it first", {0, 0, 0}, {{1, 0, 0}, goal}, {1, 0}},
      // A bridge opened after the mesh was built: the hero stands in the lock's gap, nearest
      // to a part behind it that no path leaves.
      {"off the mesh, the path stops short: straight at the goal",
       {-30, 0, 60},
       {{-30.5f, 0, 60}, {-30.5f, 0, 62}},
       engine::Normalized(Vec2{42, 20})},
      {"no path: straight at the goal", {0, 0, 80}, {}, {1, 0}},
  };
  for (const Case& c : cases) {
    Vec2 got = PathHeading(c.at, goal, c.corners);
    EXPECT_TRUE(Near(got, c.want)) << c.what << ": " << got.x << "," << got.y;
  }
}

TEST(FightSteering, OnlyTheZonesOfBridgesStillClosedAreKeptOutOf) {
  engine::World w;
  engine::GameObject& bridges = w.CreateEmpty("Bridges", &w.CreateEmpty("World").transform());
  for (int id : {0, 1}) {
    engine::GameObject& bridge = w.CreateEmpty("Bridge" + std::to_string(id), &bridges.transform());
    // Bridge 0 still has 600 to pay and counts as closed; bridge 1 has nothing left to pay.
    bridge.AddComponent<BridgeControl>().CoinUnlock = id == 0 ? 600 : 0;
    engine::GameObject& zone = w.CreateEmpty("ColBridge", &bridge.transform());
    zone.transform().set_position({id == 0 ? -27.0f : 25.0f, 1, 60});
    auto& col = zone.AddComponent<engine::Collider>();
    col.shape = engine::Collider::Shape::Box;
    col.size = {3, 2, 6};
    col.isTrigger = true;
  }
  std::vector<GroundBox> zones = ClosedBridgeZones(w);
  // Asserted, not expected, because the lines below read zones[0]. Its bounds show which bridge
  // was kept: -27 ± 1.5 in x and 60 ± 3 in z, with the collider's height left out.
  ASSERT_EQ(zones.size(), 1u) << "a paid-off bridge's zone is ground like any other";
  EXPECT_NEAR(zones[0].minX, -28.5f, 1e-4f);
  EXPECT_NEAR(zones[0].maxX, -25.5f, 1e-4f);
  EXPECT_NEAR(zones[0].minZ, 57, 1e-4f);
  EXPECT_NEAR(zones[0].maxZ, 63, 1e-4f);
}

}  // namespace
