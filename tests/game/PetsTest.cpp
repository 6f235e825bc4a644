/*
 * Plays the dragons and the eye in a stepped scene, 64 frames to the second. Tests buy and upgrade
 * through the station rows, or set the hero's stats and move the points the pets follow, then step
 * the world and read the pets' fields and the stored text. A dragon's outing is limited by a timer
 * that refills on its egg, while the eye stays out until its energy is spent. Both take their
 * damage from the hero's current stats.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UnitFixture.h"
#include "content/PetsAssembly.h"
#include "engine/render/Components.h"
#include "game/allies/ColBLDragon.h"
#include "game/allies/LazerEyed.h"
#include "game/allies/NPCBulletBot.h"
#include "game/allies/NPCELaseBot.h"
#include "game/allies/PetDragonControl.h"
#include "game/allies/PetEyedControl.h"
#include "game/allies/UIUpgradeDragon.h"
#include "game/foundation/KeySave.h"
#include "game/hero/PlayerControl.h"
#include "game/progression/MissionsLoginControl.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Shared ground for the pet tests: the two stations, the hero, and helpers that set gold, move the
// follow points and read the daily missions.
struct Pets : UnitScene {
  NPCBulletBot* dragons = nullptr;
  NPCELaseBot* eyes = nullptr;
  PlayerControl* player = nullptr;

  void SetUp() override {
    UnitScene::SetUp();
    player = PlayerControl::Instance();
    // The scene's stations when it has them, else stations built here the same way.
    dragons = NPCBulletBot::Instance();
    eyes = NPCELaseBot::Instance();
    if (!dragons)
      dragons = &grimward::BuildDragonStation(*world, Data(), *player,
                                              world->CreateEmpty("StationDragonTest"),
                                              Obj("Canvas/PanelNPCDragon"));
    if (!eyes)
      eyes =
          &grimward::BuildEyeStation(*world, Data(), *player, world->CreateEmpty("StationEyeTest"),
                                     Obj("Canvas/PanelNPCEyed"));
    Step();
    // Set after the first step, so nothing that runs in that step can overwrite them. The round
    // numbers carry through the tests: a shot is half of 100, the eye's pool three times 1000.
    player->dataPlayer.Damage = 100;
    player->dataPlayer.Health = 1000;
    // The panels are open, so their buttons take clicks.
    Obj("Canvas/PanelNPCDragon").SetActive(true);
    Obj("Canvas/PanelNPCEyed").SetActive(true);
  }
  // Sets the live count and the stored one together, so a purchase sees the same gold whichever it
  // reads.
  void SetGold(int g) {
    Game().Gold = g;
    store.SetInt(KeySave::Gold, g);
  }
  PetDragonControl& Dragon(int i) { return *dragons->ListDragon[static_cast<std::size_t>(i)]; }
  PetEyedControl& Eye() { return *eyes->ListEyed[0]; }
  UIUpgradeDragon& Row(int i) { return *dragons->ListItem[static_cast<std::size_t>(i)]; }
  // Puts the dragon's follow point out in the arena (or anywhere).
  void FollowPointAt(Vec3 p) { player->PosPets[0]->transform().set_position(p); }
  // The eye has its own point on the hero, so moving it does not send a dragon out.
  void EyeFollowPointAt(Vec3 p) { player->PosPets[1]->transform().set_position(p); }
  // Adds exactly the price, so the gold ends where it began. The dragon must still be locked,
  // since an unlocked one has a price of 0.
  void Unlock(int i) {
    SetGold(Game().Gold + dragons->ListDataDragons[static_cast<std::size_t>(i)].CoinUnlock);
    Row(i).btUnlock->Click();
  }
  int MissionProgress(typeMission t) {
    for (const auto& m : MissionsLoginControl::Instance()->ListDailyMissions)
      if (m.typeMissions == t) return m.numProcess;
    // The day's missions may not include this type; -1 stands for that.
    return -1;
  }
  // The mission's progress after `more` reports (its rows keep it at the target).
  int MissionAfter(typeMission t, int before, int more) {
    for (const auto& m : MissionsLoginControl::Instance()->ListDailyMissions)
      if (m.typeMissions == t) return std::min(before + more, m.numTarget);
    // The same value as MissionProgress gives, so comparing the two also holds on a day without
    // the mission.
    return -1;
  }
};

// ---- the dragon station ----

TEST_F(Pets, ANewPlayerHasNoDragonOutAndTheFirstUnlockPutsItInUse) {
  EXPECT_TRUE(dragons->CheckFirtUnlock());
  for (auto& d : dragons->ListDragon) EXPECT_FALSE(d->gameObject().activeSelf());
  ASSERT_EQ(dragons->ListItem.size(), 4u);
  SetGold(1000);
  Row(0).btUnlock->Click();
  EXPECT_EQ(Game().Gold, 200);
  // A price of 0 is what marks a dragon as unlocked.
  EXPECT_EQ(dragons->ListDataDragons[0].CoinUnlock, 0);
  EXPECT_TRUE(dragons->ListDataDragons[0].InUse());
  EXPECT_TRUE(Dragon(0).gameObject().activeSelf());
  Vec3 at = Dragon(0).transform().position();
  // The dragon's place on its egg; later tests look for z 18 when it should be back home.
  EXPECT_NEAR(at.x, 13, 1e-4f);
  EXPECT_NEAR(at.z, 18, 1e-4f);
  // Gold and the unlocked, in-use record went out in one save.
  EXPECT_EQ(store.Durable(KeySave::Gold), "200");
  // The text spans two facts of one record: the price of 0, and the x of 1 that marks the dragon
  // in use.
  EXPECT_NE(
      store.Durable(KeySave::DataDragons)
          .find(
              "\"CoinUnlock\":0,\"timeLife\":20.0,\"timeUpgrade\":4.0,\"PosAddDragon\":{\"x\":1.0"),
      std::string::npos);

  SetGold(5000);
  Row(2).btUnlock->Click();
  EXPECT_EQ(Game().Gold, 1500);
  EXPECT_TRUE(dragons->ListDataDragons[0].InUse()) << "a later unlock leaves the dragon in use";
  EXPECT_FALSE(Dragon(2).gameObject().activeSelf());
  // Using one dragon releases the other, so a single one is out at a time.
  Row(2).btUser->Click();
  EXPECT_TRUE(dragons->ListDataDragons[2].InUse());
  EXPECT_FALSE(dragons->ListDataDragons[0].InUse());
  EXPECT_TRUE(Dragon(2).gameObject().activeSelf());
  EXPECT_FALSE(Dragon(0).gameObject().activeSelf());
}

TEST_F(Pets, EachPetsModelRelaysItsShotEventsToThePet) {
  for (auto& d : dragons->ListDragon) {
    engine::Transform* model = d->transform().Find("Body/Model");
    ASSERT_NE(model, nullptr);
    auto* relay = model->gameObject().GetComponent<AnimationDragon>();
    ASSERT_NE(relay, nullptr);
    // Each dragon has its own model, so the relay must point at this very dragon or another one
    // would fire its shots.
    EXPECT_EQ(relay->parent.get(), d.get());
  }
  engine::Transform* eyeModel = Eye().transform().Find("Body/Model");
  ASSERT_NE(eyeModel, nullptr);
  EXPECT_NE(eyeModel->gameObject().GetComponent<AnimationEyed>(), nullptr);
}

TEST_F(Pets, TooLittleGoldOrALockedDragonBuysNothing) {
  // One short of the first dragon's price of 800.
  SetGold(799);
  Row(0).btUnlock->Click();
  EXPECT_EQ(Game().Gold, 799);
  EXPECT_GT(dragons->ListDataDragons[0].CoinUnlock, 0);
  // A level-0 upgrade would be free: a locked dragon still gets none, and cannot be used.
  dragons->ListDataDragons[1].Level = 0;
  Row(1).ClickUpgrade();
  dragons->UseDragon(1);
  EXPECT_EQ(dragons->ListDataDragons[1].Level, 0);
  EXPECT_FALSE(dragons->ListDataDragons[1].InUse());
  EXPECT_EQ(Game().Gold, 799);
}

// The use button goes by whether the dragon is in use, not by whether it is unlocked: row 1 is
// locked and still shows it. UseDragon itself turns a locked dragon down.
TEST_F(Pets, RowsShowPricesLevelsAndTheButtonsThatApply) {
  Unlock(0);
  struct Row_ {
    int row;
    const char* level;
    const char* upgrade;
    bool unlockShown, unlockedShown, useShown;
  };
  for (Row_ r : {Row_{0, "Level 1", "1500", false, true, false},
                 Row_{1, "Level 1", "1500", true, false, true}}) {
    UIUpgradeDragon& row = Row(r.row);
    EXPECT_EQ(row.txtLevel->text, r.level);
    EXPECT_EQ(row.txtCoinUpgrade->text, r.upgrade);
    EXPECT_EQ(row.btUnlock->gameObject().activeSelf(), r.unlockShown);
    EXPECT_EQ(row.prUnlock->activeSelf(), r.unlockedShown);
    EXPECT_EQ(row.btUser->gameObject().activeSelf(), r.useShown);
  }
  EXPECT_EQ(Row(1).txtCoinUnlock->text, "2000");
  EXPECT_EQ(Row(1).txtName->text, "Ember Whelp");
  EXPECT_EQ(Row(0).txtTimeLife->text, "Robot can support their master longer. (20s -> 24s)");
  EXPECT_EQ(Row(0).imCoin->sprite, "icon_gold");
}

TEST_F(Pets, AnUpgradeLengthensTheTimeOutAndRestartsTheDragonFullOnItsEgg) {
  Unlock(0);
  FollowPointAt({0, 3, 60});
  // Three seconds out use up part of the timer, so the full 24 afterwards can only come from the
  // restart.
  Step(64 * 3);
  ASSERT_TRUE(Dragon(0).isFollow);
  // Read beforehand because the unlock and the day's missions decide where the count starts.
  int before = MissionProgress(typeMission::UpgradeDragon);
  SetGold(1600);
  Row(0).btUpgrade->Click();
  EXPECT_EQ(Game().Gold, 100);
  EXPECT_EQ(dragons->ListDataDragons[0].Level, 2);
  // The new length is 20 + 4, and the next price is 1500 * 2 * 2 = 6000.
  EXPECT_FLOAT_EQ(dragons->ListDataDragons[0].timeLife, 24);
  EXPECT_FLOAT_EQ(Dragon(0).timeFly, 24);
  EXPECT_FLOAT_EQ(Dragon(0).runTimeFly, 24);
  EXPECT_NEAR(Dragon(0).transform().position().z, 18, 1e-4f);
  EXPECT_EQ(Row(0).txtCoinUpgrade->text, "6000");
  EXPECT_EQ(MissionProgress(typeMission::UpgradeDragon),
            MissionAfter(typeMission::UpgradeDragon, before, 1));
  EXPECT_EQ(store.Durable(KeySave::Gold), "100");
}

TEST_F(Pets, ASavedListIsJoinedToThePetsByIndex) {
  // A save from a build with fewer pets, and one with more.
  world.reset();
  // A single unlocked record that is in use. The old world is gone by now, so it cannot write its
  // own list over this one.
  store.SetString(KeySave::DataDragons,
                  "{\"Items\":[{\"idDragon\":0,\"Name\":\"Old\",\"Information\":\"\",\"Level\":3,"
                  "\"typeCoin\":0,\"CoinUnlock\":0,\"timeLife\":30.0,\"timeUpgrade\":4.0,"
                  "\"PosAddDragon\":{\"x\":1.0,\"y\":0.0,\"z\":0.0}}]}");
  // Builds a new world on the same store, as a restart would.
  SetUp();
  ASSERT_EQ(dragons->ListDataDragons.size(), 4u);
  EXPECT_EQ(dragons->ListDataDragons[0].Level, 3);
  // The three missing records come from the defaults, so the last dragon arrives locked at its
  // full price.
  EXPECT_EQ(dragons->ListDataDragons[3].CoinUnlock, 5000);
  EXPECT_TRUE(Dragon(0).gameObject().activeSelf());
  EXPECT_NE(store.Durable(KeySave::DataDragons).find("Grove Whelp"), std::string::npos);
}

// ---- the dragon in play ----

TEST_F(Pets, TheDragonRestsWhileTheHeroIsHomeAndFollowsOutWithAFullBar) {
  Unlock(0);
  PetDragonControl& d = Dragon(0);
  // The border of home is part of home: the dragon goes out only when its point lies beyond z 36.
  FollowPointAt({0, 3, 36});
  Step(64);
  EXPECT_FALSE(d.isFollow) << "z 36 is still home";
  EXPECT_NEAR(engine::Distance(d.transform().position(), {13, 0, 18}), 0, 0.01f);
  FollowPointAt({0, 3, 36.01f});
  Step();
  EXPECT_TRUE(d.isFollow);
  // With the step above this makes 320 frames, five seconds, so 20 falls to 15.
  Step(64 * 5 - 1);
  EXPECT_NEAR(d.runTimeFly, 15, 0.05f) << "one per second while following";
  EXPECT_GT(d.transform().position().z, 30);
}

TEST_F(Pets, TheDragonFliesHomeWhenSpentAndRefillsInTenSecondsOnItsEgg) {
  Unlock(0);
  PetDragonControl& d = Dragon(0);
  FollowPointAt({13, 3, 40});
  // The whole 20 seconds of the timer and two frames to spare.
  Step(64 * 20 + 2);
  EXPECT_FALSE(d.isFollow);
  ASSERT_TRUE(
      StepUntil([&] { return engine::Distance(d.transform().position(), d.targetMove) <= 3; }, 10));
  // Measured once the dragon is within 3 units of its goal, so the flight home does not count
  // towards the refill. Five seconds at a tenth of 20 per second then add 10.
  float start = d.runTimeFly;
  Step(64 * 5);
  EXPECT_NEAR(d.runTimeFly - start, 10, 0.2f) << "a tenth of the maximum per second";
  EXPECT_FALSE(d.isFollow) << "it goes out again only with a full bar";
  // About 10 are still missing, which takes five seconds; six leave a margin.
  ASSERT_TRUE(StepUntil([&] { return d.isFollow; }, 6));
}

TEST_F(Pets, EachBoltTakesHalfTheHerosDamageAtThatShot) {
  Unlock(0);
  PetDragonControl& d = Dragon(0);
  player->dataPlayer.Damage = 10;  // as a hero that has not started yet would read
  FollowPointAt({0, 3, 60});
  EnemyControl& e = Spawn(TypeEnemy::EnemySpike, {0, 0, 62});
  player->dataPlayer.Damage = 101;
  ASSERT_TRUE(StepUntil([&] { return !d.ListBLDragon.empty(); }, 10));
  // Half of 101, cut to a whole number. The bolt carries its damage from the moment it is fired.
  EXPECT_EQ(d.ListBLDragon[0]->GetComponent<ColBLDragon>()->Damage, 50);
  ASSERT_TRUE(StepUntil([&] { return e.Health < e.MaxHealth; }, 3));
  EXPECT_EQ(e.MaxHealth - e.Health, 50);
  EXPECT_GT(e.timeStun, 0) << "a Blue bolt stuns";
  // The next hit must come from a bolt fired after this change; one already in flight would still
  // take 50.
  player->dataPlayer.Damage = 300;
  int h = e.Health;
  ASSERT_TRUE(StepUntil([&] { return e.Health < h; }, 3));
  EXPECT_EQ(h - e.Health, 150);
}

// Each colour is tried on both kinds of unit, and each check compares with the colour, so it fails
// both when the effect is missing and when a wrong bolt causes it.
TEST_F(Pets, BoltsAddTheirColoursEffectOnEnemiesAndBossesAlike) {
  Unlock(0);
  PetDragonControl& d = Dragon(0);
  EnemyControl& e = Spawn(TypeEnemy::EnemySpike, {30, 0, 70});
  BossControl& b = Spawn(TypeBoss::BossScorpion, {-30, 0, 70});
  player->MaxHealth = 1000;
  for (auto* unit : std::initializer_list<enemies::UnitBase*>{&e, &b}) {
    for (typeDragon c : {typeDragon::Blue, typeDragon::Red, typeDragon::Gold, typeDragon::Green}) {
      SCOPED_TRACE(std::string(EnumName(c)) + (unit == &b ? " boss" : " enemy"));
      // Cleared on each pass, or an effect of the bolt before would pass for this one's.
      unit->timeStun = unit->timeFire = 0;
      unit->isHitGold = false;
      // Far enough below the maximum for the whole heal of 50 to show.
      player->Health = 100;
      int health = unit->Health;
      GameObject* bolt = d.getBLDragon();
      // Owner, colour and damage are set before the bolt becomes active and can hit.
      bolt->GetComponent<ColBLDragon>()->SetInforBL(&d, c, 7);
      bolt->transform().set_position(unit->transform().position() + Vec3{0, 1, 0});
      bolt->SetActive(true);
      Step();
      EXPECT_EQ(health - unit->Health, 7);
      EXPECT_FALSE(bolt->activeSelf()) << "spent on the hit";
      EXPECT_EQ(unit->timeStun > 0, c == typeDragon::Blue);
      EXPECT_EQ(unit->timeFire > 0, c == typeDragon::Red);
      EXPECT_EQ(unit->isHitGold, c == typeDragon::Gold);
      EXPECT_EQ(player->Health, c == typeDragon::Green ? 150 : 100) << "5% of 1000";
    }
  }
}

TEST_F(Pets, ABoltFliesOnThroughAWall) {
  Unlock(0);
  PetDragonControl& d = Dragon(0);
  GameObject* bolt = d.getBLDragon();
  bolt->GetComponent<ColBLDragon>()->SetInforBL(&d, typeDragon::Red, 7);
  // The bolt starts inside the wall, so the contact does not depend on aim or speed.
  bolt->transform().set_position(Obj("World/Walls/Wall0").transform().position());
  bolt->SetActive(true);
  Step(2);
  EXPECT_TRUE(bolt->activeSelf());
}

// ---- the eye ----

TEST_F(Pets, TheFirstEyeIsInUseFromTheStartButHiddenWhileTheStationIsLocked) {
  ASSERT_FALSE(eyes->ListDataEyed.empty());
  // Being in use is part of the record; whether the eye is seen depends on the station's unlock as
  // well.
  EXPECT_TRUE(eyes->ListDataEyed[0].InUse());
  EXPECT_FALSE(eyes->isUnlock);
  EXPECT_FALSE(Eye().gameObject().activeSelf());
  // The needed level is read from the store when CheckUnlock runs.
  store.SetInt(KeySave::LevelPlayer, 2);
  eyes->CheckUnlock();
  EXPECT_TRUE(Eye().gameObject().activeSelf());
  Vec3 at = Eye().transform().position();
  EXPECT_NEAR(at.x, 13, 1e-4f);
  EXPECT_NEAR(at.z, 28, 1e-4f);
}

// The pet scene with the eye's station open. The level has to be stored before the base builds the
// scene, so the station finds it there.
struct OpenEye : Pets {
  void SetUp() override {
    store.SetInt(KeySave::LevelPlayer, 2);
    Pets::SetUp();
  }
};

TEST_F(OpenEye, ItsPoolShotAndRefillFollowTheHeroEveryFrame) {
  PetEyedControl& eye = Eye();
  ASSERT_TRUE(eye.gameObject().activeSelf());
  eyes->CheckAddEyed();  // placed again beside the hero of this test
  Step();
  // 300% of 1000 health, 50% of 100 damage, and 150% of that shot of 50.
  EXPECT_EQ(eye.MaxEnergy, 3000);
  EXPECT_EQ(eye.Damage, 50);
  EXPECT_EQ(eye.Recovery, 75);
  EXPECT_EQ(eye.runEnergy, 3000) << "it starts full";
  player->dataPlayer.Health = 2000;
  player->dataPlayer.Damage = 40;
  // One step is enough, with no upgrade or new placing: 40 damage gives a shot of 20 and a refill
  // of 30.
  Step();
  EXPECT_EQ(eye.MaxEnergy, 6000);
  EXPECT_EQ(eye.Damage, 20);
  EXPECT_EQ(eye.Recovery, 30);
}

// At 144 frames per second a frame's share is 75 / 144, about 0.52. Rounding each share to a whole
// number would stop the refill or nearly double it, and the total shows that.
TEST_F(OpenEye, ItRefillsRecoveryPerSecondAtAnyFrameRate) {
  PetEyedControl& eye = Eye();
  Step(64);
  for (float fps : {30.0f, 64.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    eye.runEnergy = 0;
    // Two seconds of frames: 60, 128 or 288 steps.
    for (int i = 0; i < static_cast<int>(fps * 2); ++i) world->Step(1 / fps);
    EXPECT_NEAR(eye.runEnergy, 150, 2) << "75 per second";
  }
}

TEST_F(OpenEye, ItGoesHomeOnlyWhenItsEnergyIsSpent) {
  PetEyedControl& eye = Eye();
  EyeFollowPointAt({2, 3, 60});
  // Longer than a dragon's 20 seconds, with no enemy about to spend energy on.
  Step(64 * 30);
  EXPECT_TRUE(eye.isFollow) << "no drain with time";
  eye.runEnergy = 0;
  Step();
  EXPECT_FALSE(eye.isFollow);
}

TEST_F(OpenEye, EachBeamCostsItsDamageAndEndsHalfAUnitAboveItsTarget) {
  PetEyedControl& eye = Eye();
  EyeFollowPointAt({2, 3, 60});
  EnemyControl& e = Spawn(TypeEnemy::EnemySpike, {2, 0, 62});
  int before = eye.runEnergy;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Until the first beam appears, before keeps the energy of the latest frame, so the
        // difference below is that of the firing frame alone.
        if (!eye.ListBLEyed.empty()) return true;
        before = eye.runEnergy;
        return false;
      },
      10));
  EXPECT_EQ(before - eye.runEnergy, 50);
  ASSERT_TRUE(StepUntil([&] { return e.Health < e.MaxHealth; }, 0.2f));
  EXPECT_EQ(e.MaxHealth - e.Health, 50);
  auto* laser = eye.ListBLEyed[0]->GetComponent<LazerEyed>();
  // The target moves after the hit to show that the beam's end follows it and is not fixed when
  // fired.
  e.transform().set_position({3, 0, 63});
  Step();
  ASSERT_EQ(laser->Line->positions.size(), 2u);
  EXPECT_NEAR(laser->Line->positions[1].x, 3, 1e-4f);
  EXPECT_NEAR(laser->Line->positions[1].y, 0.5f, 1e-4f);
  EXPECT_NEAR(laser->Line->positions[1].z, 63, 1e-4f);
}

// The price comes from the level before the upgrade: 0, then 120, then 480. Each line counts its
// own level, so damage and recovery are still free after two energy upgrades.
TEST_F(OpenEye, UpgradesCostTheLevelSquaredTimes120AndRaiseTheirLine) {
  int before = MissionProgress(typeMission::UpgradeEyed);
  SetGold(500);
  eyes->btUpEnergy->Click();  // level 0: free
  EXPECT_EQ(Game().Gold, 500);
  EXPECT_EQ(eyes->ListDataEyed[0].lvEnergy, 1);
  EXPECT_EQ(eyes->ListDataEyed[0].bnEnergy, 325);
  EXPECT_EQ(eyes->txtCoinUpEnergy->text, "120");
  EXPECT_EQ(eyes->txtLvEnergy->text, "Level 1");
  eyes->btUpEnergy->Click();
  EXPECT_EQ(Game().Gold, 380);
  eyes->btUpEnergy->Click();  // 480 > 380
  EXPECT_EQ(Game().Gold, 380);
  EXPECT_EQ(eyes->ListDataEyed[0].lvEnergy, 2);
  eyes->btUpDamage->Click();
  eyes->btUpRecovery->Click();
  EXPECT_EQ(eyes->ListDataEyed[0].bnDamage, 52);
  EXPECT_EQ(eyes->ListDataEyed[0].bnRecovery, 160);
  EXPECT_EQ(eyes->txtInforDamage->text, "52% of Hero's damage. <color=#FF5B00>(+2%)</color>");
  // Four upgrades count: two of energy, one of damage, one of recovery. The refused one does not.
  EXPECT_EQ(MissionProgress(typeMission::UpgradeEyed),
            MissionAfter(typeMission::UpgradeEyed, before, 4));
  EXPECT_EQ(store.Durable(KeySave::Gold), "380");
  Step();
  // Two levels make 350%, and the pet picks it up at the next step.
  EXPECT_EQ(Eye().MaxEnergy, 3500);
}

}  // namespace
