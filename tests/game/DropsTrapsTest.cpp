/*
 * Steps bare worlds at 1/64 s to check dropped pickups, which scatter, wait and then home on the
 * hero, and a trap that drags a caught body to its rim. The pickup tests tag the hero and give it
 * no collider, while the trap tests use colliders on the hero layer. Random scatter is checked by
 * its bounds, not by exact places.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/enemies/ItemBonues.h"
#include "game/enemies/Traps.h"
#include "game/foundation/Layers.h"
#include "game/foundation/KeySave.h"

namespace {

using engine::GameObject;
using engine::Vec3;
constexpr float kStep = 1.0f / 64;

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Small : ::testing::Test {
  engine::World w;
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) w.Step(kStep);
  }
  GameObject& Body(const char* name, Vec3 at, int layer = LayerIndex(GameLayer::Hero)) {
    GameObject& go = w.CreateEmpty(name);
    go.layer = layer;
    go.transform().set_position(at);
    go.AddComponent<engine::Collider>().radius = 0.5f;
    return go;
  }
};

struct Pickups : Small {
  GameObject* hero = nullptr;
  void SetUp() override {
    hero = &w.CreateEmpty("Hero");
    hero->tag = KeySave::Player;
    hero->transform().set_position({0, 0, 0});
  }
  // The image and the glow are wired to child objects before the pickup is returned, because the
  // SetValues calls write to them at once. ListImItem holds gold first and gem second.
  ItemBonues& Pickup() {
    GameObject& go = w.CreateEmpty("ItemBonues");
    auto& item = go.AddComponent<ItemBonues>();
    item.ListImItem = {"gold", "gem"};
    GameObject& im = w.CreateEmpty("imItem", &go.transform());
    item.imItem = engine::RefTo(im.AddComponent<engine::Image>());
    GameObject& ef = w.CreateEmpty("EF", &go.transform());
    item.EF = ef.ref();
    return item;
  }
};

TEST_F(Pickups, CoinsScatterWithinTwoAtTheDeathHeightThenHomeOnTheHero) {
  for (int i = 0; i < 40; ++i) {
    ItemBonues& coin = Pickup();
    Vec3 death{10, 4, 10};
    coin.tBonues = i % 2 ? typeBonues::Gem : typeBonues::Gold;
    // The sprite follows tBonues, not the kind passed here: odd rounds pass Gold and still show
    // the gem.
    coin.SetValuesBonues(death, typeBonues::Gold, 99);
    EXPECT_EQ(coin.imItem->sprite, i % 2 ? "gem" : "gold");
    EXPECT_FALSE(coin.EF->activeSelf());
    EXPECT_LE(Flat(coin.vectorMove, death), 2.0f + 1e-5f);
    EXPECT_EQ(coin.vectorMove.y, 4);
    // 62.72 steps round to 63, or 0.984 s, inside the one-second wait. Two more steps reach 1.016
    // s, just past it.
    Run(0.98f);
    EXPECT_FALSE(coin.target);
    EXPECT_EQ(coin.transform().position().y, 4);
    EXPECT_LE(Flat(coin.transform().position(), death), 2.0f + 1e-5f);
    w.Step(kStep);
    w.Step(kStep);
    EXPECT_EQ(coin.target.get(), hero);
    w.Destroy(coin.gameObject());
  }
}

TEST_F(Pickups, EquipmentScattersWithinThreeShowsItsGlowAndWaitsTwoSeconds) {
  ItemBonues& item = Pickup();
  item.SetValuesBonuesItem({0, 1, 20}, "sword_3", 3);
  EXPECT_EQ(item.imItem->sprite, "sword_3");
  EXPECT_TRUE(item.EF->activeSelf());
  EXPECT_LE(Flat(item.vectorMove, {0, 1, 20}), 3.0f + 1e-5f);
  // 125 steps make 1.953 s and the next 6 bring it to 2.047 s, so the two checks sit on either
  // side of the two-second wait.
  Run(1.95f);
  EXPECT_FALSE(item.target);
  Run(0.1f);
  EXPECT_EQ(item.target.get(), hero);
}

TEST_F(Pickups, HomingFollowsARunningHeroAtFifteenAndIsCollectedWithinPointTwoHorizontally) {
  ItemBonues& coin = Pickup();
  coin.SetValuesBonues({0, 0, 30}, typeBonues::Gold, 1);
  Run(1.02f);
  ASSERT_TRUE(coin.target);
  hero->transform().set_position({0, 10, 0});  // far below it: only x and z decide
  Vec3 before = coin.transform().position();
  w.Step(kStep);
  EXPECT_NEAR(engine::Distance(before, coin.transform().position()), 15 * kStep, 1e-4f);
  int frames = 0;
  // The cap of 400 frames, 6.25 s, ends the loop if the coin never arrives.
  while (coin.gameObject().activeSelf() && frames < 400) {
    hero->transform().set_position(hero->transform().position() + Vec3{0, 0, -6 * kStep});
    w.Step(kStep);
    ++frames;
  }
  EXPECT_FALSE(coin.gameObject().activeSelf());
  // It closes in at no more than 15 - 6 = 9 units a second over about 30 units (less while
  // the height difference takes a share of its speed).
  EXPECT_GE(frames * kStep, 30.0f / 9.0f - 0.1f);
  EXPECT_LE(frames * kStep, 30.0f / 9.0f + 1.0f);
}

struct Hole : Small {
  TrapHole* trap = nullptr;
  void SetUp() override {
    GameObject& go = w.CreateEmpty("TrapHole");
    trap = &go.AddComponent<TrapHole>();
    trap->layerCheckEnemy = masks::Hero;
  }
};

TEST_F(Hole, CaughtHeroIsDraggedAtTwoPerSecondToTheThreeUnitRim) {
  GameObject& hero = Body("Hero", {10, 0, 0});
  w.Step(kStep);  // Start
  // 3.5 s at 2 units a second covers the 7 units from 10 to the rim at 3. The next 2 s would drag
  // the hero 4 more, so staying put shows that the pull stops there.
  Run(3.5f);
  EXPECT_NEAR(hero.transform().position().x, 3.0f, 2 * kStep + 1e-4f);
  Run(2);
  EXPECT_NEAR(hero.transform().position().x, 3.0f, 2 * kStep + 1e-4f);
  EXPECT_GT(hero.transform().position().x, 3.0f - 1e-4f);
  EXPECT_EQ(hero.transform().position().z, 0);
}

TEST_F(Hole, PullIsHorizontalAndLeavesTheHeightAlone) {
  GameObject& hero = Body("Hero", {0, 2, 8});
  w.Step(kStep);
  Run(1);
  Vec3 p = hero.transform().position();
  // The height is compared exactly because the pull must leave y untouched, while z, going from 8
  // to 6, may be one step off.
  EXPECT_EQ(p.y, 2);
  EXPECT_NEAR(p.z, 6.0f, 2 * kStep + 1e-4f);
}

TEST_F(Hole, ReleasesATargetThatIsDisabledOrLeavesItsReachAndTakesTheNext) {
  trap->RankCheck = 8;
  GameObject& a = Body("A", {6, 0, 0});
  w.Step(kStep);
  ASSERT_EQ(trap->targetAttack.get(), a.GetComponent<engine::Collider>());
  a.transform().set_position({8.6f, 0, 0});  // the collider still touches, the centre is out
  w.Step(kStep);
  EXPECT_FALSE(trap->targetAttack);
  a.transform().set_position({6, 0, 0});
  w.Step(kStep);
  ASSERT_TRUE(trap->targetAttack);
  GameObject& b = Body("B", {0, 0, 7});
  a.GetComponent<engine::Collider>()->set_enabled(false);
  // Letting go and searching take separate frames: this step clears the disabled target, and the
  // next one picks up B, which was already in reach.
  w.Step(kStep);
  EXPECT_FALSE(trap->targetAttack);
  w.Step(kStep);
  EXPECT_EQ(trap->targetAttack.get(), b.GetComponent<engine::Collider>());
  b.SetActive(false);
  w.Step(kStep);
  EXPECT_FALSE(trap->targetAttack);
}

TEST(DamageArea, SettersArmTheDamageAndScaleTheArea) {
  engine::World w;
  auto& area = w.CreateEmpty("DamageE").AddComponent<DamageEnemy>();
  area.SetInfor(45, 2.5f);
  EXPECT_EQ(area.Damage, 45);
  EXPECT_EQ(area.transform().localScale(), (Vec3{2.5f, 2.5f, 2.5f}));
  // SetDamage changes the damage alone and leaves the scale from SetInfor in place.
  area.SetDamage(7);
  EXPECT_EQ(area.Damage, 7);
  EXPECT_EQ(area.transform().localScale(), (Vec3{2.5f, 2.5f, 2.5f}));
}

}  // namespace
