/*
 * Drives two ally features in fixed steps: a drone that targets, follows and shoots, and toll
 * bridges that take gold between EnterZone and ExitZone. The drone tests build a bare world by
 * hand. The bridge tests boot the home scene and compare three copies of the same money:
 * Game().Gold, the settings store, and the durable text that a save leaves behind. The record
 * tests call the bridges functions on plain data, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FightFixture.h"
#include "content/WorldLayout.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/allies/AlliesTally.h"
#include "game/allies/BridgeControl.h"
#include "game/allies/Drone.h"
#include "game/allies/InforBridge.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/Traps.h"
#include "game/foundation/JsonHelper.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/Layers.h"
#include "game/hero/PlayerControl.h"
#include "game/skills/MoveObj.h"

namespace {

using engine::GameObject;
using engine::Vec3;
constexpr float kStep = 1.0f / 64;

// A drone over a bare world, beside stand-in enemies.
struct DroneWorld : ::testing::Test {
  engine::World w;
  GameObject* parent = nullptr;
  Drone* drone = nullptr;

  void SetUp() override {
    parent = &w.CreateEmpty("DronePoint");
    GameObject& go = w.CreateEmpty("Drone");
    drone = &go.AddComponent<Drone>();
    drone->Parent = parent->ref();
    drone->shootCoolDown = 1.2f;
    // A roll from 0 up to and including Crit succeeds, so 0 would still crit on one roll in a
    // hundred; -1 rules it out.
    drone->Crit = -1;  // no crits unless a test asks
    drone->layerCheckEnemy = masks::Enemy;
    drone->BulletDrone = {"BulletDrone", true, [](GameObject& b, engine::World&) {
                            b.tag = KeySave::DamageKnight;
                            b.layer = LayerIndex(GameLayer::HeroShot);
                            b.AddComponent<engine::Collider>().isTrigger = true;
                            b.AddComponent<TakeDamageKnight>();
                            b.AddComponent<MoveObj>().speedBL = 16;
                            b.AddComponent<BoltDrone>();
                          }};
  }
  // The layer has to match the drone's layerCheckEnemy mask. The collider's centre sits 0.8 above
  // the feet, which the homing test expects as the aim offset.
  GameObject& Enemy(Vec3 at) {
    GameObject& e = w.CreateEmpty("Enemy");
    e.tag = KeySave::Enemy;
    e.layer = LayerIndex(GameLayer::Enemy);
    e.transform().set_position(at);
    auto& c = e.AddComponent<engine::Collider>();
    c.radius = 0.5f;
    c.center = {0, 0.8f, 0};
    return e;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) w.Step(kStep);
  }
  // The damage of the drone's bolts in flight or spent, in the order they were made.
  std::vector<int> BoltDamages() {
    std::vector<int> out;
    for (auto& r : drone->ListBullet)
      if (auto* b = r.get()) out.push_back(b->GetComponent<TakeDamageKnight>()->Damage);
    return out;
  }
};

TEST_F(DroneWorld, ShootsTheFirstEnemyInRangeOnItsCooldownWithDamageRisingByOne) {
  GameObject& e = Enemy({6, 0, 0});
  w.Step(kStep);
  EXPECT_EQ(drone->targetAttack.get(), &e);
  // Run rounds to whole steps, here 74.8 to 75, so with the step above 1.1875 s have passed, just
  // short of the cooldown. The later 237 steps end at about 4.89 s, after the fourth shot and
  // before a fifth at 6 s.
  Run(1.2f - 2 * kStep);
  EXPECT_TRUE(drone->ListBullet.empty()) << "no shot before the cooldown";
  Run(3.7f);
  // Shots at 1.2, 2.4, 3.6 and 4.8 s, each bolt one stronger than the last.
  EXPECT_EQ(drone->Damage, 5);
  int made = 0;
  for (auto& r : drone->ListBullet) {
    GameObject* b = r.get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetComponent<BulletEnemy>(), nullptr) << "never an enemy projectile";
    EXPECT_TRUE(b->CompareTag(KeySave::DamageKnight));
    ++made;
  }
  // Spent bolts hide on contact and are reused, so steady fire makes few objects.
  EXPECT_GE(made, 1);
  EXPECT_LE(made, 2);
}

TEST_F(DroneWorld, BoltsHomeOnTheBodysMiddleAndCountTheirDamageOnContact) {
  Enemy({6, 0, 0});
  // The tally is shared and outlives a test's world, so it is cleared to count this bolt alone.
  allies::SceneTally() = {};
  Run(1.2f + kStep);
  ASSERT_EQ(drone->ListBullet.size(), 1u);
  EXPECT_NEAR(drone->originalDistance.y, 0.8f, 1e-4f);
  // At 16 units a second the bolt needs under 0.4 s for the 6 units, and the second shot is not
  // due until 2.4 s.
  Run(1.0f);
  EXPECT_FALSE(drone->ListBullet[0]->activeSelf()) << "hidden at the hit";
  EXPECT_EQ(allies::SceneTally().droneDamage, 1);
}

TEST_F(DroneWorld, ACritRollTriplesTheShot) {
  drone->Crit = 100;
  drone->Damage = 7;
  EXPECT_EQ(drone->GettakeDamage(), 21);
  EXPECT_TRUE(drone->lastCrit);
  drone->Crit = -1;
  EXPECT_EQ(drone->GettakeDamage(), 7);
  EXPECT_FALSE(drone->lastCrit);
  // Crit 10 succeeds on rolls 0..10: 11 of 100.
  drone->Crit = 10;
  int crits = 0;
  // Damage is still 7, so 21 marks a crit. Over 20000 rolls the share has a standard deviation of
  // about 0.002, so chance rarely breaks the 0.01 tolerance.
  for (int i = 0; i < 20000; ++i) crits += drone->GettakeDamage() == 21 ? 1 : 0;
  EXPECT_NEAR(crits / 20000.0, 0.11, 0.01);
}

TEST_F(DroneWorld, DropsATargetBeyondRangeInTheSameFrameAndNeverShootsACorpse) {
  GameObject& e = Enemy({6, 0, 0});
  w.Step(kStep);
  ASSERT_EQ(drone->targetAttack.get(), &e);
  e.transform().set_position({10.5f, 0, 0});
  w.Step(kStep);
  EXPECT_FALSE(drone->targetAttack) << "10.5 is within range + 2 but beyond range";

  e.transform().set_position({6, 0, 0});
  w.Step(kStep);
  ASSERT_EQ(drone->targetAttack.get(), &e);
  // A dying unit turns its collider off and lingers: the drone lets it go.
  e.GetComponent<engine::Collider>()->set_enabled(false);
  // Three seconds is two and a half cooldowns, so a drone that kept the target would have fired.
  Run(3);
  EXPECT_FALSE(drone->targetAttack);
  EXPECT_TRUE(drone->ListBullet.empty());
}

TEST_F(DroneWorld, TrailsItsParentAtFifteenWithoutPassingIt) {
  parent->transform().set_position({30, 0, 0});
  w.Step(kStep);
  EXPECT_NEAR(drone->transform().position().x, 15 * kStep, 1e-4f);
  // Three seconds at 15 units a second would cover 45 units, so stopping at 30 shows that the last
  // move is cut to the distance left.
  Run(3);
  EXPECT_NEAR(drone->transform().position().x, 30, 1e-4f);
  drone->isShot = false;
  parent->transform().set_position({0, 0, 0});
  Run(1);
  EXPECT_NEAR(drone->transform().position().x, 30, 1e-4f) << "still while it may not shoot";
}

// ---- bridges in the home scene ----

struct Bridges : FightFixture {
  void SetUp() override {
    FightFixture::SetUp();
    Boot();
  }
  BridgeControl& Bridge(int id) {
    return Get<BridgeControl>("World/Bridges/Bridge" + std::to_string(id));
  }
  GameObject& Wall(int id) {
    return Obj("World/Bridges/Bridge" + std::to_string(id) + "/WallLock");
  }
  // Sets the live gold and the stored value together so that they start equal. It does not save,
  // so the durable copy keeps its old value until something else does.
  void SetGold(int g) {
    Game().Gold = g;
    store.SetInt(KeySave::Gold, g);
  }
  // Reads the stored records, not the live bridge. -1 means no record and cannot be mistaken for
  // 0, the value of a paid-off bridge.
  int Stored(int id) {
    for (const InforBridge& b : bridges::Load(store))
      if (b.idBridge == id) return b.CoinUnlock;
    return -1;
  }
};

TEST_F(Bridges, StartAtTheirPriceWithFourLabelsAndAStoredRecord) {
  BridgeControl& b = Bridge(0);
  EXPECT_EQ(b.CoinUnlock, 600);
  EXPECT_EQ(b.DefaultCoinUnlock, 600);
  EXPECT_FLOAT_EQ(b.speedBuy, 12);
  EXPECT_EQ(b.txtCoin->text, "600");
  EXPECT_EQ(b.txtCoin2->text, "600");
  EXPECT_EQ(b.txtProgess->text, "0%");
  EXPECT_EQ(b.txtProgess2->text, "0%");
  EXPECT_TRUE(Wall(0).activeSelf());
  EXPECT_EQ(Stored(0), 600);
  EXPECT_EQ(Stored(1), 2500);
  // Matching the raw text pins the field names and their order, and shows that booting alone
  // already saves the records.
  EXPECT_NE(
      store.Durable(KeySave::DataBrid).find("\"idBridge\":1,\"Coin\":2500,\"CoinUnlock\":2500"),
      std::string::npos);
}

TEST_F(Bridges, EachPaymentStepTakesWhatIsDueButNeverMoreThanHeldOrLeft) {
  // A frame pays the whole part of CoinBuy after its growth, capped by the gold held and the price
  // left: 10.1875 pays 10, 0.6875 pays 0, and a due of 10 with 8 gold and 7 left pays 7.
  struct Row {
    const char* what;
    int gold, remaining;
    float coinBuy;  // before the frame adds 12/64
    int paid;
  };
  const Row rows[] = {
      {"no gold: nothing", 0, 600, 10, 0},
      {"less gold than due and than left: all the gold", 5, 600, 10, 5},
      {"due within what is left: the due amount", 1000, 600, 10, 10},
      {"due beyond what is left: exactly the rest", 1000, 7, 10, 7},
      {"due beyond the gold but the gold covers the rest: the rest", 8, 7, 10, 7},
      {"under one due: nothing yet", 1000, 600, 0.5f, 0},
  };
  BridgeControl& b = Bridge(0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetGold(r.gold);
    b.CoinUnlock = r.remaining;
    b.CoinBuy = r.coinBuy;
    // Switching payment on directly, without EnterZone, leaves the row's CoinBuy as set. Doing it
    // for each row keeps one row from depending on how the last ended.
    b.isChangeProgess = true;
    Step();
    EXPECT_EQ(Game().Gold, r.gold - r.paid);
    EXPECT_EQ(b.CoinUnlock, r.remaining - r.paid);
    EXPECT_GE(b.CoinUnlock, 0);
  }
}

TEST_F(Bridges, TheLabelsCountDownTogetherWhilePaying) {
  BridgeControl& b = Bridge(0);
  SetGold(10000);
  b.EnterZone();
  Step(64);
  int left = b.CoinUnlock;
  ASSERT_LT(left, 600);
  // Mirrors the label's arithmetic, including the cut to a whole number: 450 left gives 25, and
  // 599 left still gives 0.
  int pr = static_cast<int>((1.0f - left / 600.0f) * 100);
  EXPECT_EQ(b.txtCoin->text, std::to_string(left));
  EXPECT_EQ(b.txtCoin2->text, std::to_string(left));
  EXPECT_EQ(b.txtProgess->text, std::to_string(pr) + "%");
  EXPECT_EQ(b.txtProgess2->text, std::to_string(pr) + "%");
}

TEST_F(Bridges, PayingSavesGoldAndTollTogetherAtMostEveryHalfSecondAndAtTheExit) {
  BridgeControl& b = Bridge(1);
  SetGold(100000);
  store.Save();
  b.EnterZone();
  std::size_t before = store.saves.size();
  Step(128);  // 2 s
  std::size_t during = store.saves.size() - before;
  EXPECT_GE(during, 3u);
  EXPECT_LE(during, 4u);
  // Whatever was saved last, the gold and the toll in it add up to the start.
  auto durable = [&] {
    int gold = std::stoi(store.Durable(KeySave::Gold));
    std::vector<InforBridge> list;
    std::string err;
    EXPECT_TRUE(JsonHelper::TryFromJson(store.Durable(KeySave::DataBrid), list, err)) << err;
    int left = -1;
    for (auto& r : list)
      if (r.idBridge == 1) left = r.CoinUnlock;
    return std::pair{gold, left};
  };
  auto [g1, l1] = durable();
  // Gold gone and toll paid have to match within one save: a saved toll of 2100 goes with 99600
  // gold. Saving them apart could lose or double money if the game stopped in between.
  EXPECT_EQ(100000 - g1, 2500 - l1);
  b.ExitZone();
  auto [g2, l2] = durable();
  EXPECT_EQ(g2, Game().Gold) << "the exit saves at once";
  EXPECT_EQ(l2, b.CoinUnlock);
  EXPECT_EQ(100000 - g2, 2500 - l2);
  EXPECT_FLOAT_EQ(b.CoinBuy, 0) << "a new entry starts at the slow rate again";
}

TEST_F(Bridges, AHeroWhoDiesInTheZoneStopsPayingAtOnce) {
  BridgeControl& b = Bridge(0);
  SetGold(10000);
  b.EnterZone();
  Step(32);
  PlayerControl::Instance()->isDie = true;
  int gold = Game().Gold;
  // The death has to be noticed before the frame's payment, so not one more coin is taken.
  Step();
  EXPECT_FALSE(b.isChangeProgess);
  EXPECT_EQ(Game().Gold, gold);
  EXPECT_EQ(std::stoi(store.Durable(KeySave::Gold)), gold);
}

TEST_F(Bridges, APaidOffBridgeOpensForGoodAndKeepsItsGoldAcrossARestart) {
  BridgeControl& b = Bridge(0);
  SetGold(5000);
  b.EnterZone();
  ASSERT_TRUE(StepUntil([&] { return b.CoinUnlock == 0; }, 20));
  EXPECT_FALSE(Wall(0).activeSelf());
  EXPECT_EQ(Game().Gold, 4400) << "exactly the price";
  EXPECT_EQ(store.Durable(KeySave::Gold), "4400") << "saved at completion";
  EXPECT_EQ(Stored(0), 0);
  Step(64);
  EXPECT_EQ(Game().Gold, 4400) << "an open bridge takes nothing more";

  // A new start (the same save): still open, the gold is not back, the navmesh passes.
  world.reset();
  // Boots again on the store that the first run left. The old world is destroyed, so b dangles
  // from here on and the bridges are looked up afresh.
  Boot();
  EXPECT_FALSE(Wall(0).activeSelf());
  EXPECT_TRUE(Wall(1).activeSelf());
  EXPECT_EQ(Bridge(0).CoinUnlock, 0);
  EXPECT_EQ(Game().Gold, 4400);
  auto obstacles = grimward::NavObstacles(Data()->scene, bridges::PaidOff(store));
  EXPECT_EQ(obstacles.size(), grimward::NavObstacles(Data()->scene).size() - 1);
}

TEST_F(Bridges, PartOfATollSurvivesAReturnHome) {
  BridgeControl& b = Bridge(1);
  SetGold(300);
  b.EnterZone();
  ASSERT_TRUE(StepUntil([&] { return Game().Gold == 0; }, 20));
  // All 300 went into the toll: 2500 - 300 = 2200. After the reload the label is worked out from
  // the stored remainder, 300 / 2500 = 12%.
  EXPECT_EQ(b.CoinUnlock, 2200);
  Reload();
  EXPECT_EQ(Bridge(1).CoinUnlock, 2200);
  EXPECT_EQ(Bridge(1).txtProgess->text, "12%");
  EXPECT_TRUE(Wall(1).activeSelf());
}

TEST(BridgeRecords, RestoreKeepsTheRemainingPriceWithinItsPrice) {
  // A record is id, full price, remaining price. The remainder is clamped between 0 and the price:
  // 9999 becomes 2500, and -5 becomes 0, which counts as paid.
  std::vector<InforBridge> stored{{0, 600, 0}, {1, 2500, 9999}, {2, 100, -5}, {3, 800, 420}};
  EXPECT_EQ(bridges::Remaining(stored, 0, 600), 0);
  EXPECT_EQ(bridges::Remaining(stored, 1, 2500), 2500) << "a tampered record is kept to the price";
  EXPECT_EQ(bridges::Remaining(stored, 2, 100), 0);
  EXPECT_EQ(bridges::Remaining(stored, 3, 800), 420);
  EXPECT_EQ(bridges::Remaining(stored, 4, 700), 700) << "no record: the full price";
}

TEST(BridgeRecords, ABrokenSaveIsKeptAsideAndEveryBridgeStartsAtItsPrice) {
  engine::MemorySettingsStore store;
  // The id is text where a number is expected, so the load fails and gives no records. The raw
  // text is kept under the same key with .corrupt added.
  store.SetString(KeySave::DataBrid, "{\"Items\":[{\"idBridge\":\"x\"}]}");
  EXPECT_TRUE(bridges::Load(store).empty());
  EXPECT_NE(store.GetString(std::string(KeySave::DataBrid) + ".corrupt", ""), "");
  EXPECT_TRUE(bridges::PaidOff(store).empty());
  bridges::Put(store, {1, 2500, 100});
  // The second Put has the same id and replaces the first record instead of adding one. Its
  // remainder of 0 is what lists bridge 1 as paid off.
  bridges::Put(store, {1, 2500, 0});
  ASSERT_EQ(bridges::Load(store).size(), 1u);
  EXPECT_EQ(bridges::PaidOff(store), std::vector<int>{1});
}

}  // namespace
