// The window's input on the real home scene: keys and the pad move the fight's own joystick,
// a dash key flicks it, Escape opens the settings in and out of a fight; and the buttons read
// as words, not as the names the code gives them.
#include <SDL.h>

#include <regex>

#include "../game/HomeFixture.h"
#include "app/desktop/Input.h"
#include "app/window/GameSeams.h"
#include "engine/ui/EventSystem.h"
#include "game/hud/Joystick.h"
#include "game/state/GameControl.h"

namespace {

// Drives the real home scene through DesktopInput. Key hands an event straight to Feed, and it
// takes effect in the next Frames call, which updates the input before stepping the world so both
// see the same frame.
class WindowOnHome : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    Boot();
    auto& events = engine::EventSystem::Of(*world);
    // The screen size is set before the layout and equals the one passed to Feed, so input
    // positions and laid-out widgets share one coordinate range.
    events.screenSize = kScreen;
    events.LayoutCanvases();
    input = std::make_unique<grimward::DesktopInput>(*world, grimward::GameInputSeams());
    joy = world->Find("Canvas/Joystick")->GetComponent<Joystick>();
    ASSERT_NE(joy, nullptr);
    joy->onFlick = [this](engine::Vec2 v) { flicks.push_back(v); };
  }
  void Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    input->Feed(e, kScreen, kScreen);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      input->Update();
      Step();
    }
  }
  // Reads the object's own flag only, so a hidden parent would not make this false.
  bool Open(const char* path) { return Obj(path).activeSelf(); }

  const engine::Vec2 kScreen{1280, 720};
  // Declared in the derived fixture, so the input is destroyed before the members of HomeFixture.
  std::unique_ptr<grimward::DesktopInput> input;
  Joystick* joy = nullptr;
  std::vector<engine::Vec2> flicks;
};

TEST_F(WindowOnHome, KeysDriveTheFightsJoystickToFullTravelAndADashKeyFlicksIt) {
  Click("Canvas/PanelButtonMenu/Play");
  Step();
  ASSERT_TRUE(GameControl::Instance()->isFight);
  Key(SDL_KEYDOWN, SDLK_RIGHT);
  Frames(4);
  EXPECT_TRUE(joy->isHolding);
  EXPECT_NEAR(joy->JoyValue.x, 1, 1e-3f);
  EXPECT_NEAR(joy->JoyValue.y, 0, 1e-3f);
  EXPECT_TRUE(flicks.empty());
  Key(SDL_KEYDOWN, SDLK_SPACE);
  // Eight frames leave room for the flick to finish and the steering to return, because the checks
  // below need both.
  Frames(8);
  ASSERT_EQ(flicks.size(), 1u);
  EXPECT_NEAR(flicks[0].x, 1, 1e-3f);
  EXPECT_NEAR(joy->JoyValue.x, 1, 1e-3f);  // still steering after the dash
  Key(SDL_KEYUP, SDLK_RIGHT);
  Frames(4);
  EXPECT_FALSE(joy->isHolding);
  EXPECT_NEAR(joy->JoyValue.magnitude(), 0, 1e-3f);
  EXPECT_EQ(flicks.size(), 1u);
  // Half a push on the pad's stick is half the joystick's travel.
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // Half of the negative axis range: -16384 / 32768 = -0.5. The 0.01 tolerance below leaves no
  // room for a dead zone that noticeably rescales the value.
  axis.caxis.value = -16384;
  input->Feed(axis, kScreen, kScreen);
  Frames(4);
  EXPECT_NEAR(joy->JoyValue.x, -0.5f, 0.01f);
  EXPECT_NEAR(joy->JoyValue.y, 0, 1e-3f);
}

TEST_F(WindowOnHome, EscapeOpensTheSettingsAtHomeAndInAFightAndClosesThemAgain) {
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Frames(1);
  EXPECT_TRUE(Open("Canvas/PanelSettings"));
  // The release comes first so that the next key-down is a new press, not a repeat of one still
  // held.
  Key(SDL_KEYUP, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Frames(1);
  EXPECT_FALSE(Open("Canvas/PanelSettings"));
  Click("Canvas/PanelButtonMenu/Play");
  Step();
  // The hidden menu shows that the fight has begun, so the next Escape tests the other case.
  ASSERT_FALSE(Obj("Canvas/PanelButtonMenu").activeSelf());
  Key(SDL_KEYUP, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Frames(1);
  EXPECT_TRUE(Open("Canvas/PanelSettings"));
}

// Walks depth first, parent before children, and does not test for activity, so buttons in closed
// panels are collected too.
void Buttons(engine::GameObject& go, std::vector<engine::GameObject*>& out) {
  if (go.GetComponent<engine::Button>()) out.push_back(&go);
  auto& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) Buttons(t.GetChild(i).gameObject(), out);
}

TEST_F(WindowOnHome, EveryButtonWithTextShowsWordsNotItsInternalName) {
  std::vector<engine::GameObject*> buttons;
  Buttons(Obj("Canvas"), buttons);
  // Without this floor, an empty or barely built canvas would pass the loop below with nothing
  // checked.
  ASSERT_GT(buttons.size(), 20u);
  // Matches a listed prefix followed by letters only, case-sensitively: "btNewbie" matches,
  // "Newbie pack" does not. A plain word such as "image" would match too, through "im", so a new
  // caption can fail here by accident.
  const std::regex internal("^(bt|Bt|txt|im|Panel|pn|contact)[A-Za-z]*$");
  for (auto* b : buttons) {
    auto* label = b->GetComponent<engine::Label>();
    if (!label) continue;  // a picture button
    EXPECT_FALSE(std::regex_match(label->text, internal)) << b->name << ": " << label->text;
  }
  EXPECT_EQ(Text("Canvas/PanelButtonMenu/btNewbie"), "Newbie pack");
}

}  // namespace
