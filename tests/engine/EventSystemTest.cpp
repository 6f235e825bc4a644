#include "engine/ui/EventSystem.h"

#include "engine/render/Components.h"

#include <map>

#include <gtest/gtest.h>

namespace {
using namespace engine;

constexpr float kDt = 1.0f / 64.0f;

// The pivot is the middle, so `at` places the widget's centre relative to its parent: at {150, 0}
// with size {200, 100} it covers x 50 to 250 and y -50 to 50. Among siblings the one made later
// lies on top, so the order of the calls matters.
GameObject& Widget(World& w, const char* name, Transform* parent, Vec2 at, Vec2 size) {
  GameObject& go = w.CreateEmpty(name, parent);
  go.transform().rect = RectData{{}, size, {0.5f, 0.5f}};
  go.transform().set_localPosition({at.x, at.y, 0});
  go.AddComponent<Image>();
  return go;
}

// A screen canvas with a 200 x 100 "Play" image at its centre; returns Play.
GameObject& CanvasWithPlay(World& w) {
  GameObject& canvas = w.CreateEmpty("Canvas");
  canvas.AddComponent<Canvas>();
  // Callers that need the canvas, for example to lay a sibling over Play, reach it through Play's
  // parent().
  return Widget(w, "Play", &canvas.transform(), {0, 0}, {200, 100});
}

struct Stick : PointerHandler {
  std::vector<std::string> got;
  Vec2 lastLocal;
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  // Maps with the camera carried by the event, so the same handler works on screen and world
  // canvases. lastLocal is overwritten by each event, so after a test it holds the point of the
  // last one delivered.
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
  // Play covers canvas x -100 to 100 and Shop 50 to 250, so they share 50 to 100, while the centre
  // belongs to Play alone.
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
  // Five pixels up is 10 canvas units at scale 0.5, well inside Shop's half height of 50, so a
  // small slip between press and release still clicks.
  events.PointerUp(0, {517.5f, 275});
  EXPECT_EQ(shops, 0) << "queued until the next frame";
  world.Step(kDt);
  EXPECT_EQ(shops, 1);
  EXPECT_EQ(plays, 0);

