#include <gtest/gtest.h>

#include "FightFixture.h"
#include "game/camera/CameraControl.h"
#include "game/hero/PlayerControl.h"

namespace {

using engine::Vec3;

// Where the walk up the road stops: just into the arena.
constexpr float kWalkTo = 50;

struct FirstFight : FightFixture {
  // The fight camera sees p on a 1920 x 1080 screen.
  static bool OnScreen(const engine::Camera& cam, Vec3 p) {
    Vec3 s = cam.WorldToScreenPoint(p);
    return s.z > 0 && s.x >= 0 && s.x <= cam.pixelSize.x && s.y >= 0 && s.y <= cam.pixelSize.y;
  }
  // Game seconds from Play until a living enemy of the first wave shows on screen, the hero
  // walking at its speed up the road the guide line shows, into the arena; -1 when none
  // shows within the limit.
  float SecondsToFirstSight(float limit) {
    auto* hero = PlayerControl::Instance();
    Click("Canvas/PanelButtonMenu/Play");
    auto* cam = CameraControl::Instance()->Cam.get();
    float start = world->time().time();
    for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
      Vec3 p = hero->transform().position();
      if (p.z < kWalkTo) hero->transform().set_position({0, p.y, p.z + hero->speed * kDt});
      Step();
      for (EnemyControl* e : Units())
        if (!e->isDie && e->gameObject().activeInHierarchy() &&
            OnScreen(*cam, e->transform().position() + Vec3{0, 1, 0}))
          return world->time().time() - start;
    }
    return -1;
  }
};

// The first wave comes out near enough to the home plaza that a player who walks up the road
// at Play meets it on screen at once (standing at the start, the arena is out of sight).
TEST_F(FirstFight, TheFirstEnemyIsOnScreenWithinFiveSecondsOfPlayForAHeroWalkingUpTheRoad) {
  Boot();
  float seen = SecondsToFirstSight(15);
  EXPECT_GE(seen, 0) << "no enemy on screen in 15 s";
  EXPECT_LE(seen, 5);
}

}  // namespace
