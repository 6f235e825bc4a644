#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HomeFixture.h"
#include "engine/render/Components.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "game/hud/Joystick.h"
#include "game/state/GameControl.h"

namespace {
using engine::Vec2;

// The home scene's joystick, driven by real pointer events on a 1920 x 1080 screen: the canvas
// is not scaled, so touch-area units are pixels from the area's centre.
struct JoystickHome : HomeFixture {
  Joystick* joy = nullptr;
  std::vector<Vec2> dashes;
  engine::EventSystem* events = nullptr;

  void SetUp() override {
    HomeFixture::SetUp();
    Boot();
    events = &engine::EventSystem::Of(*world);
    events->screenSize = {1920, 1080};
    events->LayoutCanvases();
    joy = &Get<Joystick>("Canvas/Joystick");
    joy->onFlick = [this](Vec2 v) { dashes.push_back(v); };
  }
  void Fight() { GameControl::Instance()->CLickPlay(); }
  Vec2 Screen(Vec2 local) {
    engine::Vec3 centre = joy->transform().position();
    return {centre.x + local.x, centre.y + local.y};
  }
  void Down(Vec2 local) {
    events->PointerDown(0, Screen(local));
    Step();
  }
  void Drag(Vec2 local, int frames = 1) {
    events->PointerMove(0, Screen(local));
    Step(frames);
  }
  void Up(Vec2 local) {
    events->PointerUp(0, Screen(local));
    Step();
  }
  engine::GameObject& Base() { return Obj("Canvas/Joystick/BGButton"); }
  engine::GameObject& Knob() { return Obj("Canvas/Joystick/BGButton/stick"); }
};

TEST_F(JoystickHome, AFlickDashesOnlyWhenQuickAndFarEnough) {
  Fight();
  const float r = joy->restriction;
  const struct {
    int frames;    // frames the finger was down before the release
    float travel;  // knob travel as a fraction of the restriction
    bool dashes;
  } cases[] = {
      {10, 0.50f, true},   // released after 0.156 s at 50 %
      {10, 0.25f, false},  // at 25 %
      {16, 0.50f, false},  // after 0.25 s
      {12, 0.50f, true},   // 0.1875 s: still a flick
      {13, 0.50f, false},  // 0.203 s: a push
      {10, 0.32f, true},   // just past 0.3 of the travel
      {10, 0.28f, false},  // just short of it
      {10, 3.00f, true},   // far past the edge: clamped to 1
  };
  for (const auto& c : cases) {
    dashes.clear();
    Down({-400, -200});
    Drag({-400 + c.travel * r * 0.6f, -200 + c.travel * r * 0.8f}, c.frames - 1);
    EXPECT_NEAR(joy->timeTouch, c.frames * kDt, 1e-6) << c.frames << " " << c.travel;
    Up({0, 0});
    ASSERT_EQ(dashes.size(), c.dashes ? 1u : 0u) << c.frames << " frames, " << c.travel;
    if (c.dashes) {
      float len = std::min(c.travel, 1.0f);
      EXPECT_NEAR(dashes[0].x, 0.6f * len, 1e-4);
      EXPECT_NEAR(dashes[0].y, 0.8f * len, 1e-4);
    }
  }
}

TEST_F(JoystickHome, TheFlickLimitsThemselvesDoNotDash) {
  Fight();
  joy->restriction = 100;
  const struct {
    float travel, time;
    bool dashes;
  } cases[] = {{30, 0.1f, false}, {31, 0.1f, true}, {50, 0.2f, false}, {50, 0.19f, true}};
  for (const auto& c : cases) {
    dashes.clear();
    Down({0, 0});
    Drag({c.travel, 0});
    joy->timeTouch = c.time;
    Up({c.travel, 0});
    EXPECT_EQ(dashes.size(), c.dashes ? 1u : 0u) << c.travel << " " << c.time;
  }
}

TEST_F(JoystickHome, WithoutItsPiecesOrTravelItStillReads) {
  Fight();
  joy->BGButton = {};
  joy->stick = {};
  Down({0, 0});
  Drag({joy->restriction * 0.5f, 0});
  EXPECT_NEAR(joy->JoyValue.x, 0.5f, 1e-5);
  joy->restriction = 0;  // no travel: reads as centred instead of dividing by zero
  Drag({10, 0});
  EXPECT_EQ(joy->JoyValue, (Vec2{0, 0}));
  EXPECT_EQ(joy->progress, 0);
  Up({10, 0});
  EXPECT_TRUE(dashes.empty());
}

TEST_F(JoystickHome, BaseLandsUnderTheFingerAndTheKnobFollowsWithinItsTravel) {
  Fight();
  const float r = joy->restriction;
  EXPECT_FALSE(Base().activeSelf());
  Down({300, -100});
  EXPECT_TRUE(Base().activeSelf());
  EXPECT_TRUE(joy->isHolding);
  EXPECT_EQ(Base().transform().localPosition(), (engine::Vec3{300, -100, 0}));
  EXPECT_EQ(Knob().transform().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(joy->JoyValue, (Vec2{0, 0}));

  Drag({300 - r / 2, -100});
  EXPECT_NEAR(joy->JoyValue.x, -0.5f, 1e-5);
  EXPECT_NEAR(joy->JoyValue.y, 0, 1e-5);
  EXPECT_NEAR(joy->progress, 0.5f, 1e-5);
  EXPECT_NEAR(Knob().transform().localPosition().x, -r / 2, 1e-3);

  Drag({300, -100 + 4 * r});  // four times the travel up: held at the edge
  EXPECT_NEAR(joy->JoyValue.x, 0, 1e-5);
  EXPECT_NEAR(joy->JoyValue.y, 1, 1e-5);
  EXPECT_NEAR(joy->progress, 1, 1e-5);
  EXPECT_NEAR(Knob().transform().localPosition().y, r, 1e-3);
  EXPECT_EQ(Base().transform().localPosition(), (engine::Vec3{300, -100, 0}));  // base stays
}

TEST_F(JoystickHome, ReleaseRecentresTheKnobOnlyWithSnapsBack) {
  Fight();
  const float r = joy->restriction;
  for (bool snaps : {true, false}) {
    joy->snapsBack = snaps;
    Down({0, 0});
    Drag({r * 0.7f, 0}, 20);
    Up({r * 0.7f, 0});
    EXPECT_FALSE(joy->isHolding);
    // Back at rest: faint, where the thumb lies.
    EXPECT_TRUE(Base().activeSelf()) << snaps;
    EXPECT_EQ(joy->base->color.a, joy->restAlpha) << snaps;
    if (snaps) {
      EXPECT_EQ(joy->JoyValue, (Vec2{0, 0}));
      EXPECT_EQ(Knob().transform().localPosition(), (engine::Vec3{0, 0, 0}));
    } else {
      // The knob and the value stay where they were let go; the hero walks only while held.
      EXPECT_NEAR(joy->JoyValue.x, 0.7f, 1e-5);
      EXPECT_NEAR(Knob().transform().localPosition().x, r * 0.7f, 1e-3);
      Step(10);
      EXPECT_NEAR(joy->JoyValue.x, 0.7f, 1e-5);
    }
  }
}

TEST_F(JoystickHome, OutsideAFightItIsFrozen) {
  Down({0, 0});
  Drag({joy->restriction, 0}, 5);
  EXPECT_TRUE(joy->isHolding);  // the events still arrive
  EXPECT_EQ(joy->JoyValue, (Vec2{0, 0}));
  EXPECT_EQ(joy->timeTouch, 0);
  EXPECT_FALSE(Base().activeSelf());
  Up({joy->restriction, 0});

  Fight();
  joy->snapsBack = false;
  Down({0, 0});
  Drag({joy->restriction * 0.5f, 0}, 3);
  GameControl::Instance()->EndGame();
  float held = joy->timeTouch;
  Drag({-joy->restriction, 0}, 5);
  EXPECT_NEAR(joy->JoyValue.x, 0.5f, 1e-5);  // keeps its last value
  EXPECT_EQ(joy->timeTouch, held);
}

// Every widget drawn on the home canvas but the joystick's, by its screen box.
struct Shown {
  std::string name;
  float x0, y0, x1, y1;
};
void ShownWidgets(engine::Transform& t, const engine::Transform& skip, std::vector<Shown>& out) {
  if (&t == &skip || !t.gameObject().activeInHierarchy()) return;
  auto* im = t.gameObject().GetComponent<engine::Image>();
  auto* label = t.gameObject().GetComponent<engine::Label>();
  const bool drawn = (im && im->color.a > 0.05f) || (label && !label->text.empty());
  // A backdrop larger than the screen (a dialog's dimming) is judged by what it holds.
  if (t.rect && drawn && t.rect->size.x < 4000) {
    const auto& r = *t.rect;
    engine::Vec3 a = t.TransformPoint({-r.pivot.x * r.size.x, -r.pivot.y * r.size.y, 0});
    engine::Vec3 b = t.TransformPoint({(1 - r.pivot.x) * r.size.x, (1 - r.pivot.y) * r.size.y, 0});
    out.push_back({t.gameObject().name, a.x, a.y, b.x, b.y});
  }
  for (int i = 0; i < t.childCount(); ++i) ShownWidgets(t.GetChild(i), skip, out);
}

TEST_F(JoystickHome, InAFightItRestsFaintlyWhereALeftThumbLiesClearOfEveryWidgetAtEveryShape) {
  Fight();
  const Vec2 shapes[] = {{1920, 1080}, {1280, 720}, {1024, 768}, {2560, 1080}, {1080, 2340}};
  for (Vec2 s : shapes) {
    events->screenSize = s;
    events->LayoutCanvases();
    Step();
    events->LayoutCanvases();
    ASSERT_TRUE(Base().activeInHierarchy()) << s.x << "x" << s.y;
    EXPECT_EQ(joy->base->color.a, joy->restAlpha);
    EXPECT_LT(joy->base->color.a, 0.3f) << "faint";
    const engine::Vec3 at = Base().transform().position();
    // The lower left: within a third of the width from the left, a quarter of the height up.
    EXPECT_GT(at.x, 0.04f * s.x) << s.x << "x" << s.y;
    EXPECT_LT(at.x, s.x / 3) << s.x << "x" << s.y;
    EXPECT_GT(at.y, 0.04f * s.y) << s.x << "x" << s.y;
    EXPECT_LT(at.y, s.y / 4) << s.x << "x" << s.y;
    const auto& r = *Base().transform().rect;
    const engine::Vec3 a = Base().transform().TransformPoint({-r.size.x / 2, -r.size.y / 2, 0});
    const engine::Vec3 b = Base().transform().TransformPoint({r.size.x / 2, r.size.y / 2, 0});
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    std::vector<Shown> shown;
    ShownWidgets(Obj("Canvas").transform(), joy->transform(), shown);
    EXPECT_GT(shown.size(), 3u) << "the fight's top bar and buttons";
    for (const Shown& w : shown)
      EXPECT_FALSE(a.x < w.x1 && w.x0 < b.x && a.y < w.y1 && w.y0 < b.y)
          << w.name << " over the joystick at " << s.x << "x" << s.y;
  }
  // Under a finger it is drawn fully; back home it is gone.
  events->screenSize = {1920, 1080};
  events->LayoutCanvases();
  Down({-200, -100});
  EXPECT_EQ(joy->base->color.a, joy->heldAlpha);
  Up({-200, -100});
  GameControl::Instance()->EndGame();
  Step();
  EXPECT_FALSE(Base().activeSelf()) << "out of a fight";
}

TEST_F(JoystickHome, TakesTouchesOnTheLeftPartOfTheScreenOnly) {
  Fight();
  const struct {
    float x;
    bool takes;
  } cases[] = {{5, true}, {0.59f * 1920, true}, {0.61f * 1920, false}, {1900, false}};
  for (const auto& c : cases) {
    events->PointerDown(0, {c.x, 300});
    Step();
    EXPECT_EQ(joy->isHolding, c.takes) << c.x;
    events->PointerUp(0, {c.x, 300});
    Step();
  }
}

TEST_F(JoystickHome, WidgetsOverTheTouchAreaTakeTheirOwnTouches) {
  // The play button lies over the touch area: pressing it must not start a touch.
  auto* play = world->Find("Canvas/PanelButtonMenu/Play");
  ASSERT_NE(play, nullptr);
  engine::Vec3 at = play->transform().position();
  ASSERT_TRUE(engine::RectContains(joy->transform(), {at.x, at.y}));
  events->PointerDown(0, {at.x, at.y});
  Step();
  EXPECT_FALSE(joy->isHolding);
  events->PointerUp(0, {at.x, at.y});
  Step();
  EXPECT_TRUE(GameControl::Instance()->isFight);
}

TEST_F(JoystickHome, OnAWorldCanvasItReadsTouchesThroughThePressCamera) {
  // A stick on a board in the world, seen by a camera ten units in front of it, on the right of
  // the screen where the screen joystick does not reach.
  engine::GameObject& eye = world->CreateEmpty("BoardCamera");
  eye.transform().set_position({0, 0, -10});
  auto& cam = eye.AddComponent<engine::Camera>();
  cam.depth = 100;
  engine::GameObject& board = world->CreateEmpty("Board");
  board.transform().rect = engine::RectData{};
  board.transform().rect->size = {400, 400};
  board.transform().set_localScale({0.01f, 0.01f, 0.01f});
  board.transform().set_position({5, 0, 0});
  board.transform().set_eulerAngles({0, 20, 0});  // turned a little away from the camera
  auto& canvas = board.AddComponent<engine::Canvas>();
  canvas.mode = engine::Canvas::Mode::World;
  canvas.worldCamera = engine::RefTo(cam);
  board.AddComponent<engine::Image>().color = engine::Color::clear();
  auto& stick = board.AddComponent<Joystick>();
  stick.restriction = 100;
  stick.onFlick = [this](Vec2 v) { dashes.push_back(v); };
  Fight();

  auto screenOf = [&](Vec2 local) {
    engine::Vec3 p =
        cam.WorldToScreenPoint(board.transform().TransformPoint({local.x, local.y, 0}));
    return Vec2{p.x, p.y};
  };
  events->PointerDown(0, screenOf({-50, 20}));
  Step();
  EXPECT_TRUE(stick.isHolding);
  EXPECT_NEAR(stick.inputPos.x, -50, 0.05f);
  EXPECT_NEAR(stick.inputPos.y, 20, 0.05f);
  events->PointerMove(0, screenOf({10, 20}));
  Step();
  EXPECT_NEAR(stick.JoyValue.x, 0.6f, 1e-3);
  EXPECT_NEAR(stick.JoyValue.y, 0, 1e-3);
  events->PointerUp(0, screenOf({10, 20}));
  Step();
  ASSERT_EQ(dashes.size(), 1u);
  EXPECT_NEAR(dashes[0].x, 0.6f, 1e-3);
  EXPECT_FALSE(joy->isHolding);  // the screen joystick never saw the touch
}

}  // namespace
