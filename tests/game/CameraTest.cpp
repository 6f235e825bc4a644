/*
 * Checks the camera rig in a small bare world and then in the booted home scene. SetCamPlay and
 * SetCamIdle switch between the two views; the easing and following happen in the rig's per-frame
 * update, so a test changes something, steps the world and reads the camera's local pose or the
 * rig's position. The last tests click through the menus to see when the hero preview shows, and
 * check which object holds the shared instance when several are created.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HomeFixture.h"
#include "content/CombatHud.h"
#include "engine/core/World.h"
#include "engine/render/Components.h"
#include "game/camera/CamReviewPlayer.h"
#include "game/camera/CamViewControl.h"
#include "game/camera/CameraControl.h"
#include "game/state/GameControl.h"

namespace {
using engine::GameObject;
using engine::Vec3;
using engine::World;

// The rig as the scene builds it, following a stand-in hero.
struct Rig : ::testing::Test {
  World w;
  GameObject* hero = nullptr;
  CameraControl* rig = nullptr;
  engine::Camera* cam = nullptr;

  void SetUp() override {
    hero = &w.CreateEmpty("Hero");
    hero->transform().set_position({3, 0, 7});
    // The rig gets a handle to the hero, so the hero must exist and stand at its scene place
    // first: that place is what DefaultPosTarget records.
    rig = &grimward::BuildCameraRig(w, hero->ref());
    cam = rig->Cam.get();
    // One frame lets the components start before a test reads them.
    w.Step(kDt);
  }
  // The pose is read relative to the rig. World values would also contain the rig's own travel
  // after the hero.
  Vec3 CamPos() const { return cam->transform().localPosition(); }
  float Tilt() const { return cam->transform().localEulerAngles().x; }
};

TEST_F(Rig, StartsInTheHomeViewWithTheTargetAtItsScenePlace) {
  EXPECT_EQ(CameraControl::Instance(), rig);
  EXPECT_FALSE(rig->isPlay);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 12);
  EXPECT_EQ(CamPos(), (Vec3{0, 20, -40}));
  EXPECT_NEAR(Tilt(), 26, 1e-3);
  EXPECT_EQ(rig->DefaultPosTarget, (Vec3{3, 0, 7}));
  // At home the rig does not follow.
  Vec3 at = rig->transform().position();
  hero->transform().set_position({50, 0, 50});
  w.Step(kDt);
  EXPECT_EQ(rig->transform().position(), at);
  // Back to the home view: the target goes back to its place.
  rig->SetCamIdle();
  EXPECT_EQ(hero->transform().position(), (Vec3{3, 0, 7}));
}

TEST_F(Rig, FightViewWidensAtOnceAndEasesHeightAndTilt) {
  // The field of view jumps from 12 to 25 inside this call, while height and tilt wait for the
  // next frames.
  rig->SetCamPlay();
  EXPECT_TRUE(rig->isPlay);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 25);
  EXPECT_EQ(CamPos(), (Vec3{0, 20, -40}));  // nothing moves before the next frame
  w.Step(kDt);
  // The ease covers the fraction 3 * kDt of the remaining gap per frame. The gaps at the start are
  // 40 - 20 = 20 in height and 45 - 26 = 19 in tilt.
  const float t = 3 * kDt;
  EXPECT_NEAR(CamPos().y, 20 + 20 * t, 1e-4);
  EXPECT_NEAR(Tilt(), 26 + 19 * t, 1e-3);
  int frames = 1;
  // The gap shrinks by a constant factor per frame and would never quite reach 0, so the ease
  // stops within 0.2. From 20 to 0.2 is a factor of 100, and ln(100) / 3 gives about 1.5 s.
  while (std::fabs(CamPos().y - 40) > 0.2f && frames < 1000) {
    w.Step(kDt);
    ++frames;
  }
  // About 1.5 s at 3 x the frame step per frame.
  EXPECT_GT(frames, 64);
  EXPECT_LT(frames, 120);
  // Once inside the tolerance the height must stop completely: the next frame has to leave the
  // position bit for bit the same.
  Vec3 settled = CamPos();
  float tilt = Tilt();
  w.Step(kDt);
  EXPECT_EQ(CamPos(), settled);
  EXPECT_NEAR(Tilt(), tilt, 1e-4);
  EXPECT_NEAR(tilt, 45, 0.21f);
}

TEST_F(Rig, ACameraWithinToleranceIsLeftAloneOnThatAxis) {
  rig->SetCamPlay();
  // The tolerance is 0.2 on either axis, judged separately: a height of 39.85 is 0.15 off and
  // stays, 39.7 is 0.3 off and moves. Likewise a tilt of 45.1 stays and 44.7 turns.
  const struct {
    Vec3 pos, angles;
    bool moves, turns;
  } cases[] = {
      {{7, 39.85f, -10}, {45.1f, 30, 0}, false, false},  // x, z and yaw differ but are not eased
      {{7, 39.7f, -10}, {45.1f, 30, 0}, true, false},
      {{0, 40, -40}, {44.7f, 0, 0}, false, true},
  };
  for (const auto& c : cases) {
    cam->transform().set_localPosition(c.pos);
    cam->transform().set_localEulerAngles(c.angles);
    w.Step(kDt);
    EXPECT_EQ(CamPos() != c.pos, c.moves) << c.pos.y;
    Vec3 a = cam->transform().localEulerAngles();
    bool turned = std::fabs(a.x - c.angles.x) > 1e-3f || std::fabs(a.y - c.angles.y) > 1e-3f;
    EXPECT_EQ(turned, c.turns) << c.angles.x;
  }
}

TEST_F(Rig, FollowsTheTargetAtAHundredUnitsPerSecondWithoutOvershoot) {
  rig->SetCamPlay();
  rig->transform().set_position({0, 0, 0});
  // At 100 units a second the rig covers 100 * kDt in a frame. The first target is farther than
  // that and is approached; the second is 1 unit away and must be reached without passing it.
  const struct {
    Vec3 target, after;
  } cases[] = {
      {{10, 0, 0}, {100 * kDt, 0, 0}},
      {{0, 0, 1}, {0, 0, 1}},  // nearer than one frame's travel: lands on it
      {{0, 0, 1}, {0, 0, 1}},  // and stays there
  };
  for (const auto& c : cases) {
    hero->transform().set_position(c.target);
    w.Step(kDt);
    Vec3 p = rig->transform().position();
    EXPECT_NEAR(p.x, c.after.x, 1e-4);
    EXPECT_NEAR(p.y, c.after.y, 1e-4);
    EXPECT_NEAR(p.z, c.after.z, 1e-4);
    rig->transform().set_position({0, 0, 0});
  }
}

TEST(RigWithoutTarget, StillSwitchesViews) {
  World w;
  // An empty handle stands for a scene without a hero. The rig must neither move nor fail, and the
  // view still changes.
  auto& rig = grimward::BuildCameraRig(w, {});
  w.Step(kDt);
  rig.SetCamPlay();
  w.Step(kDt);
  EXPECT_EQ(rig.transform().position(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(rig.Cam->fieldOfView, 25);
}

TEST(Rig2, TheLastRigCreatedIsTheInstance) {
  World w;
  auto& a = grimward::BuildCameraRig(w, {});
  auto& b = grimward::BuildCameraRig(w, {});
  EXPECT_EQ(CameraControl::Instance(), &b);
  // Destroying the current instance clears it. The older rig is still alive but doesn't take its
  // place back.
  w.Destroy(b.gameObject());
  EXPECT_EQ(CameraControl::Instance(), nullptr);
  (void)a;
}

using CameraHome = HomeFixture;

TEST_F(CameraHome, PlaySwitchesTheRigToTheFightView) {
  Boot();
  auto& rig = Get<CameraControl>("CameraRig");
  EXPECT_FALSE(rig.isPlay);
  Click("Canvas/PanelButtonMenu/Play");
  EXPECT_TRUE(rig.isPlay);
  EXPECT_FLOAT_EQ(rig.Cam->fieldOfView, 25);
}

TEST_F(CameraHome, PreviewShowsBehindTheHeroesAndEquipmentPanelsOnly) {
  Boot();
  GameObject& preview = Obj("CamViewPlayer");
  EXPECT_FALSE(preview.activeSelf());
  // Closing a panel must hide the preview in each case. The shop row shows that opening a panel is
  // not enough by itself to bring it up.
  const struct {
    const char* open;
    const char* close;
    bool preview;
  } cases[] = {
      {"Canvas/PanelButtonMenu/Heroes", "Canvas/PanelHeroes/BtClose", true},
      {"Canvas/PanelButtonMenu/Equipment", "Canvas/PanelEquipment/BtClose", true},
      {"Canvas/PanelButtonMenu/Shop", "Canvas/PanelShop/BtClose", false},
  };
  for (const auto& c : cases) {
    Click(c.open);
    EXPECT_EQ(preview.activeSelf(), c.preview) << c.open;
    Click(c.close);
    EXPECT_FALSE(preview.activeSelf()) << c.close;
  }
}

TEST_F(CameraHome, ReviewShowsExactlyTheChosenModel) {
  Boot();
  auto* review = CamReviewPlayer::instance();
  ASSERT_NE(review, nullptr);
  ASSERT_EQ(review->ListPlayer.size(), 4u);
  // 7 and -1 match no model, so after them all four must be hidden. They come last, while model 3
  // is still showing, so leaving the old model up would be noticed.
  for (int id : {2, 0, 3, 7, -1}) {
    review->SetPLayerReview(id);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(review->ListPlayer[static_cast<std::size_t>(i)]->activeSelf(), i == id)
          << "chose " << id << ", model " << i;
  }
}

TEST_F(CameraHome, AReviewAddedLaterRemovesItselfWhileALaterViewTakesOver) {
  Boot();
  auto* first = CamReviewPlayer::instance();
  GameObject& extra = world->CreateEmpty("Extra");
  // The two singletons settle duplicates in opposite ways: this one keeps the first and destroys
  // the newcomer as soon as it's added, with no frame in between, while CamViewControl lets the
  // newest win.
  extra.AddComponent<CamReviewPlayer>();
  EXPECT_EQ(CamReviewPlayer::instance(), first);
  EXPECT_TRUE(extra.destroyed());
  auto& view = world->CreateEmpty("View").AddComponent<CamViewControl>();
  EXPECT_EQ(CamViewControl::Instance(), &view);
}

}  // namespace
