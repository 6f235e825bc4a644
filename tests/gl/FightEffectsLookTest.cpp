// The fight's effects in the shipped fight scene, measured on the drawn frame: a boss's blow
// is shown on the ground through its wind-up, before the blow arms any damage; a kill bursts
// where the unit stood; coins taken fly up to the gold counter. With GRIMWARD_SCREENS set to a
// folder, the frames are written there (the pictures of docs/screens).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "HomeGlFixture.h"
#include "PanelScreens.h"
#include "app/window/FightEffects.h"
#include "content/BuiltInContent.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/EnemyControl.h"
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
  // Where a unit is drawn: the pixels that change when its meshes are hidden (effects off),
  // how many and the highest row.
  struct Silhouette {
    int pixels = 0, top = -1;
  };
  Silhouette SilhouetteOf(GameObject& unit) {
    renderer->SetEffects(nullptr);
    Render(*home.world, kW, kH);
    const std::vector<std::uint8_t> shown = pixels;
    auto meshes = unit.GetComponentsInChildren<engine::MeshRenderer>();
    for (auto* m : meshes) m->visible = false;
    Render(*home.world, kW, kH);
    for (auto* m : meshes) m->visible = true;
    renderer->SetEffects(fx.get());
    Silhouette s;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(shown[i + c] - pixels[i + c]));
      if (d <= 24) continue;
      ++s.pixels;
      s.top = std::max(s.top, static_cast<int>(i / 4 / kW));
    }
    return s;
  }
  // The frame without and then with the effects: how many pixels the effects made much
  // brighter, and the mean colour of those pixels as drawn.
  struct Brighter {
    int pixels = 0;
    float r = 0, g = 0, b = 0;
  };
  Brighter BrighterPixels() {
    renderer->SetEffects(nullptr);
    Render(*home.world, kW, kH);
    const std::vector<std::uint8_t> plain = pixels;
    renderer->SetEffects(fx.get());
    Render(*home.world, kW, kH);
    Brighter out;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      int before = plain[i] + plain[i + 1] + plain[i + 2];
      int after = pixels[i] + pixels[i + 1] + pixels[i + 2];
      if (after < before + 90) continue;
      ++out.pixels;
      out.r += pixels[i], out.g += pixels[i + 1], out.b += pixels[i + 2];
    }
    if (out.pixels > 0) {
      const float n = 255.0f * static_cast<float>(out.pixels);
      out.r /= n, out.g /= n, out.b /= n;
    }
    return out;
  }
  std::unique_ptr<grimward::fx::FightEffects> fx;
};

// How far apart two colours' hues are: the angle between their chroma (the colour less its
// grey), in degrees.
float HueApart(float r0, float g0, float b0, engine::Color c) {
  const float m0 = (r0 + g0 + b0) / 3, m1 = (c.r + c.g + c.b) / 3;
  const float a[3] = {r0 - m0, g0 - m0, b0 - m0}, b[3] = {c.r - m1, c.g - m1, c.b - m1};
  const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const float la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const float lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  if (la <= 0 || lb <= 0) return 180;
  return std::acos(std::clamp(dot / (la * lb), -1.0f, 1.0f)) * 180 / engine::kPi;
}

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

TEST_P(FightEffectsLook, AKillReadsAt720pABurstInTheUnitsColourOverAFlashAndTheBodyFallsAndFades) {
  GameObject* hero = home.world->FindWithTag(KeySave::Player).front();
  GameObject* go = AutoAddEnemy::Instance()->AddEnemy(TypeEnemy::EnemyIcicle);
  ASSERT_NE(go, nullptr);
  go->transform().set_position(hero->transform().position() + Vec3{2, 0, 6});
  auto* unit = go->GetComponent<EnemyControl>();
  ASSERT_NE(unit, nullptr);
  ASSERT_TRUE(unit->DefaultMater || unit->MeshEnemy.get());
  const engine::Color body =
      unit->DefaultMater ? unit->DefaultMater->color : unit->MeshEnemy->material->color;
  Step(2);
  const Silhouette standing = SilhouetteOf(*go);
  ASSERT_GT(standing.pixels, 400) << "the unit is in view";
  unit->GetHit(100000000, 0);
  Step(3);
  const Brighter flash = BrighterPixels();
  Save("effects-death-burst");
  // A patch some 60 px across at 720p at the least (the burst of old covered about 800 px).
  EXPECT_GT(flash.pixels, 2800) << "the kill's flash and burst cover a patch one sees";
  Step(9);  // 0.19 s in: the flash is over, the burst has spread
  const Brighter burst = BrighterPixels();
  EXPECT_GT(burst.pixels, 1500) << "the burst still shows as it spreads";
  const engine::Color ownLook = body, burstLook = grimward::BuiltInContent()->effects.death.color;
  EXPECT_LT(HueApart(burst.r, burst.g, burst.b, ownLook), 45)
      << "the burst's colour " << burst.r << " " << burst.g << " " << burst.b;
  EXPECT_LT(HueApart(burst.r, burst.g, burst.b, ownLook),
            HueApart(burst.r, burst.g, burst.b, burstLook))
      << "nearer the unit's own colour than the burst's";
  Step(26);  // 0.6 s in: fallen over
  const Silhouette fallen = SilhouetteOf(*go);
  EXPECT_LT(fallen.top, standing.top - (standing.top > 0 ? 10 : 0)) << "its top came down";
  Step(20);  // 0.9 s in: nearly gone
  const Silhouette faded = SilhouetteOf(*go);
  EXPECT_LT(faded.pixels, standing.pixels / 3) << "it fades out";
}

INSTANTIATE_TEST_SUITE_P(Contexts, FightEffectsLook, ::testing::Values(false), ContextName);

}  // namespace
