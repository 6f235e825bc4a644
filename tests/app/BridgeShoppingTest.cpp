// The bot pays a toll bridge only for a healing zone behind it, keeps that toll from the other
// errands, and heals in a zone it can walk to.
#include <gtest/gtest.h>

#include "app/shop/BridgeErrand.h"
#include "app/shop/HealSteering.h"
#include "app/shop/MasterErrand.h"
#include "app/shop/PetErrands.h"
#include "content/AlliesAssembly.h"
#include "content/WorldLayout.h"
#include "engine/core/World.h"

namespace {

using namespace grimward::shop;
using engine::Vec3;
using grimward::BoxData;
using grimward::BridgeData;
using grimward::SceneLayout;

// A bridge is its id, the toll still due, the full price and whether it heals.
ShopState With(long long gold, std::vector<BridgeState> bridges) {
  ShopState s;
  s.gold = gold;
  s.bridges = std::move(bridges);
  return s;
}

// The gold is held against what is still due, not the full price: 300 gold pays the last 250 of a
// 600 toll and leaves 50. A toll the gold can't cover is not saved up for, so with 599 all of it
// stays spendable.
TEST(BridgeShopping, PaysOnlyAHealingBridgeItCanPayOffWhole) {
  struct Case {
    const char* what;
    long long gold;
    BridgeState bridge;
    bool pays;
    long long spendable;
  };
  const Case cases[] = {
      {"heals, affordable", 700, {0, 600, 600, true}, true, 100},
      {"heals, exactly affordable", 600, {0, 600, 600, true}, true, 0},
      {"heals, part paid before", 300, {0, 250, 600, true}, true, 50},
      {"heals, short of the toll", 599, {0, 600, 600, true}, false, 599},
      {"nothing behind it", 5000, {0, 600, 600, false}, false, 5000},
      {"paid off already", 5000, {0, 0, 600, true}, false, 5000},
  };
  for (const Case& c : cases) {
    ShopState s = With(c.gold, {c.bridge});
    std::optional<ShopChoice> got = DecideBridge(s, ShopPolicy::basic, 0);
    EXPECT_EQ(got.has_value(), c.pays) << c.what;
    // Read before ApplyBridge below, which takes the toll out of the same state.
    EXPECT_EQ(SpendableGold(s), c.spendable) << c.what;
    if (!got) continue;
    EXPECT_EQ(got->station, "bridge");
    EXPECT_EQ(got->action, "pay");
    EXPECT_EQ(got->price, c.bridge.remaining) << c.what;
    EXPECT_EQ(got->coin, CoinUpgrade::Gold);
    ApplyBridge(s, *got);
    EXPECT_EQ(s.gold, c.gold - c.bridge.remaining);
    EXPECT_FALSE(DecideBridge(s, ShopPolicy::basic, 0)) << "paid once";
  }
  EXPECT_FALSE(DecideBridge(With(5000, {{0, 600, 600, true}}), ShopPolicy::none, 0));
  EXPECT_FALSE(DecideBridge(With(5000, {{0, 600, 600, true}}), ShopPolicy::basic, 1)) << "no such";
  // Two healing bridges: the toll of each one the gold still covers is kept.
  EXPECT_EQ(SpendableGold(With(1000, {{0, 600, 600, true}, {1, 300, 300, true}})), 100);
  // After the first toll 200 is left, too little for the second one's 300, so only the first is
  // kept. With 1000 both are, leaving 100.
  EXPECT_EQ(SpendableGold(With(800, {{0, 600, 600, true}, {1, 300, 300, true}})), 200);
}

TEST(BridgeShopping, TheOtherGoldErrandsLeaveTheTollOfAWorthyBridgeUntouched) {
  ShopState s = With(650, {{0, 600, 600, true}});
  s.hero.Damage = 100;
  s.hero.Health = 800;
  s.master = {{typeNPCUpgrade::Damage, 0, 100, 10, 100, CoinUpgrade::Gold}};
  EXPECT_FALSE(MasterDecide(s, ShopPolicy::basic)) << "50 spendable, the line costs 100";
  // 700 less the toll of 600 is exactly the line's cost of 100, and exactly enough is enough.
  s.gold = 700;
  EXPECT_TRUE(MasterDecide(s, ShopPolicy::basic));
  s.bridges[0].heals = false;
  s.gold = 650;
  EXPECT_TRUE(MasterDecide(s, ShopPolicy::basic)) << "a bridge not worth paying keeps nothing";

  ShopState d = With(1000, {{0, 600, 600, true}});
  d.pets.dragonOpen = true;
  d.pets.dragons = {{0, true, false, 800, 1, 20, 4}};
  EXPECT_FALSE(DecideDragon(d, ShopPolicy::basic)) << "400 spendable, the dragon costs 800";
  d.gold = 1400;
  // The same limit for the dragon: 1400 - 600 = 800, its whole price.
  EXPECT_TRUE(DecideDragon(d, ShopPolicy::basic));
}

// A floor of 60 x 40 with two bridges in walls: bridge 0 closes a bay holding a healing zone,
// bridge 1 a bay with nothing in it. Built by the scene's own layout code from this data.
struct Bays : ::testing::Test {
  engine::World w;
  SceneLayout layout;

