// The fight's effects in the shipped fight scene, measured on the drawn frame: a boss's blow
// is shown on the ground through its wind-up, before the blow arms any damage; a kill bursts
// where the unit stood; coins taken fly up to the gold counter. With GRIMWARD_SCREENS set to a
// folder, the frames are written there (the pictures of docs/screens).
#include <cstdlib>
#include <memory>
#include <string>

#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "app/window/FightEffects.h"
#include "content/BuiltInContent.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/state/GameControl.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kW = 1280, kH = 720;

class FightEffectsLook : public HomeGlTest {
 protected:
  void SetUp() override {
    HomeGlTest::SetUp();
    fx = std::make_unique<grimward::fx::FightEffects>(grimward::BuiltInContent()->effects);
    renderer->SetEffects(fx.get());
    home.world->QueueInput([] { GameControl::Instance()->CLickPlay(); });
    home.Step(3 * 64);  // the camera settles into the fight view
  }
  void TearDown() override {
    renderer->SetEffects(nullptr);
    HomeGlTest::TearDown();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      home.Step();
      fx->Step(*home.world);
    }
  }
  // The frame drawn without and then with the effects: how many pixels turned redder.
  int RedderPixels() {
    renderer->SetEffects(nullptr);
    Render(*home.world, kW, kH);
    const std::vector<std::uint8_t> plain = pixels;
    renderer->SetEffects(fx.get());
    Render(*home.world, kW, kH);
    int n = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      int before = plain[i] - plain[i + 1], after = pixels[i] - pixels[i + 1];
      if (after > before + 40) ++n;
    }
    return n;
  }
  void Save(const char* name) const { Shot(name, kW, kH); }
  BossControl* SpawnBossByTheHero() {
    GameObject* go = AutoAddEnemy::Instance()->addBoss(TypeBoss::BossScorpion);
    GameObject* hero = home.world->FindWithTag(KeySave::Player).front();
    if (!go || !hero) return nullptr;
    go->transform().set_position(hero->transform().position() + Vec3{-3, 0, 7});
    return go->GetComponent<BossControl>();
  }
  std::unique_ptr<grimward::fx::FightEffects> fx;
};

TEST_P(FightEffectsLook, ABossBlowIsShownOnTheGroundThroughItsWindUpBeforeItArms) {
  BossControl* boss = SpawnBossByTheHero();
  ASSERT_NE(boss, nullptr);
  // Wait for a wind-up, then watch it frame by frame until its blow arms damage.
  int frames = 0;
  while (fx->telegraphs() == 0 && ++frames < 64 * 20) Step();
  ASSERT_GT(fx->telegraphs(), 0) << "the boss never wound a blow up";
  const auto armedBefore = boss->damageCast;
  int shown = 0, red = 0;
  while (fx->telegraphs() > 0 && shown < 64) {
    EXPECT_EQ(boss->damageCast, armedBefore) << "armed while its warning still shows";
    if (shown == 20) {
      red = RedderPixels();
      Save("effects-boss-warning");
    }
    ++shown;
    Step();
  }
  // The wind-ups of the shipped bosses last 0.5 to 0.6 s; the warning fills most of it.
  EXPECT_GE(shown, 24) << "frames of warning at 64 per second";
  EXPECT_GT(red, 600) << "red ground under the warning";
  Step(4);
  EXPECT_NE(boss->damageCast, armedBefore) << "the blow came after its warning";
}

TEST_P(FightEffectsLook, AKillBurstsWhereTheUnitStoodAndItsCoinsFlyToTheGoldCounter) {
  BossControl* boss = SpawnBossByTheHero();
  ASSERT_NE(boss, nullptr);
  Step(8);
  const int before = fx->pool().live();
  boss->GetHit(100000000, 0);
  Step(10);
  EXPECT_GE(fx->pool().live(), before + grimward::BuiltInContent()->effects.death.count / 2);
  Render(*home.world, kW, kH);
  Save("effects-death-burst");
  // The coins scatter, fly into the hero, and from there up to their counter.
  const engine::Vec3 counter = GameControl::Instance()->txtGold->transform().position();
  float nearest = 1e9f;
  bool saved = false;
  for (int i = 0; i < 64 * 6 && nearest > 40; ++i) {
    Step();
    for (const auto& icon : fx->Icons()) {
      EXPECT_GT(icon.size, 8) << "an icon one can see";
      nearest = std::min(nearest, (icon.centre - engine::Vec2{counter.x, counter.y}).magnitude());
    }
    if (!saved && fx->Icons().size() >= 2 && nearest < 450) {
      Render(*home.world, kW, kH);
      Save("effects-coins-flying");
      saved = true;
    }
  }
  EXPECT_LT(nearest, 40) << "a coin reached the gold counter";
}

INSTANTIATE_TEST_SUITE_P(Contexts, FightEffectsLook, ::testing::Values(false), ContextName);

}  // namespace
