#pragma once
// The floating on-screen joystick. In a fight its base rests faintly where a left thumb lies
// (kept there by the layout through `rest`), so a player sees where to touch; a touch on the
// touch area places it under the finger;
// the knob follows the finger within `restriction`. A quick flick (released within 0.2 s with
// the knob past 0.3 of its travel) dashes the hero; a longer push walks it. It only reacts
// while a fight runs: outside one it keeps its last value.

#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenFit.h"
#include "engine/ui/Widgets.h"

class Joystick : public engine::PointerHandler {
 public:
  float restriction = 100;  // maximum knob travel, in the touch area's local units
  bool snapsBack = true;
  engine::Ref<engine::GameObject> touchArea;  // the rect that takes touches (this object if unset)
  engine::Ref<engine::GameObject> stick;      // the knob, a child of the base
  engine::Ref<engine::GameObject> BGButton;   // the base, a child of the touch area
  engine::Ref<engine::Image> base, knob;      // their pictures, faint at rest
  // What keeps the base at its rest point while no finger holds it (off under a finger).
  engine::Ref<engine::ScreenFit> rest;
  // How opaque the base and the knob are at rest and under a finger.
  float restAlpha = 0.22f, heldAlpha = 0.6f, knobRestAlpha = 0.35f, knobHeldAlpha = 0.9f;

  bool isFirtTouch = false;
  engine::Vec3 TouchPos{};
  engine::Vec3 finalPos{};
  float timeTouch = 0;
  engine::Vec2 JoyValue{};
  float progress = 0;
  bool isHolding = false;
  engine::Vec2 inputPos{};

  static constexpr float kFlickTime = 0.2f;    // a release before this many seconds is a flick
  static constexpr float kFlickTravel = 0.3f;  // ... when the knob is past this much of its travel

  // Where a flick goes: the hero's dash, given the direction JoyValue.
  std::function<void(engine::Vec2)> onFlick;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void Control(const engine::PointerEvent& e);
  void ControlColorStick();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Transform& Area() const;
  static void SetLocal(const engine::Ref<engine::GameObject>& go, engine::Vec3 p);
};
