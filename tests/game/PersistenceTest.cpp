// Progress kept across a restart on the settings database the program uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "content/HomeScene.h"
#include "engine/core/World.h"
#include "engine/services/Device.h"
#include "engine/services/SqliteSettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/progression/MissionsLoginControl.h"
#include "game/state/GameControl.h"
#include "tests/TestData.h"

namespace {

// One run of the program on the database at path. The store is declared before the world, so it is
// destroyed after it and the world's pointer to it stays valid through teardown.
struct Session {
  engine::SqliteSettingsStore store;
  std::unique_ptr<engine::World> world;
  Session(const std::string& path, engine::Device& device) : store(path) {
    engine::Services s;
    s.store = &store;
    s.device = &device;
    world = std::make_unique<engine::World>(s, 1);
    grimward::RegisterHomeScene(*world, test_data::Content());
    world->LoadScene(grimward::kHomeScene);
    world->Step(1.0f / 64);
  }
  std::string Label(const char* path) {
    return world->Find(path)->GetComponent<engine::Label>()->text;
  }
};

TEST(Persistence, LoginRewardAndExperienceSurviveARestartWithoutAQuitSave) {
  // The process id keeps test runs at the same time out of each other's folder.
  auto dir =
      std::filesystem::temp_directory_path() / ("grimward-spine-" + std::to_string(::getpid()));
  // Clears what an aborted run with the same id may have left, so the first session starts with no
  // progress.
  std::filesystem::remove_all(dir);
  const std::string path = (dir / "save.db").string();
  engine::FakeDevice device;
  // A fixed clock gives both sessions the same login day, stored as year * 10000 + month * 100 +
  // day: 20240502.
  device.SetLocal({2024, 5, 2, 12, 0, 0});
  {
    Session first(path, device);
    EXPECT_EQ(first.Label("Canvas/TopBar/txtGold"), "0");
    MissionsLoginControl::Instance()->CLickGBonuesLogin(0);
    GameControl::Instance()->ChangeExp(450);
    // Torn down like a killed process: only what was saved counts.
  }
  {
    Session second(path, device);
    EXPECT_EQ(second.Label("Canvas/TopBar/txtGold"), "1000");
    EXPECT_EQ(second.Label("Canvas/TopBar/txtLevelPlayer"), "Level 2");
    // Reaching level 2 used 400 of the 450 points, and the rest carries over.
    EXPECT_EQ(GameControl::Instance()->Exp, 50);
    EXPECT_TRUE(MissionsLoginControl::Instance()->inforLogin.isReward);
    EXPECT_EQ(second.store.GetInt(KeySave::DayLogin), 20240502);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