  events.PointerDown(0, {480, 270});
  // Screen (900, 500) is canvas (840, 460), far outside Play, which reaches only 100 by 50 from
  // the centre.
  events.PointerMove(0, {900, 500});
  events.PointerUp(0, {900, 500});  // released elsewhere: no click
  world.Step(kDt);
  EXPECT_EQ(plays, 0);
  // Press and release are both over Play now, so only the flag can hold back the click.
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
  // The centre is at screen (960 - 480, 540) = (480, 540). After the turn the sides swap, so the
  // area covers screen x -60 to 1020 and y 60 to 1020.
  GameObject& area = Widget(world, "TouchArea", &canvas.transform(), {-480, 0}, {960, 1080});
  area.transform().set_localEulerAngles({0, 0, 90});  // a rotated touch area still maps right
  auto& stick = area.AddComponent<Stick>();
  events.LayoutCanvases();
  events.PointerDown(3, {480, 540});  // the area's centre
  events.PointerMove(3, {480, 640});
  events.PointerMove(3, {1900, 640});  // far outside: still its drag
  events.PointerUp(3, {1900, 640});
  world.Step(kDt);
  // This point still lies inside the turned area, whose right edge is at 480 + 540 = 1020. Only
  // the finished press keeps it from being a drag; a stray event would lengthen `got` and move
  // lastLocal.
  events.PointerMove(3, {1000, 640});  // a hover after the release is nobody's drag
  world.Step(kDt);
  EXPECT_EQ(stick.got, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  // Turned by 90 degrees, screen up is the area's +x and screen right its -y.
  EXPECT_NEAR(stick.lastLocal.x, 100, 1e-2);
  // The release at (1900, 640) is 1420 to the right and 100 above the centre, which gives (100,
  // -1420).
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
  // At this scale the 200 x 50 bar is 2 x 0.5 world units around (2, 1), so it covers x 1 to 3 and
  // y 0.75 to 1.25.
  canvas.transform().set_localScale({0.01f, 0.01f, 1});
  canvas.AddComponent<Canvas>().mode = Canvas::Mode::World;
  GameObject& bar = Widget(world, "Fill", &canvas.transform(), {0, 0}, {200, 50});
  auto& stick = bar.AddComponent<Stick>();
  auto& events = EventSystem::Of(world);

  // The camera itself supplies the screen points, so the test depends neither on its field of view
  // nor on the screen size.
  Vec3 centre = cam.WorldToScreenPoint({2, 1, 0});
  Vec3 outside = cam.WorldToScreenPoint({2, 1.4f, 0});  // above its 0.5 high rect
  Vec3 corner = cam.WorldToScreenPoint({2.9f, 1.2f, 0});
  EXPECT_EQ(events.HitTest({centre.x, centre.y}), &bar);
  EXPECT_EQ(events.HitTest({outside.x, outside.y}), nullptr);
  const Camera* pressCamera = nullptr;
  // A second handler on the same object as Stick: both must get the press. The pointer it writes
  // to starts null, so the check against &cam also fails if the handler is never called.
  struct Catch : PointerHandler {
    const Camera** seen;
    explicit Catch(const Camera** s) : seen(s) {}
    void OnPointerDown(const PointerEvent& e) override { *seen = e.pressCamera; }
  };
  bar.AddComponent<Catch>(&pressCamera);
  events.PointerDown(0, {centre.x, centre.y});
  events.PointerMove(0, {corner.x, corner.y});
  // The corner is 0.9 right of and 0.2 above the bar's centre in world units; divided by the scale
  // of 0.01 that is (90, 20).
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
  // This offset must not move the canvas: its centre stays at screen (960, 540), as the hits below
  // at 960 - 300 and 960 + 300 show.
  hud.transform().set_position({5, 5, 0});
  GameObject& canvas = world.CreateEmpty("Canvas", &hud.transform());
  canvas.AddComponent<Canvas>();
  GameObject& nested = world.CreateEmpty("Popup", &canvas.transform());
  nested.AddComponent<Canvas>();
  auto& events = EventSystem::Of(world);
  events.screenSize = {1920, 1080};
  GameObject& play = Widget(world, "Play", &canvas.transform(), {-300, 0}, {200, 100});
  // Popup has no offset of its own, so 300 from it is also 300 from the outer canvas's centre.
  // Being a canvas too must not fit it to the screen a second time.
  GameObject& ok = Widget(world, "Ok", &nested.transform(), {300, 0}, {200, 100});
  play.AddComponent<Button>();
  ok.AddComponent<Button>();
  events.LayoutCanvases();
  EXPECT_EQ(events.HitTest({660, 540}), &play);
  EXPECT_EQ(events.HitTest({1260, 540}), &ok);
  // Hiding the plain root takes the canvas below it out of the hit test at once, without another
  // layout.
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
    auto& events = EventSystem::Of(world);
    GameObject& play = CanvasWithPlay(world);
    int clicks = 0;
    play.AddComponent<Button>().onClick.Add([&] { ++clicks; });
    // A later sibling of Play, and large enough at 400 x 400 to hide it whole.
    GameObject& cover = Widget(world, "Shade", play.transform().parent(), {0, 0}, {400, 400});
    cover.GetComponent<Image>()->raycastTarget = c.coverIsTarget;
    cover.GetComponent<Image>()->set_enabled(c.coverEnabled);
    events.LayoutCanvases();
    events.PointerDown(0, {960, 540});
    events.PointerUp(0, {960, 540});
    world.Step(kDt);
    EXPECT_EQ(clicks, c.reachesButton ? 1 : 0) << c.what;
    // A plain image has no handler, so a blocked point reads as nullptr, just like empty space. A
    // caller cannot tell the two apart from HitTest alone.
    EXPECT_EQ(events.HitTest({960, 540}), c.reachesButton ? &play : nullptr) << c.what;
  }
}
}  // namespace

