// What a player sees in a fight, measured on the drawn frame rather than compared with a stored
// picture: the hero's height on the screen, the hit numbers' glyphs, each unit standing out from
// the ground and each enemy type's outline its own. A thing's pixels are those that change when
// it is hidden, so the ground, the props and the light are whatever the scene has.
#include <algorithm>
#include <cmath>
#include <vector>

#include "HomeGlFixture.h"
#include "content/data/ContentData.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hud/txtHit.h"
#include "game/state/GameControl.h"

namespace {

using engine::GameObject;
using engine::Vec3;

struct Mask {
  std::vector<bool> on;
  int w = 0, h = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
  int height() const { return count ? y1 - y0 + 1 : 0; }
};

class FightLook : public HomeGlTest {
 protected:
  static constexpr int kW = 1280, kH = 720;

  void SetUp() override {
    HomeGlTest::SetUp();
    auto& w = *home.world;
    // The fight view with the units standing still where they are put.
    for (const char* still : {"Drone"})
      if (GameObject* go = w.Find(still)) go->SetActive(false);
    w.QueueInput([] { GameControl::Instance()->CLickPlay(); });
    home.Step(3 * 64);  // the camera settles into the fight view
    cam = grimward::gfx::Renderer::ActiveCamera(w);
    ASSERT_NE(cam, nullptr);
  }
  // The pixels that change when the object is hidden.
  Mask PixelsOf(GameObject& go) {
    Render(*home.world, kW, kH);
    std::vector<std::uint8_t> shown = pixels;
    go.SetActive(false);
    Render(*home.world, kW, kH);
    go.SetActive(true);
    Mask m;
    m.w = kW, m.h = kH;
    m.on.assign(static_cast<std::size_t>(kW * kH), false);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4;
        int d = std::abs(shown[i] - pixels[i]) + std::abs(shown[i + 1] - pixels[i + 1]) +
                std::abs(shown[i + 2] - pixels[i + 2]);
        if (d < 24) continue;
        m.on[static_cast<std::size_t>(y) * kW + x] = true;
        m.x0 = std::min(m.x0, x), m.x1 = std::max(m.x1, x);
        m.y0 = std::min(m.y0, y), m.y1 = std::max(m.y1, y);
        ++m.count;
      }
    shownPixels = std::move(shown);
    return m;
  }
  // How far the mean colour of the mask's pixels in the shown frame lies from that of the ring
  // of pixels around its box in the hidden one (the ground it stands on), in RGB units.
  float Contrast(const Mask& m) const {
    double unit[3] = {}, ground[3] = {};
    int nu = 0, ng = 0;
    for (int y = std::max(0, m.y0 - 20); y <= std::min(kH - 1, m.y1 + 20); ++y)
      for (int x = std::max(0, m.x0 - 20); x <= std::min(kW - 1, m.x1 + 20); ++x) {
        std::size_t k = static_cast<std::size_t>(y) * kW + x;
        bool ring = x < m.x0 || x > m.x1 || y < m.y0 || y > m.y1;
        if (!m.on[k] && !ring) continue;
        const std::uint8_t* p = m.on[k] ? &shownPixels[k * 4] : &pixels[k * 4];
        double* sum = m.on[k] ? unit : ground;
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
        ++(m.on[k] ? nu : ng);
      }
    if (!nu || !ng) return 0;
    double d = 0;
    for (int c = 0; c < 3; ++c) d += std::pow(unit[c] / nu - ground[c] / ng, 2);
    return static_cast<float>(std::sqrt(d));
  }
  // Puts an object on the ground a little ahead of the hero, facing the camera's way.
  void StandAhead(GameObject& go, float side = 0) {
    Vec3 hero = home.world->Find("Hero")->transform().position();
    go.transform().set_position(hero + Vec3{side, 0, 6});
  }

  engine::Camera* cam = nullptr;
  std::vector<std::uint8_t> shownPixels;
};

TEST_P(FightLook, TheHeroStandsATenthOfTheScreenHighInAFight) {
  GameObject* look = home.world->Find("Hero");
  ASSERT_NE(look, nullptr);
  // Hide the hero's drawn parts only (its shown model), so its place and bar stay.
  engine::Transform* model = nullptr;
  for (int i = 0; i < look->transform().childCount() && !model; ++i) {
    engine::Transform& c = look->transform().GetChild(i);
    if (c.gameObject().activeSelf() && c.Find("Look")) model = &c;
  }
  ASSERT_NE(model, nullptr);
  Mask m = PixelsOf(model->gameObject());
  EXPECT_GE(m.height(), kH / 10) << "the hero is " << m.height() << " px high at 720p";
  EXPECT_GT(Contrast(m), 40) << "the hero does not stand out from the ground";
}

TEST_P(FightLook, EveryEnemyTypeStandsOutAndHasAnOutlineOfItsOwn) {
  std::vector<Mask> outlines;
  const int types = EnumCount<TypeEnemy>();
  for (int t = 0; t < types; ++t) {
    auto type = static_cast<TypeEnemy>(t);
    GameObject* go = PoolSpawn::Instance()->Spawn(PoolOf(type));
    ASSERT_NE(go, nullptr);
    StandAhead(*go);
    go->transform().set_rotation(engine::Quat::Euler(0, 180, 0));
    home.world->Step(0);
    GameObject* visual =
        go->transform().Find("Container") ? &go->transform().Find("Container")->gameObject() : go;
    Mask m = PixelsOf(*visual);
    EXPECT_GE(m.height(), 30) << EnumName(type);
    EXPECT_GT(Contrast(m), 40) << EnumName(type) << " blends into the ground";
    outlines.push_back(std::move(m));
    go->SetActive(false);
  }
  // Outlines compared at their own places: overlap over union, below 0.8 for every pair.
  for (std::size_t a = 0; a < outlines.size(); ++a)
    for (std::size_t b = a + 1; b < outlines.size(); ++b) {
      const Mask &p = outlines[a], &q = outlines[b];
      int both = 0, either = 0;
      int dx = q.x0 - p.x0, dy = q.y0 - p.y0;  // align the boxes' corners
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          bool in1 = p.on[static_cast<std::size_t>(y) * kW + x];
          int qx = x + dx, qy = y + dy;
          bool in2 = qx >= 0 && qy >= 0 && qx < kW && qy < kH &&
                     q.on[static_cast<std::size_t>(qy) * kW + qx];
          both += in1 && in2;
          either += in1 || in2;
        }
      EXPECT_LT(static_cast<float>(both) / std::max(either, 1), 0.8f)
          << EnumName(static_cast<TypeEnemy>(a)) << " and " << EnumName(static_cast<TypeEnemy>(b))
          << " look alike";
    }
}

TEST_P(FightLook, HitNumbersAreTwentyPixelsHighAndCritsLarger) {
  auto number = [&](int crit) {
    GameObject* go = PoolSpawn::Instance()->Spawn(PoolType::txtHit);
    EXPECT_NE(go, nullptr);
    StandAhead(*go);
    go->transform().set_position(go->transform().position() + Vec3{0, 2, 0});
    go->GetComponent<txtHit>()->SetVL("38", crit);
    Mask m = PixelsOf(*go);
    go->SetActive(false);
    return m.height();
  };
  int plain = number(0), crit = number(1);
  EXPECT_GE(plain, 20) << "a hit number's glyphs are " << plain << " px high at 720p";
  EXPECT_GT(crit, plain + 4);
}

INSTANTIATE_TEST_SUITE_P(Contexts, FightLook, ::testing::Values(false, true), ContextName);

}  // namespace
