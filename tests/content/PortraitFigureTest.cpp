// A portrait drawn from a model's parts: each part seen from in front in its own colour, the
// back first, the whole inside the picture, the picture's own sprite hidden.
#include <gtest/gtest.h>

#include <string>

#include "content/PortraitFigure.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::GameObject;
using grimward::Visual;
using grimward::VisualPart;

VisualPart Part(const char* mesh, engine::Vec3 size, engine::Vec3 at, engine::Color c) {
  VisualPart p;
  p.mesh = mesh;
  p.size = size;
  p.offset = at;
  p.color = c;
  return p;
}

// A small figure two units high: legs, a body, a head with a visor in front, a ground ring.
const engine::Color kLeg{0.2f, 0.2f, 0.4f, 1}, kBody{0.8f, 0.1f, 0.1f, 1},
    kHead{0.9f, 0.8f, 0.6f, 1}, kVisor{0.1f, 0.1f, 0.1f, 1};
Visual Figure() {
  return {Part("box", {0.8f, 1, 0.4f}, {0, 0.5f, 0}, kLeg),
          Part("sphere", {0.5f, 0.5f, 0.5f}, {0, 1.75f, 0}, kHead),
          Part("box", {0.4f, 0.1f, 0.1f}, {0.1f, 1.8f, 0.3f}, kVisor),
          Part("box", {1.2f, 0.6f, 0.5f}, {0, 1.2f, -0.05f}, kBody),
          Part("plane", {3, 1, 3}, {0, 0.01f, 0}, {0, 1, 0, 1})};
}

struct Portrait : ::testing::Test {
  engine::World w;
  GameObject* picture = nullptr;
  void SetUp() override {
    picture = &w.CreateEmpty("imHeroes");
    picture->transform().rect = engine::RectData{{}, {110, 110}, {0.5f, 0.5f}};
    picture->AddComponent<engine::Image>().sprite = "hero_warden";
  }
  engine::Transform& figure() { return *picture->transform().Find("Figure"); }
};

TEST_F(Portrait, EachSeenPartShowsInItsColourBackFirstWithinThePicture) {
  grimward::BuildPortraitFigure(w, *picture, Figure());
  ASSERT_NE(picture->transform().Find("Figure"), nullptr);
  engine::Transform& f = figure();
  ASSERT_EQ(f.childCount(), 4);  // the ground ring shows nothing from the front
  const engine::Color order[] = {kBody, kLeg, kHead, kVisor};  // by depth, back to front
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < 4; ++i) {
    engine::Transform& p = f.GetChild(i);
    EXPECT_EQ(p.gameObject().GetComponent<engine::Image>()->color, order[i]) << i;
    EXPECT_FALSE(p.gameObject().GetComponent<engine::Image>()->raycastTarget);
    engine::Vec3 at = p.localPosition();
    engine::Vec2 s = p.rect->size;
    x0 = std::min(x0, at.x - s.x / 2), x1 = std::max(x1, at.x + s.x / 2);
    y0 = std::min(y0, at.y - s.y / 2), y1 = std::max(y1, at.y + s.y / 2);
  }
  // Fills most of the picture's height (the figure is taller than wide), never beyond it.
  EXPECT_GE(x0, -55);
  EXPECT_LE(x1, 55);
  EXPECT_GE(y0, -55);
  EXPECT_LE(y1, 55);
  EXPECT_GT(y1 - y0, 90);
  // The head sits above the legs; the visor, on the model's right (+x), is on the viewer's left.
  EXPECT_GT(f.GetChild(2).localPosition().y, f.GetChild(1).localPosition().y);
  EXPECT_LT(f.GetChild(3).localPosition().x, 0);
  EXPECT_EQ(picture->GetComponent<engine::Image>()->color.a, 0);
}

TEST_F(Portrait, AModelWithoutSeenPartsLeavesThePictureAsItWas) {
  grimward::BuildPortraitFigure(w, *picture, {Part("plane", {2, 1, 2}, {}, {0, 1, 0, 1})});
  EXPECT_EQ(picture->transform().Find("Figure"), nullptr);
  EXPECT_EQ(picture->GetComponent<engine::Image>()->color.a, 1);
}

}  // namespace
