// The fight's effects on the drawn frame, measured: a shot seen from the fight camera at 720p
// is at least 6 px across, a boss's blow shows as a red zone on the ground while it is wound
// up and is gone once it falls, and a struck unit flashes toward white.
#include <memory>

#include "GlFixture.h"
#include "app/window/FightEffects.h"
#include "engine/anim/Animator.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/EnemyControl.h"
#include "game/foundation/FightRoster.h"
#include "game/foundation/KeySave.h"
#include "game/hero/InforBullet.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr int kW = 1280, kH = 720;
constexpr float kDt = 1.0f / 60.0f;

engine::MaterialRef Paint(Color c) {
  auto m = std::make_shared<engine::Material>();
  m->color = c;
  return m;
}

// A unit switched off, listed in the fight by hand as going live would.
void Listed(enemies::UnitBase& unit) {
  FightRoster::Join(FightRoster::Of(unit.world()).units, &unit);
}

grimward::EffectsData SmallData() {
  grimward::EffectsData d;
  d.particles = 64;
  d.shots.minPixels = 7;
  d.shots.hero = {1, 0.9f, 0.35f, 1};
  d.muzzle.count = d.sparks.count = d.death.count = 0;
  d.struck = {0.8f, 0.3f, 0.1f};
  d.telegraph.fill = {1, 0.1f, 0.05f, 0.5f};
  d.telegraph.skills["Punch"] = {grimward::TelegraphShape::Zone, grimward::TelegraphAt::Ahead, 2.2f,
                                 3};
  return d;
}

// Grey ground under the fight camera (27 up, 27 back, 25 degrees of view).
struct Field {
  engine::World world;
  engine::Camera* cam = nullptr;
  Field() {
    auto& camGo = world.CreateEmpty("MainCamera");
    camGo.transform().set_position({0, 27, -27});
    camGo.transform().set_eulerAngles({45, 0, 0});
    cam = &camGo.AddComponent<engine::Camera>();
    cam->fieldOfView = 25;
    auto& ground = world.CreateEmpty("Ground");
    ground.transform().set_localScale({80, 1, 80});
    auto& r = ground.AddComponent<engine::MeshRenderer>();
    r.mesh = "plane";
    r.material = Paint({0.45f, 0.5f, 0.42f, 1});
  }
  GameObject& Thing(const char* tag, Vec3 at, const char* mesh, Vec3 size, Color c) {
    auto& go = world.CreateEmpty(tag);
    go.tag = tag;
    go.transform().set_position(at);
    auto& part = world.CreateEmpty("Body", &go.transform());
    part.transform().set_localScale(size);
    part.transform().set_localPosition({0, size.y * 0.5f, 0});
    auto& r = part.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.material = Paint(c);
    return go;
  }
};

class EffectsScreen : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    fx = std::make_unique<grimward::fx::FightEffects>(data);
  }
  void TearDown() override {
    renderer->SetEffects(nullptr);
    GlTest::TearDown();
  }
  void Frame(Field& f, bool effects = true) {
    f.world.Step(kDt);
    fx->Advance(f.world, kDt);
    renderer->SetEffects(effects ? fx.get() : nullptr);
    Render(f.world, kW, kH);
  }
  // Pixels along the row through p that differ from the frame before by more than a little.
  int WidthAt(const engine::Camera& cam, Vec3 p, const std::vector<std::uint8_t>& before) const {
    Vec3 s = cam.WorldToScreenPoint(p);
    int y = static_cast<int>(s.y), n = 0;
    for (int x = static_cast<int>(s.x) - 40; x <= static_cast<int>(s.x) + 40; ++x) {
      std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4;
      int d = std::abs(pixels[i] - before[i]) + std::abs(pixels[i + 1] - before[i + 1]) +
              std::abs(pixels[i + 2] - before[i + 2]);
      if (d > 60) ++n;
    }
    return n;
  }
  grimward::EffectsData data = SmallData();
  std::unique_ptr<grimward::fx::FightEffects> fx;
};