  // Takes the ids of the bridges that start open. The layout must be complete before
  // BuildWorldLayout reads it, and BuildBridges needs the refs that call returns.
  void Build(std::vector<int> open = {}) {
    // Centred half a unit down and one unit high, so the floor's top is at y = 0, where the tests
    // place the hero.
    layout.ground = {{{0, -0.5f, 0}, {60, 1, 40}}};
    auto wall = [](Vec3 c, Vec3 s) { return BoxData{c, s}; };
    // Bays at x < -20 and x > 20, each shut by its bridge's wall at x = -20 or 20.
    layout.walls = {
        wall({-25, 1.5f, -5.5f}, {10, 3, 1}),      wall({-25, 1.5f, 5.5f}, {10, 3, 1}),
        wall({-20, 1.5f, -12.75f}, {1, 3, 14.5f}), wall({-20, 1.5f, 12.75f}, {1, 3, 14.5f}),
        wall({25, 1.5f, -5.5f}, {10, 3, 1}),       wall({25, 1.5f, 5.5f}, {10, 3, 1}),
        wall({20, 1.5f, -12.75f}, {1, 3, 14.5f}),  wall({20, 1.5f, 12.75f}, {1, 3, 14.5f})};
    for (int id : {0, 1}) {
      // Points from the bridge to the middle of the floor, so the pay zone lies outside the bay:
      // for bridge 0 it is centred at x = -17.5, before the wall at -20.
      float x = id == 0 ? -20.0f : 20.0f, toward = id == 0 ? 1.0f : -1.0f;
      BridgeData b;
      b.id = id;
      b.pos = {x, 0, 0};
      b.price = 600;
      // 11 long, it fills the gap from z = -5.5 to 5.5 between the wall pieces; a shorter box
      // would leave a way into the bay.
      b.wallBox = {{x, 1.5f, 0}, {1, 3, 11}};
      b.zoneBox = {{x + toward * 2.5f, 1, 0}, {3, 2, 6}};
      layout.bridges.push_back(b);
    }
    layout.buffZones = {{{-25, 0, 0}, 2}};
    grimward::WorldLayoutOptions options;
    options.openBridges = std::move(open);
    grimward::WorldRefs refs = grimward::BuildWorldLayout(w, layout, options);
    // The path tests rest on this. A failed ASSERT leaves only Build, not the test that called it.
    ASSERT_TRUE(refs.navBuilt);
    grimward::BuildBridges(w, layout, refs);
  }
};

TEST_F(Bays, ABridgeHealsWhenAHealingZoneLiesBeyondItsWall) {
  Build();
  ShopState s;
  // The errand of bridge 0 still lists both bridges, which the shared toll keeping needs.
  BridgeErrand(0).observe(w, s);
  ASSERT_EQ(s.bridges.size(), 2u);
  EXPECT_TRUE(s.bridges[0].heals);
  EXPECT_FALSE(s.bridges[1].heals);
  EXPECT_EQ(s.bridges[0].remaining, 600);
  // Works on a copy holding just the toll, so the observed state stays as it was.
  EXPECT_TRUE(DecideBridge(
      [&] {
        ShopState t = s;
        t.gold = 600;
        return t;
      }(),
      ShopPolicy::basic, 0));
}

TEST(HealSteering, GoesBelowTheShareAndStaysUntilNearlyWhole) {
  struct Step {
    int health;
    bool healing;
  };
  // 1000 health: under 400 it starts, from 950 it stops.
  const Step steps[] = {{500, false}, {399, true},  {600, true}, {949, true},
                        {950, false}, {500, false}, {0, true}};
  bool healing = false;
  for (const Step& s : steps) {
    // Each answer is fed into the next call, which is why 500 is no reason to heal on its own
    // while 600 is, once healing has begun.
    healing = WantsHeal(s.health, 1000, healing);
    EXPECT_EQ(healing, s.healing) << s.health;
  }
  // With a maximum of 0 there is no share to compare, so the answer is no.
  EXPECT_FALSE(WantsHeal(0, 0, false)) << "no health to speak of";
}

TEST_F(Bays, TheHeroHealsOnlyInAZoneItsPathReaches) {
  Build();
  HealSteering shut;
  // 100 of 1000 is far below the share that starts healing, so only the blocked path can refuse.
  EXPECT_FALSE(shut.Goal(w, {0, 0, 0}, 100, 1000, false)) << "behind a closed bridge";
}

TEST_F(Bays, AnOpenBridgeLetsTheHeroHealBehindIt) {
  Build({0});
  // One object for the calls below, whose order matters: the call at 300 health starts the healing
  // that the one at 900 carries on and the one at 960 ends.
  HealSteering heal;
  EXPECT_FALSE(heal.Goal(w, {0, 0, 0}, 500, 1000, false)) << "not hurt enough";
  auto spot = heal.Goal(w, {0, 0, 0}, 300, 1000, false);
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->x, -25, 1e-3);
  EXPECT_TRUE(heal.Goal(w, {-25, 0, 0}, 900, 1000, false)) << "until nearly whole";
  EXPECT_FALSE(heal.Goal(w, {-25, 0, 0}, 960, 1000, false));
  // 300 health would ask for healing, so the last argument alone decides.
  EXPECT_FALSE(heal.Goal(w, {0, 0, 0}, 300, 1000, true)) << "dead";
  // A fresh object, with no healing carried over. From this corner the zone is about 48 away in a
  // straight line, against 25 from the middle.
  HealSteering far;
  EXPECT_FALSE(far.Goal(w, {19, 0, -19}, 300, 1000, false)) << "farther than the reach";
}

}  // namespace
