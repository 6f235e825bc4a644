#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

constexpr float kDt = 1.0f / 64.0f;

GameObject& Widget(World& w, const char* name, Transform* parent, Vec2 at, Vec2 size) {
  GameObject& go = w.CreateEmpty(name, parent);
  go.transform().rect = RectData{{}, size, {0.5f, 0.5f}};
  go.transform().set_localPosition({at.x, at.y, 0});
  go.AddComponent<Image>();
  return go;
}

struct Stick : PointerHandler {
  std::vector<std::string> got;
  Vec2 lastLocal;
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void Note(const char* what, const PointerEvent& e) {
    got.push_back(what);
    ScreenToLocal(transform(), e.position, e.pressCamera, lastLocal);
  }
};

TEST(EventSystemTest, TopmostTargetGetsThePressAndTheButtonClicksOnlyWhenReleasedOverIt) {
  World world;
  GameObject& canvas = world.CreateEmpty("Canvas");
  canvas.AddComponent<Canvas>();
  auto& events = EventSystem::Of(world);
  events.screenSize = {960, 540};  // half the reference resolution
  GameObject& play = Widget(world, "Play", &canvas.transform(), {0, 0}, {200, 100});
  auto& playButton = play.AddComponent<Button>();
  GameObject& shop = Widget(world, "Shop", &canvas.transform(), {150, 0}, {200, 100});
  auto& shopButton = shop.AddComponent<Button>();
  Widget(world, "Icon", &play.transform(), {0, 0}, {50, 50});  // child: clicks bubble up
  events.LayoutCanvases();
  int plays = 0, shops = 0;
  playButton.onClick.Add([&] { ++plays; });
  shopButton.onClick.Add([&] { ++shops; });

  // Screen centre (480, 270) is canvas (0, 0); canvas x 75 is screen x 517.5, where both
  // buttons overlap and the later sibling (Shop) is on top.
  EXPECT_EQ(events.HitTest({480, 270}), &play);
  EXPECT_EQ(events.HitTest({517.5f, 270}), &shop);
  events.PointerDown(0, {517.5f, 270});
  events.PointerUp(0, {517.5f, 275});
  EXPECT_EQ(shops, 0) << "queued until the next frame";
  world.Step(kDt);
  EXPECT_EQ(shops, 1);
  EXPECT_EQ(plays, 0);

  events.PointerDown(0, {480, 270});
  events.PointerMove(0, {900, 500});
  events.PointerUp(0, {900, 500});  // released elsewhere: no click
  world.Step(kDt);
  EXPECT_EQ(plays, 0);
  playButton.interactable = false;
  events.PointerDown(0, {480, 270});
  events.PointerUp(0, {480, 270});
  world.Step(kDt);
  EXPECT_EQ(plays, 0);
}

TEST(EventSystemTest, DragsAndReleaseGoToThePressedAreaWithLocalCoordinates) {
  World world;
  GameObject& canvas = world.CreateEmpty("Canvas");
  canvas.AddComponent<Canvas>();
  auto& events = EventSystem::Of(world);
  events.screenSize = {1920, 1080};
  GameObject& area = Widget(world, "TouchArea", &canvas.transform(), {-480, 0}, {960, 1080});
  area.transform().set_localEulerAngles({0, 0, 90});  // a rotated touch area still maps right
  auto& stick = area.AddComponent<Stick>();
  events.LayoutCanvases();
  events.PointerDown(3, {480, 540});  // the area's centre
  events.PointerMove(3, {480, 640});
  events.PointerMove(3, {1900, 640});  // far outside: still its drag
  events.PointerUp(3, {1900, 640});
  world.Step(kDt);
  EXPECT_EQ(stick.got, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  // Turned by 90 degrees, screen up is the area's +x and screen right its -y.
  EXPECT_NEAR(stick.lastLocal.x, 100, 1e-2);
  EXPECT_NEAR(stick.lastLocal.y, -1420, 1e-2);
}
}  // namespace