TEST_P(EffectsScreen, AShotIsAtLeastSixPixelsAcrossAt720p) {
  Field f;
  Render(f.world, kW, kH);
  const std::vector<std::uint8_t> empty = pixels;
  // A shot of the size the guns fire, crossing the field 8 units beyond the hero.
  const Vec3 at{2, 1, 8};
  f.Thing(KeySave::BulletKnight, at, "sphere", {0.12f, 0.12f, 0.12f}, {1, 0.9f, 0.4f, 1})
      .AddComponent<InforBullet>();
  Frame(f, false);
  const int plain = WidthAt(*f.cam, at + Vec3{0, 0.06f, 0}, empty);
  Frame(f, true);
  const int drawn = WidthAt(*f.cam, at + Vec3{0, 0.06f, 0}, empty);
  if (getenv("GL_TEST_PNG")) grimward::SavePng(getenv("GL_TEST_PNG"), kW, kH);
  EXPECT_LT(plain, 6) << "the bare shot is a dot";
  EXPECT_GE(drawn, 6) << "the drawn shot";
}

TEST_P(EffectsScreen, ABossBlowShowsRedOnTheGroundWhileWoundUpAndIsGoneOnceItFalls) {
  Field f;
  GameObject& go =
      f.Thing(KeySave::Boss, {0, 0, 0}, "capsule", {1.5f, 3, 1.5f}, {0.3f, 0.3f, 0.8f, 1});
  auto& boss = go.AddComponent<BossControl>();
  boss.set_enabled(false);  // it stands there; the animator's clock is the wind-up's
  Listed(boss);
  boss.typeSk1 = TypeSkillBoss::Punch;
  auto controller = std::make_shared<engine::AnimController>();
  engine::AnimLayer layer;
  layer.states = {
      {"idle", 1, true, {}}, {"run", 1, true, {}}, {"skill1", 1, false, {{0.6f, "PlaySkill1"}}}};
  controller->layers.push_back(layer);
  auto& anim = go.AddComponent<engine::Animator>();
  anim.controller = controller;
  boss.Anim = engine::RefTo(anim);
  boss.Health = boss.MaxHealth = 100;
  // The punch lands 3 units in front (+z); looked at beside the boss, which hides the middle.
  const Vec3 zone{1.3f, 0, 3.5f};
  // Red against the ground it lies on: red well above green, more than on the bare ground.
  auto redder = [](Rgb c, Rgb ground) { return c.r - c.g > ground.r - ground.g + 40; };
  Frame(f);
  const Rgb idle = AtWorld(*f.cam, zone), far = AtWorld(*f.cam, zone + Vec3{0, 0, 4});
  boss.lastSlot = 1;
  boss.attackDone = false;
  anim.Play("skill1");
  Frame(f);
  if (getenv("GL_TEST_PNG")) grimward::SavePng(getenv("GL_TEST_PNG"), kW, kH);
  EXPECT_TRUE(redder(AtWorld(*f.cam, zone), idle)) << "winding up: " << AtWorld(*f.cam, zone);
  EXPECT_FALSE(redder(AtWorld(*f.cam, zone + Vec3{0, 0, 4}), far)) << "beyond the zone";
  for (int i = 0; i < 40; ++i) f.world.Step(kDt);  // past the cast at 0.6 s
  Frame(f);
  EXPECT_FALSE(redder(AtWorld(*f.cam, zone), idle)) << "fallen: " << AtWorld(*f.cam, zone);
}

TEST_P(EffectsScreen, AStruckUnitFlashesTowardWhite) {
  Field f;
  GameObject& go =
      f.Thing(KeySave::Enemy, {0, 0, 0}, "capsule", {1.2f, 2, 1.2f}, {0.8f, 0.2f, 0.1f, 1});
  auto& unit = go.AddComponent<EnemyControl>();
  unit.set_enabled(false);  // it only stands there
  Listed(unit);
  unit.Health = unit.MaxHealth = 100;
  const Vec3 body{0, 1.4f, 0};
  Frame(f);
  const Rgb before = AtWorld(*f.cam, body);
  unit.Health = 60;
  Frame(f);
  const Rgb struck = AtWorld(*f.cam, body);
  EXPECT_GT(struck.g, before.g + 60) << before << " -> " << struck;
  EXPECT_GT(struck.b, before.b + 60) << before << " -> " << struck;
  for (int i = 0; i < 30; ++i) fx->Advance(f.world, kDt);
  Frame(f);
  const Rgb after = AtWorld(*f.cam, body);
  EXPECT_LT(std::abs(after.g - before.g), 12) << "the flash is over: " << after;
}

INSTANTIATE_TEST_SUITE_P(Contexts, EffectsScreen, ::testing::Values(false, true), ContextName);

}  // namespace
