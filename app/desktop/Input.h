#pragma once
// Real input into the world. Mouse and touch become pointers of the engine's event system
// (touch never also arrives as a mouse). Keys (WASD, arrows) and a gamepad's left stick
// steer by driving a virtual finger on the joystick's touch area, so they reach the hero
// through the very joystick value a finger makes; space, shift or the pad's A button dash
// with a quick flick in the steering direction. The mouse wheel scrolls the list under the
// pointer; while a list shows, the arrows, Page Up/Down, Home and End scroll the top one. The
// left and right arrows step the slider pressed last, while it shows. Escape
// (or the pad's Start) opens the settings. Focus loss pauses the world and sends the app-pause
// event, except to a window of the game's own.

#include <SDL.h>

#include <deque>
#include <functional>
#include <optional>

#include "engine/core/World.h"

namespace engine {
class InputField;
}

namespace grimward {

// The screen spot keys and the pad press: the centre of the touch area and how far the
// virtual finger travels at full deflection (pixels, origin bottom left).
struct SteerTarget {
  engine::Vec2 centre;
  float reach = 100;
};

// What the window needs from the game, behind small functions so the front end stays out
// of game logic. Defaults: the object named "touchArea"; Escape clicks an open settings
// panel's close button or else the menu's settings button.
struct InputSeams {
  std::function<std::optional<SteerTarget>(engine::World&)> steerTarget;
  std::function<void(engine::World&)> openSettings;
  // True while a window of the game's own has the focus instead (the payment page): the
  // world keeps running then, or that page would stand still.
  std::function<bool(engine::World&)> ownWindowOpen;
};
InputSeams DefaultInputSeams();

class DesktopInput {
 public:
  static constexpr int kVirtualFinger = 90;  // pointer id of the keys' and pad's finger

  DesktopInput(engine::World& world, InputSeams seams);
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // Feeds one SDL event. drawable: the GL drawable's size; window: the window's size in
  // points (they differ on high-density screens). False when the window should close.
  bool Feed(const SDL_Event& e, engine::Vec2 drawable, engine::Vec2 window);
  // Once per frame, before the world steps: moves the virtual finger.
  void Update();

  bool paused() const { return paused_; }
  // The steering the keys and the stick ask for, each axis in -1..1.
  engine::Vec2 steer() const;
  engine::InputField* focusedField() const;

  // Sees every pointer event sent to the world: the frame it goes in before (the world's
  // frame count), D/M/U, the pointer id and the screen point. For recording a fight.
  std::function<void(int frame, char kind, int id, engine::Vec2 at)> onPointer;

 private:
  enum class Step { Down, MoveTo, MoveCentre, Up };
  void Press(engine::Vec2 screen, int id, int kind);
  void Send(char kind, int id, engine::Vec2 at);
  void Dash();
  // Arrows, Page Up/Down, Home and End scroll the list on top while one shows.
  bool ScrollKey(SDL_Keycode k);
  // Left and right step the slider pressed last while it shows.
  bool SliderKey(SDL_Keycode k);
  engine::InputField* FieldAt(engine::Vec2 screen) const;

  engine::World* world_;
  InputSeams seams_;
  bool paused_ = false;
  // Keys held: left, right, down, up.
  bool keys_[4] = {};
  engine::Vec2 stick_{};
  engine::Vec2 lastDir_{0, 1};
  bool fingerDown_ = false;
  engine::Vec2 fingerAt_{};
  std::deque<std::pair<Step, engine::Vec2>> script_;  // one step per frame
  engine::Ref<engine::GameObject> focus_;
  engine::Ref<engine::GameObject> slider_;
  SDL_GameController* pad_ = nullptr;
};

}  // namespace grimward
