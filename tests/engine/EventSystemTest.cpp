#include "engine/ui/EventSystem.h"

#include "engine/render/Components.h"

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

namespace {
// A bar over a unit: a world-space canvas that is a child of the unit, seen by a camera.
TEST(EventSystemTest, WorldCanvasUnderAUnitIsHitThroughItsCameraWhichTheEventsCarry) {
  World world;
  GameObject& eye = world.CreateEmpty("Camera");
  eye.transform().set_position({0, 0, -10});
  auto& cam = eye.AddComponent<Camera>();
  GameObject& unit = world.CreateEmpty("Unit");
  unit.transform().set_position({2, 0, 0});
  GameObject& canvas = world.CreateEmpty("Bar", &unit.transform());
  canvas.transform().set_localPosition({0, 1, 0});
  canvas.transform().set_localScale({0.01f, 0.01f, 1});
  canvas.AddComponent<Canvas>().mode = Canvas::Mode::World;
  GameObject& bar = Widget(world, "Fill", &canvas.transform(), {0, 0}, {200, 50});
  auto& stick = bar.AddComponent<Stick>();
  auto& events = EventSystem::Of(world);

  Vec3 centre = cam.WorldToScreenPoint({2, 1, 0});
  Vec3 outside = cam.WorldToScreenPoint({2, 1.4f, 0});  // above its 0.5 high rect
  Vec3 corner = cam.WorldToScreenPoint({2.9f, 1.2f, 0});
  EXPECT_EQ(events.HitTest({centre.x, centre.y}), &bar);
  EXPECT_EQ(events.HitTest({outside.x, outside.y}), nullptr);
  const Camera* pressCamera = nullptr;
  struct Catch : PointerHandler {
    const Camera** seen;
    explicit Catch(const Camera** s) : seen(s) {}
    void OnPointerDown(const PointerEvent& e) override { *seen = e.pressCamera; }
  };
  bar.AddComponent<Catch>(&pressCamera);
  events.PointerDown(0, {centre.x, centre.y});
  events.PointerMove(0, {corner.x, corner.y});
  world.Step(kDt);
  EXPECT_EQ(pressCamera, &cam);
  EXPECT_EQ(stick.got, (std::vector<std::string>{"down", "drag"}));
  // The drag point in the bar's own plane, in canvas units.
  EXPECT_NEAR(stick.lastLocal.x, 90, 0.05);
  EXPECT_NEAR(stick.lastLocal.y, 20, 0.05);
}

TEST(EventSystemTest, CanvasBelowAPlainRootIsHitAndNestedCanvasesJoinTheirParent) {
  World world;
  GameObject& hud = world.CreateEmpty("HUD");
  hud.transform().set_position({5, 5, 0});
  GameObject& canvas = world.CreateEmpty("Canvas", &hud.transform());
  canvas.AddComponent<Canvas>();
  GameObject& nested = world.CreateEmpty("Popup", &canvas.transform());
  nested.AddComponent<Canvas>();
  auto& events = EventSystem::Of(world);
  events.screenSize = {1920, 1080};
  GameObject& play = Widget(world, "Play", &canvas.transform(), {-300, 0}, {200, 100});
  GameObject& ok = Widget(world, "Ok", &nested.transform(), {300, 0}, {200, 100});
  play.AddComponent<Button>();
  ok.AddComponent<Button>();
  events.LayoutCanvases();
  EXPECT_EQ(events.HitTest({660, 540}), &play);
  EXPECT_EQ(events.HitTest({1260, 540}), &ok);
  hud.SetActive(false);
  EXPECT_EQ(events.HitTest({660, 540}), nullptr);
}

TEST(EventSystemTest, PlainImagesBlockPressesUnlessTheyAreNoRaycastTarget) {
  struct Case {
    const char* what;
    bool coverIsTarget;
    bool coverEnabled;
    bool reachesButton;
  } cases[] = {
      {"a plain image on top blocks", true, true, false},
      {"not a raycast target lets it through", false, true, true},
      {"a disabled image lets it through", true, false, true},
  };
  for (auto& c : cases) {
    World world;
    GameObject& canvas = world.CreateEmpty("Canvas");
    canvas.AddComponent<Canvas>();
    auto& events = EventSystem::Of(world);
    GameObject& play = Widget(world, "Play", &canvas.transform(), {0, 0}, {200, 100});
    int clicks = 0;
    play.AddComponent<Button>().onClick.Add([&] { ++clicks; });
    GameObject& cover = Widget(world, "Shade", &canvas.transform(), {0, 0}, {400, 400});
    cover.GetComponent<Image>()->raycastTarget = c.coverIsTarget;
    cover.GetComponent<Image>()->set_enabled(c.coverEnabled);
    events.LayoutCanvases();
    events.PointerDown(0, {960, 540});
    events.PointerUp(0, {960, 540});
    world.Step(kDt);
    EXPECT_EQ(clicks, c.reachesButton ? 1 : 0) << c.what;
    EXPECT_EQ(events.HitTest({960, 540}), c.reachesButton ? &play : nullptr) << c.what;
  }
}
}  // namespace
