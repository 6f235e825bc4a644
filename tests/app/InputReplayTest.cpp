// Recorded pointer, key, touch and pad events replayed through SDL's own event queue
// (SDL_PushEvent, SDL_PollEvent) into the window's input, frame by frame, as the window
// loop does: the joystick value, button clicks, dashes and the app-pause event arrive.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/desktop/Input.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::Vec2;

constexpr float kDt = 1.0f / 64.0f;
const Vec2 kScreen{1280, 720};

// Stands in for the fight's floating joystick: a value from the drag relative to where the
// finger landed, and a dash for a quick flick (released within 0.2 s past 30 % travel).
class StickProbe : public engine::PointerHandler {
 public:
  float restriction = 60;
  bool held = false;
  float heldTime = 0;
  Vec2 origin, at, value;
  std::vector<Vec2> dashes;
  int pointerId = -1;
  void OnPointerDown(const engine::PointerEvent& e) override {
    origin = at = Local(e.position);
    held = true;
    heldTime = 0;
    pointerId = e.pointerId;
  }
  void OnDrag(const engine::PointerEvent& e) override { at = Local(e.position); }
  void OnPointerUp(const engine::PointerEvent&) override {
    held = false;
    if (heldTime < 0.2f && value.magnitude() > 0.3f) dashes.push_back(value);
  }
  void Update() override {
    if (held) heldTime += world().time().deltaTime();
    Vec2 d = held ? at - origin : Vec2{};
    if (d.magnitude() > restriction) d = d.normalized() * restriction;
    value = d / restriction;
  }

 private:
  Vec2 Local(Vec2 screen) const {
    Vec2 p;
    engine::ScreenToLocal(transform(), screen, nullptr, p);
    return p;
  }
};

class PauseProbe : public engine::Component {
 public:
  std::vector<bool> pauses;
  void OnApplicationPause(bool p) override { pauses.push_back(p); }
};

class InputReplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto& canvas = world.CreateEmpty("Canvas");
    canvas.transform().rect = engine::RectData{};
    canvas.AddComponent<engine::Canvas>();
    auto& area = Ui(canvas, "touchArea", {-560, -200}, {600, 500});
    area.AddComponent<engine::Image>().color = {1, 1, 1, 0.01f};
    stick = &area.AddComponent<StickProbe>();
    auto& menu = Ui(canvas, "PanelButtonMenu", {0, -470}, {1800, 120});
    for (auto [name, x, count] :
         {std::tuple{"Play", -300.0f, &plays}, std::tuple{"Settings", 300.0f, &settings}}) {
      auto& b = Ui(menu, name, {x, 0}, {240, 100}).AddComponent<engine::Button>();
      b.onClick.Add([count = count] { ++*count; });
    }
    pause = &world.CreateEmpty("App").AddComponent<PauseProbe>();
    auto& events = engine::EventSystem::Of(world);
    events.screenSize = kScreen;
    events.LayoutCanvases();
    input = std::make_unique<grimward::DesktopInput>(world, grimward::DefaultInputSeams());
    Frame();
  }

  engine::GameObject& Ui(engine::GameObject& parent, const char* name, Vec2 at, Vec2 size) {
    auto& go = world.CreateEmpty(name, &parent.transform());
    go.transform().rect = engine::RectData{{}, size, {0.5f, 0.5f}};
    go.transform().set_localPosition({at.x, at.y, 0});
    return go;
  }

  // Where SDL reports a point of the canvas (window coordinates, y down).
  SDL_Point Sdl(const char* path) const {
    auto& t = world.Find(path)->transform();
    engine::Vec3 p = t.position();
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(kScreen.y - p.y))};
  }

  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Mouse(Uint32 type, SDL_Point p, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = p.x, e.motion.y = p.y, e.motion.which = which;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = p.x, e.button.y = p.y, e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
    }
    Push(e);
  }
  static void Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    Push(e);
  }
  static void Finger(Uint32 type, SDL_Point p, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = 3;
    e.tfinger.x = static_cast<float>(p.x) / kScreen.x;
    e.tfinger.y = static_cast<float>(p.y) / kScreen.y;
    Push(e);
  }
  static void Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }

  // One window-loop frame: drain SDL's queue into the input, move the virtual finger, step.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) open = input->Feed(e, kScreen, kScreen) && open;
      if (!input->paused()) input->Update();
      world.Step(kDt);
    }
  }

  engine::World world;
  StickProbe* stick = nullptr;
  PauseProbe* pause = nullptr;
  int plays = 0, settings = 0;
  bool open = true;
  std::unique_ptr<grimward::DesktopInput> input;
};