namespace {
// A tip scaled to nothing (it grows from y-scale 0) covers the button below it.
TEST(EventSystemTest, ACollapsedWidgetCatchesNoPressesAndMapsNoPoint) {
  // A zero scale has no inverse, so a screen point cannot be carried back into the tip's own
  // coordinates. Each case removes one axis or both, as any of them is enough to make the mapping
  // impossible.
  struct Case {
    const char* what;
    Vec3 scale;
  } cases[] = {
      {"flat in y", {1, 0, 1}},
      {"flat in x", {0, 1, 1}},
      {"flat in both", {0, 0, 1}},
  };
  for (auto& c : cases) {
    World world;
    auto& events = EventSystem::Of(world);
    GameObject& play = CanvasWithPlay(world);
    play.AddComponent<Button>();
    GameObject& tip = Widget(world, "Tip", play.transform().parent(), {0, 0}, {400, 400});
    tip.transform().set_localScale(c.scale);
    events.LayoutCanvases();
    // The point is 30 right of and 30 above the centre. Play covers x 860 to 1060 and y 490 to 590
    // and so contains it; the tip would too at full scale, but is now just a line or a point
    // through (960, 540).
    Vec2 offCentre{990, 570};  // inside Play, away from the tip's collapsed line
    EXPECT_EQ(events.HitTest(offCentre), &play) << c.what;
    Vec2 local;
    EXPECT_FALSE(ScreenToLocal(tip.transform(), offCentre, nullptr, local)) << c.what;
  }
}

// Camera at z -10 looking along +z at the screen centre.
TEST(EventSystemTest, WorldCanvasBehindOrEdgeOnToTheCameraIsNotHitAndMapsNoPoint) {
  // In the first case the bar's centre lies on the line through the screen centre, but 10 units
  // behind the eye, so only the sign of the distance rules it out. In the second the view ray runs
  // within the canvas plane and crosses it at no single point.
  struct Case {
    const char* what;
    Vec3 at;
    Vec3 euler;
  } cases[] = {
      {"behind the camera", {0, 0, -20}, {0, 0, 0}},
      {"edge-on", {0, 0, 0}, {0, 90, 0}},
  };
  for (auto& c : cases) {
    World world;
    GameObject& eye = world.CreateEmpty("Camera");
    eye.transform().set_position({0, 0, -10});
    eye.AddComponent<Camera>();
    GameObject& canvas = world.CreateEmpty("Bar");
    canvas.transform().set_position(c.at);
    canvas.transform().set_eulerAngles(c.euler);
    canvas.transform().set_localScale({0.01f, 0.01f, 1});
    canvas.AddComponent<Canvas>().mode = Canvas::Mode::World;
    GameObject& bar = Widget(world, "Fill", &canvas.transform(), {0, 0}, {200, 50});
    bar.AddComponent<Button>();
    auto& events = EventSystem::Of(world);
    EXPECT_EQ(events.HitTest({960, 540}), nullptr) << c.what;
    Vec2 local;
    EXPECT_FALSE(ScreenToLocal(bar.transform(), {960, 540},
                               events.CameraOf(*canvas.GetComponent<Canvas>()), local))
        << c.what;
  }
}

TEST(EventSystemTest, AnObjectWithoutARectContainsNoPoint) {
  World world;
  GameObject& plain = world.CreateEmpty("Holder");
  EXPECT_FALSE(RectContains(plain.transform(), {0, 0}));
  // The origin is tried as well as this far point, because a rect of zero size could still count
  // its own origin as inside.
  EXPECT_FALSE(RectContains(plain.transform(), {960, 540}));
}

// The canvas fits the reference resolution inside the screen, wherever its parent puts it.
TEST(EventSystemTest, ScreenCanvasFitsTheScreenWhateverItsParentTransformIs) {
  // The scale is the smaller of width / 1920 and height / 1080, and the rect is the screen divided
  // by it. For 2400 x 1080 that is min(1.25, 1) = 1, leaving 2400 x 1080 units; for 960 x 540 it
  // is 0.5, giving 1920 x 1080.
  struct Case {
    const char* what;
    Vec2 screen;
    Vec3 parentEuler, parentScale;
    float scale;
    Vec2 size;  // the canvas rect in canvas units
  } cases[] = {
      {"reference screen", {1920, 1080}, {0, 0, 0}, {1, 1, 1}, 1, {1920, 1080}},
      {"half size under a turned, scaled root",
       {960, 540},
       {0, 0, 30},
       {2, 2, 2},
       0.5f,
       {1920, 1080}},
      {"wider screen: the height fits", {2400, 1080}, {0, 0, 0}, {1, 1, 1}, 1, {2400, 1080}},
      {"taller screen: the width fits", {1920, 1440}, {0, 40, 0}, {3, 1, 1}, 1, {1920, 1440}},
  };
  for (auto& c : cases) {
    World world;
    GameObject& hud = world.CreateEmpty("HUD");
    hud.transform().set_position({7, -3, 2});
    hud.transform().set_eulerAngles(c.parentEuler);
    hud.transform().set_localScale(c.parentScale);
    GameObject& canvasObj = world.CreateEmpty("Canvas", &hud.transform());
    auto& canvas = canvasObj.AddComponent<Canvas>();
    auto& events = EventSystem::Of(world);
    events.screenSize = c.screen;
    GameObject& go = Widget(world, "Go", &canvasObj.transform(), {300, 200}, {100, 100});
    go.AddComponent<Button>();
    events.LayoutCanvases();
    EXPECT_FLOAT_EQ(canvas.scaleFactor, c.scale) << c.what;
    // The canvas was created without a rect, so the layout must have added one before its size can
    // be read.
    ASSERT_TRUE(canvasObj.transform().rect) << c.what;
    EXPECT_NEAR(canvasObj.transform().rect->size.x, c.size.x, 1e-3) << c.what;
    EXPECT_NEAR(canvasObj.transform().rect->size.y, c.size.y, 1e-3) << c.what;
    Vec2 centre = c.screen / 2;
    // Go covers canvas x 250 to 350 and y 150 to 250. At half scale its centre is screen (480 +
    // 150, 270 + 100) = (630, 370). The next points lie just inside a corner, just past the right
    // edge, and mirrored through the centre, so a leaked parent turn, scale or offset shows up.
    EXPECT_EQ(events.HitTest(centre + Vec2{300, 200} * c.scale), &go) << c.what;
    EXPECT_EQ(events.HitTest(centre + Vec2{345, 245} * c.scale), &go) << c.what;
    EXPECT_EQ(events.HitTest(centre + Vec2{360, 200} * c.scale), nullptr) << c.what;
    EXPECT_EQ(events.HitTest(centre - Vec2{300, 200} * c.scale), nullptr) << c.what;
  }
}

// Screen canvases are over world ones; then the higher sorting order; among equals the later.
TEST(EventSystemTest, OverlappingCanvasesStackScreenOverWorldThenBySortingOrder) {
  struct Layer {
    const char* name;
    bool screen;
    int order;
  };
  // Sorting order is not compared between modes: a world canvas of order 5 still loses to a screen
  // canvas of order 0. In the last case C drops out with 1 against 2, and B beats A, its equal, by
  // being later.
  struct Case {
    const char* what;
    std::vector<Layer> layers;  // in hierarchy order
    const char* top;
  } cases[] = {
      {"screen over an earlier world canvas", {{"World", false, 5}, {"Screen", true, 0}}, "Screen"},
      {"screen over a later world canvas", {{"Screen", true, 0}, {"World", false, 5}}, "Screen"},
      {"higher order over a later canvas", {{"High", true, 1}, {"Low", true, 0}}, "High"},
      {"equal orders: the later one", {{"First", true, 0}, {"Second", true, 0}}, "Second"},
      {"three screens", {{"A", true, 2}, {"B", true, 2}, {"C", true, 1}}, "B"},
  };
  for (auto& c : cases) {
    World world;
    GameObject& eye = world.CreateEmpty("Camera");
    eye.transform().set_position({0, 0, -10});
    eye.AddComponent<Camera>();
    auto& events = EventSystem::Of(world);
    std::map<GameObject*, std::string> names;
    for (const Layer& l : c.layers) {
      GameObject& canvas = world.CreateEmpty(l.name);
      auto& cv = canvas.AddComponent<Canvas>();
      cv.sortingOrder = l.order;
      if (!l.screen) {
        cv.mode = Canvas::Mode::World;
        canvas.transform().set_localScale({0.01f, 0.01f, 1});
      }
      // On the world canvas 4000 units shrink to 40 world units, still enough to lie under the
      // screen centre, so every layer is a candidate.
      GameObject& cover = Widget(world, "Cover", &canvas.transform(), {0, 0}, {4000, 4000});
      // Without a handler the topmost cover would read as nullptr, and the winner could not be
      // told.
      cover.AddComponent<Button>();
      names[&cover] = l.name;
    }
    events.LayoutCanvases();
    GameObject* hit = events.HitTest({960, 540});
    ASSERT_NE(hit, nullptr) << c.what;
    EXPECT_EQ(names[hit], c.top) << c.what;
  }
}

// Cells fill rows from the top left; hidden cells take no place.
TEST(EventSystemTest, GridPlacesItsActiveChildrenInRowsFromTheTopLeft) {
  World world;
  GameObject& canvas = world.CreateEmpty("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& list = world.CreateEmpty("ListItem", &canvas.transform());
  list.transform().rect = RectData{{}, {400, 300}, {0.5f, 0.5f}};
  auto& grid = list.AddComponent<GridLayout>();
  grid.constraintCount = 3;
  grid.cellSize = {100, 50};
  grid.spacing = {10, 20};
  std::vector<GameObject*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(&world.CreateEmpty("Cell", &list.transform()));
  cells[1]->SetActive(false);
  cells[4]->transform().rect = RectData{{}, {1, 1}, {0, 1}};  // pivot at its top left
  EventSystem::Of(world).LayoutCanvases();
  struct Want {
    int cell;
    Vec2 at;
  } wants[] = {
      {0, {-150, 125}}, {2, {-40, 125}}, {3, {70, 125}}, {4, {-200, 80}}, {5, {-40, 55}},
  };
  for (auto& w : wants) {
    Transform& t = cells[static_cast<std::size_t>(w.cell)]->transform();
    EXPECT_NEAR(t.localPosition().x, w.at.x, 1e-4) << "cell " << w.cell;
    EXPECT_NEAR(t.localPosition().y, w.at.y, 1e-4) << "cell " << w.cell;
    ASSERT_TRUE(t.rect) << "cell " << w.cell;
    EXPECT_EQ(t.rect->size.x, 100) << "cell " << w.cell;
    EXPECT_EQ(t.rect->size.y, 50) << "cell " << w.cell;
  }
}
// One walk finds what a frame lays out: grids under a canvas (also a nested one) and outside
// any canvas, never those under a hidden parent until it shows; the canvases it gives are
// Canvases()' own, in the same order.
TEST(EventSystemTest, LayoutReachesEveryShownGridAndGivesTheCanvasesInDrawOrder) {
  World world;
  auto gridUnder = [&](Transform* parent) -> Transform& {
    GameObject& list = world.CreateEmpty("Grid", parent);
    list.transform().rect = RectData{{}, {200, 100}, {0.5f, 0.5f}};
    list.AddComponent<GridLayout>().cellSize = {50, 50};
    GameObject& cell = world.CreateEmpty("Cell", &list.transform());
    cell.transform().set_localPosition({999, 999, 0});
    return cell.transform();
  };
  GameObject& top = world.CreateEmpty("Top");
  top.AddComponent<Canvas>().sortingOrder = 2;
  GameObject& inner = world.CreateEmpty("Inner", &top.transform());
  inner.AddComponent<Canvas>();
  GameObject& low = world.CreateEmpty("Low");
  low.AddComponent<Canvas>().sortingOrder = 1;
  GameObject& hidden = world.CreateEmpty("Hidden", &low.transform());
  hidden.SetActive(false);
  struct Case {
    const char* where;
    Transform& cell;
  } cases[] = {
      {"in a canvas", gridUnder(&top.transform())},
      {"in a nested canvas", gridUnder(&inner.transform())},
      {"outside any canvas", gridUnder(nullptr)},
  };
  Transform& hiddenCell = gridUnder(&hidden.transform());
  auto& events = EventSystem::Of(world);
  std::vector<Canvas*> laidOut = events.LayoutCanvases();
  EXPECT_EQ(laidOut, events.Canvases());
  ASSERT_EQ(laidOut.size(), 2u);
  EXPECT_EQ(&laidOut[0]->gameObject(), &low);
  for (const Case& c : cases) EXPECT_NEAR(c.cell.localPosition().x, -75, 1e-4) << c.where;
  EXPECT_EQ(hiddenCell.localPosition().x, 999) << "a hidden grid keeps its cells";
  hidden.SetActive(true);
  events.LayoutCanvases();
  EXPECT_NEAR(hiddenCell.localPosition().x, -75, 1e-4) << "once shown";
  // Destroyed widgets leave the lists the layout reads (the sanitizers see any that stays).
  world.Destroy(hidden);
  world.Destroy(inner);
  world.Step(1.0f / 60);
  EXPECT_EQ(events.LayoutCanvases().size(), 2u);
}
// The widgets that lay themselves out are taken in scene order, not in the order they were
// made: an outer grid sizes the inner grid's rect before the inner one places its cells, and
// of two canvases of equal order the one later in the scene is on top.
TEST(EventSystemTest, LayoutAndCanvasesFollowTheSceneNotTheOrderObjectsWereMade) {
  World world;
  GameObject& canvas = world.CreateEmpty("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& inner = world.CreateEmpty("Inner", &canvas.transform());  // made first
  inner.transform().rect = RectData{{}, {10, 10}, {0.5f, 0.5f}};
  inner.AddComponent<GridLayout>().cellSize = {20, 20};
  GameObject& cell = world.CreateEmpty("Cell", &inner.transform());
  GameObject& outer = world.CreateEmpty("Outer", &canvas.transform());
  outer.transform().rect = RectData{{}, {400, 400}, {0.5f, 0.5f}};
  outer.AddComponent<GridLayout>().cellSize = {200, 200};
  inner.transform().SetParent(&outer.transform(), false);
  GameObject& front = world.CreateEmpty("Front");
  front.AddComponent<Canvas>();
  GameObject& back = world.CreateEmpty("Back");
  back.AddComponent<Canvas>();
  front.transform().SetAsLastSibling();  // its own root now comes after Back's
  auto& events = EventSystem::Of(world);
  std::vector<Canvas*> canvases = events.LayoutCanvases();
  // The inner grid, 200 wide once the outer one has placed it, puts its cell at its left edge.
  EXPECT_NEAR(cell.transform().localPosition().x, -100 + 10, 1e-4);
  ASSERT_EQ(canvases.size(), 3u);
  EXPECT_EQ(&canvases[1]->gameObject(), &back);
  EXPECT_EQ(&canvases[2]->gameObject(), &front) << "later in the scene, drawn on top";
}
}  // namespace
