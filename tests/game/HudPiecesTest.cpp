#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Components.h"
#include "game/hud/ImageSpiner.h"
#include "game/hud/InvertMaskUI.h"
#include "game/hud/Rotate.h"

namespace {
using engine::GameObject;
using engine::Vec3;
using engine::World;
constexpr float kDt = 1.0f / 64;

void Frames(World& w, int n) {
  for (int i = 0; i < n; ++i) w.Step(kDt);
}

// The angle between two rotations, in degrees.
float AngleBetween(engine::Quat a, engine::Quat b) { return engine::Quat::Angle(a, b); }

TEST(Spinners, RotateSpinsAboutTheVerticalWhateverItsTiltOrParent) {
  const struct {
    Vec3 tilt;        // the object's rotation before it starts
    Vec3 parentTurn;  // its parent's rotation
  } cases[] = {{{0, 0, 0}, {0, 0, 0}}, {{30, 10, 45}, {0, 0, 0}}, {{0, 0, 0}, {20, 70, 0}}};
  for (const auto& c : cases) {
    World w;
    GameObject& parent = w.CreateEmpty("Parent");
    parent.transform().set_eulerAngles(c.parentTurn);
    GameObject& go = w.CreateEmpty("Spin", &parent.transform());
    go.transform().set_eulerAngles(c.tilt);
    auto& spin = go.AddComponent<Rotate>();
    Frames(w, 32);  // half a second at 180 degrees per second
    EXPECT_NEAR(spin.angle, 90, 1e-3);
    EXPECT_NEAR(AngleBetween(go.transform().rotation(), engine::Quat::Euler(0, 90, 0)), 0, 0.05f)
        << c.tilt.x << " " << c.parentTurn.y;
  }
}

TEST(Spinners, ImageSpinerTurnsClockwiseAboutTheScreenAxis) {
  World w;
  GameObject& go = w.CreateEmpty("Spinner");
  go.transform().rect = engine::RectData{};
  auto& spinner = go.AddComponent<ImageSpiner>();
  EXPECT_EQ(spinner.speed, -200);
  Frames(w, 16);  // a quarter second: 50 degrees clockwise
  Vec3 e = go.transform().localEulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.y, 0, 1e-3);
  EXPECT_NEAR(e.z, 310, 0.05f);

  // With its own rect transform set, that one turns instead.
  GameObject& other = w.CreateEmpty("Image");
  spinner.rtf = other.ref();
  Frames(w, 16);
  EXPECT_NEAR(go.transform().localEulerAngles().z, 310, 0.05f);
  EXPECT_NEAR(other.transform().localEulerAngles().z, 310, 0.05f);
}

TEST(InvertMask, DrawsWithACopyWhoseStencilTestIsNotEqual) {
  World w;
  auto& mask = w.CreateEmpty("Overlay").AddComponent<InvertMaskUI>();
  engine::Material base{
      "UI/Default", engine::Color::white(), {{"_StencilComp", 8}, {"_Stencil", 1}}};
  engine::MaterialRef drawn = mask.GetModifiedMaterial(base);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->ints.at("_StencilComp"), 6);
  EXPECT_EQ(drawn->ints.at("_Stencil"), 1);
  EXPECT_EQ(drawn->name, "UI/Default");
  EXPECT_EQ(base.ints.at("_StencilComp"), 8);  // the usual material is left alone
  EXPECT_TRUE(mask.raycastTarget);             // still an image like any other
}

}  // namespace