TEST_F(InputReplay, AMouseClickOnAButtonClicksItAndATouchSynthesizedMouseDoesNot) {
  SDL_Point play = Sdl("Canvas/PanelButtonMenu/Play");
  Mouse(SDL_MOUSEBUTTONDOWN, play);
  Mouse(SDL_MOUSEBUTTONUP, play);
  Frame();
  EXPECT_EQ(plays, 1);
  // The same click as SDL makes it from a finger: the finger events carry it, not these.
  Mouse(SDL_MOUSEBUTTONDOWN, play, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEBUTTONUP, play, SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_EQ(plays, 1);
  Finger(SDL_FINGERDOWN, play);
  Finger(SDL_FINGERUP, play);
  Frame();
  EXPECT_EQ(plays, 2);
  // And a finger made from the mouse is not a second press either.
  Finger(SDL_FINGERDOWN, play, SDL_MOUSE_TOUCHID);
  Finger(SDL_FINGERUP, play, SDL_MOUSE_TOUCHID);
  Frame();
  EXPECT_EQ(plays, 2);
  // Each half of a touch-made mouse click is dropped on its own.
  Mouse(SDL_MOUSEBUTTONDOWN, Sdl("Canvas/touchArea"), SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_FALSE(stick->held);
  Mouse(SDL_MOUSEBUTTONDOWN, play);
  Mouse(SDL_MOUSEBUTTONUP, play, SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_EQ(plays, 2);
}

TEST_F(InputReplay, AMouseDragOnTheTouchAreaMovesTheStick) {
  SDL_Point c = Sdl("Canvas/touchArea");
  Mouse(SDL_MOUSEBUTTONDOWN, c);
  Frame();
  Mouse(SDL_MOUSEMOTION, {c.x, c.y - 200});  // up the screen
  Frame(20);
  EXPECT_NEAR(stick->value.x, 0, 1e-4f);
  EXPECT_NEAR(stick->value.y, 1, 1e-4f);
  Mouse(SDL_MOUSEBUTTONUP, {c.x, c.y - 200});
  Frame();
  EXPECT_FALSE(stick->held);
  EXPECT_TRUE(stick->dashes.empty());  // held far longer than a flick
}

TEST_F(InputReplay, KeysSteerThroughTheSameStickValueAndLetGoWithoutAFlick) {
  const std::tuple<SDL_Keycode, SDL_Keycode, Vec2> cases[] = {
      {SDLK_d, 0, {1, 0}},
      {SDLK_LEFT, 0, {-1, 0}},
      {SDLK_s, 0, {0, -1}},
      {SDLK_UP, SDLK_RIGHT, {0.7071f, 0.7071f}},
  };
  for (auto [k1, k2, want] : cases) {
    Key(SDL_KEYDOWN, k1);
    if (k2) Key(SDL_KEYDOWN, k2);
    Frame(4);
    EXPECT_TRUE(stick->held) << k1;
    EXPECT_EQ(stick->pointerId, grimward::DesktopInput::kVirtualFinger);
    EXPECT_NEAR(stick->value.x, want.x, 1e-3f) << k1;
    EXPECT_NEAR(stick->value.y, want.y, 1e-3f) << k1;
    Key(SDL_KEYUP, k1);
    if (k2) Key(SDL_KEYUP, k2);
    Frame(4);
    EXPECT_FALSE(stick->held) << k1;
  }
  // A tap shorter than a flick's time limit still never dashes.
  Key(SDL_KEYDOWN, SDLK_w);
  Frame(2);
  Key(SDL_KEYUP, SDLK_w);
  Frame(4);
  EXPECT_TRUE(stick->dashes.empty());
}

TEST_F(InputReplay, SpaceShiftAndThePadDashInTheSteeringDirection) {
  Key(SDL_KEYDOWN, SDLK_a);
  Frame(3);
  Key(SDL_KEYDOWN, SDLK_SPACE);
  Frame(8);
  ASSERT_EQ(stick->dashes.size(), 1u);
  EXPECT_NEAR(stick->dashes[0].x, -1, 1e-3f);
  EXPECT_NEAR(stick->dashes[0].y, 0, 1e-3f);
  EXPECT_TRUE(stick->held);  // steering goes on after the dash
  EXPECT_NEAR(stick->value.x, -1, 1e-3f);
  Key(SDL_KEYUP, SDLK_a);
  Key(SDL_KEYUP, SDLK_SPACE);
  Frame(4);
  // With nothing held, shift dashes the way the hero last went.
  Key(SDL_KEYDOWN, SDLK_LSHIFT);
  Frame(6);
  ASSERT_EQ(stick->dashes.size(), 2u);
  EXPECT_NEAR(stick->dashes[1].x, -1, 1e-3f);

  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  axis.caxis.value = -32767;  // pushed away from the player: up
  Push(axis);
  Frame(3);
  EXPECT_NEAR(stick->value.y, 1, 1e-3f);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Push(button);
  Frame(6);
  ASSERT_EQ(stick->dashes.size(), 3u);
  EXPECT_NEAR(stick->dashes[2].y, 1, 1e-3f);
  // A stick resting inside its dead zone lets go.
  axis.caxis.value = -3000;
  Push(axis);
  Frame(4);
  EXPECT_FALSE(stick->held);
}

TEST_F(InputReplay, EscapeClicksTheSettingsButtonAndFocusLossPausesOnce) {
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Frame();
  EXPECT_EQ(settings, 1);
  EXPECT_TRUE(open);  // Escape no longer closes the window

  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Frame();
  EXPECT_TRUE(input->paused());
  EXPECT_EQ(pause->pauses, std::vector<bool>({true}));
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  EXPECT_FALSE(input->paused());
  EXPECT_EQ(pause->pauses, std::vector<bool>({true, false}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Frame();
  EXPECT_FALSE(open);
}

TEST_F(InputReplay, TypingGoesToTheClickedFieldAndNotToTheStick) {
  auto& canvas = *world.Find("Canvas");
  auto& go = Ui(canvas, "Field", {300, 200}, {400, 80});
  auto& field = go.AddComponent<engine::InputField>();
  field.characterLimit = 4;
  engine::EventSystem::Of(world).LayoutCanvases();
  SDL_Point p = Sdl("Canvas/Field");
  Mouse(SDL_MOUSEBUTTONDOWN, p);
  Mouse(SDL_MOUSEBUTTONUP, p);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "wasd!");
  Push(text);
  Key(SDL_KEYDOWN, SDLK_w);
  Frame(3);
  EXPECT_EQ(field.text(), "wasd");
  EXPECT_FALSE(stick->held);
  Key(SDL_KEYUP, SDLK_w);
  Key(SDL_KEYDOWN, SDLK_BACKSPACE);
  Frame();
  EXPECT_EQ(field.text(), "was");
  EXPECT_EQ(field.caretPosition(), 3);
  // Clicking elsewhere lets go of the field: keys steer again.
  SDL_Point play = Sdl("Canvas/PanelButtonMenu/Play");
  Mouse(SDL_MOUSEBUTTONDOWN, play);
  Mouse(SDL_MOUSEBUTTONUP, play);
  Key(SDL_KEYDOWN, SDLK_d);
  Frame(3);
  EXPECT_TRUE(stick->held);
  EXPECT_EQ(field.text(), "was");
}

}  // namespace
