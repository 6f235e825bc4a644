// The window benchmark's crowd scene stays a crowd fight for the whole timed run: the hero
// lives on among 300 enemies, so late frames measure the same scene as early ones.
#include <gtest/gtest.h>

#include <memory>

#include "app/BenchCrowd.h"
#include "content/HomeScene.h"
#include "engine/services/SettingsStore.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/EnemyControl.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"
#include "tests/TestData.h"

namespace {

TEST(BenchCrowd, TheHeroOutlivesTheCrowdForTheWholeRun) {
  engine::MemorySettingsStore store;
  store.SetInt("Tutorial", 5);  // past the first start
  engine::Services s;
  s.store = &store;
  engine::World world(s, 3);
  grimward::RegisterHomeScene(world, test_data::Content());
  world.LoadScene(grimward::kHomeScene);
  world.Step(1.0f / 60);
  ASSERT_TRUE(grimward::StartBenchCrowd(world));
  // Twelve seconds, longer than a 600-frame run; coarse steps keep the test quick.
  for (int i = 0; i < 120; ++i) world.Step(0.1f);
  auto* hero = PlayerControl::Instance();
  ASSERT_NE(hero, nullptr);
  EXPECT_FALSE(hero->isDie);
  EXPECT_TRUE(GameControl::Instance()->isFight);
  int enemies = 0;
  for (int i = 0; i < AutoAddEnemy::Instance()->transform().childCount(); ++i) {
    auto& go = AutoAddEnemy::Instance()->transform().GetChild(i).gameObject();
    if (go.activeInHierarchy() && go.GetComponent<EnemyControl>()) ++enemies;
  }
  EXPECT_EQ(enemies, grimward::kCrowdEnemies);
}

}  // namespace
