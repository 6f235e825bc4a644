// The window's timed run plays the autoplay's fight: the scripted player feeds its pointer
// input before each frame of a world the front end steps and lays out itself.
#include <gtest/gtest.h>

#include <memory>

#include "app/Autoplay.h"
#include "content/HomeScene.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"
#include "game/state/Tutorial.h"
#include "tests/TestData.h"

namespace {

class PilotedWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A player past the tutorial, unless the test plays it.
    if (!FirstStart()) store.SetInt("Tutorial", 5);
    engine::Services s;
    s.store = &store;
    world = std::make_unique<engine::World>(s, 3);
    grimward::RegisterHomeScene(*world, test_data::Content());
    world->LoadScene(grimward::kHomeScene);
    pilot = std::make_unique<grimward::AutoplayPilot>(*world);
  }
  // One frame as the window runs it: input, the 1/60 s step, then the layout the drawing does.
  void Frame() {
    pilot->BeforeStep();
    world->Step(1.0f / 60.0f);
    auto& events = engine::EventSystem::Of(*world);
    events.screenSize = {1920, 1080};
    events.LayoutCanvases();
  }
  template <class F>
  bool FrameUntil(F done, int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  virtual bool FirstStart() const { return false; }
  bool Fighting() const { return GameControl::Instance() && GameControl::Instance()->isFight; }

  engine::MemorySettingsStore store;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<grimward::AutoplayPilot> pilot;
};

TEST_F(PilotedWindow, PressesPlayThenWalksOutAndKills) {
  ASSERT_TRUE(FrameUntil([&] { return Fighting(); }, 20)) << "Play was not pressed";
  auto* hero = PlayerControl::Instance();
  ASSERT_NE(hero, nullptr);
  const engine::Vec3 start = hero->transform().position();
  const int gold = GameControl::Instance()->Gold;
  // Kills pay gold: the hero walked into the arena and its shots hit.
  EXPECT_TRUE(FrameUntil([&] { return GameControl::Instance()->Gold > gold; }, 60 * 60))
      << "no kill in a minute of the fight";
  EXPECT_GT(engine::Distance(PlayerControl::Instance()->transform().position(), start), 10.0f);
  EXPECT_TRUE(Fighting());
  EXPECT_EQ(pilot->mapsEnded(), 0);
}

TEST_F(PilotedWindow, FromTheLostPanelGoesHomeAndStartsTheNextFight) {
  ASSERT_TRUE(FrameUntil([&] { return Fighting(); }, 20));
  for (int i = 0; i < 30; ++i) Frame();
  world->QueueInput([] { GameControl::Instance()->EndGame(); });
  ASSERT_TRUE(FrameUntil([&] { return !Fighting(); }, 5));
  EXPECT_TRUE(FrameUntil([&] { return Fighting(); }, 40)) << "no new fight after the lost one";
  EXPECT_EQ(pilot->mapsEnded(), 1);
  EXPECT_FALSE(world->Find("Canvas/PanelEndGame")->activeInHierarchy());
}

class PilotedFirstStart : public PilotedWindow {
  bool FirstStart() const override { return true; }
};

TEST_F(PilotedFirstStart, PlaysTheTutorialThroughThenPressesPlay) {
  auto* tutorial = Tutorial::Instance();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(FrameUntil([&] { return tutorial->_numTutorial == 4; }, 60)) << "Next not tapped";
  EXPECT_FALSE(Fighting());
  ASSERT_TRUE(FrameUntil([&] { return Fighting(); }, 120 * 60)) << "no fight after the tutorial";
  EXPECT_EQ(tutorial->numEDemo, 3);
  EXPECT_EQ(store.GetInt("Tutorial"), 5);
  EXPECT_EQ(pilot->mapsEnded(), 0);
}

}  // namespace
