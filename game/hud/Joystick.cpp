/*
 * Pointer events only record the finger's position and whether it is held; Update turns that
 * record into the base position, the knob offset and the JoyValue and progress pair. A flick is
 * judged at release from the time and value the last Update left, so movement after that frame
 * does not count.
 */
#include "game/hud/Joystick.h"

#include "engine/core/World.h"
#include "game/state/GameControl.h"

engine::Transform& Joystick::Area() const {
  if (auto* area = touchArea.get()) return area->transform();
  return transform();
}

void Joystick::SetLocal(const engine::Ref<engine::GameObject>& go, engine::Vec3 p) {
  if (auto* g = go.get()) g->transform().set_localPosition(p);
}

void Joystick::Start() { SetLocal(stick, engine::Vec3::zero()); }

void Joystick::Control(const engine::PointerEvent& e) {
  engine::Vec2 local;
  // A failed conversion keeps the previous inputPos.
  if (engine::ScreenToLocal(Area(), e.position, e.pressCamera, local)) inputPos = local;
}

void Joystick::OnPointerDown(const engine::PointerEvent& e) {
  Control(e);
  timeTouch = 0;
  isHolding = true;
  isFirtTouch = true;
}

void Joystick::OnDrag(const engine::PointerEvent& e) {
  Control(e);
  isHolding = true;
}

void Joystick::OnPointerUp(const engine::PointerEvent&) {
  isHolding = false;
  isFirtTouch = false;
  if (timeTouch < kFlickTime && JoyValue.magnitude() > kFlickTravel && onFlick) onFlick(JoyValue);
}

void Joystick::ControlColorStick() {
  auto* go = BGButton.get();
  if (!go) return;
  if (!go->activeSelf()) go->SetActive(true);
  // rest must be enabled exactly when no finger holds the base, so equal flags mean it is out of
  // step.
  if (auto* f = rest.get(); f && f->enabled() == isHolding) f->set_enabled(!isHolding);
  if (auto* im = base.get()) im->color.a = isHolding ? heldAlpha : restAlpha;
  if (auto* im = knob.get()) im->color.a = isHolding ? knobHeldAlpha : knobRestAlpha;
}

void Joystick::Update() {
  auto* gc = GameControl::Instance();
  if (!gc || !gc->isFight) {
    // Out of a fight the joystick shows nothing.
    if (auto* go = BGButton.get(); go && go->activeSelf()) go->SetActive(false);
    return;
  }
  // Runs before the base is placed, so rest is already off when the base moves under the finger.
  ControlColorStick();
  if (isHolding) {
    // The first point becomes the origin, so a touch starts with a zero offset. A touch begun
    // outside a fight is placed once the fight runs, if still held.
    if (isFirtTouch) {
      engine::Vec3 at{inputPos.x, inputPos.y, 0};
      SetLocal(BGButton, at);
      TouchPos = at;
      isFirtTouch = false;
    }
    finalPos = {inputPos.x - TouchPos.x, inputPos.y - TouchPos.y, 0};
    timeTouch += world().time().deltaTime();
  } else if (snapsBack) {
    finalPos = engine::Vec3::zero();
  }
  // With a restriction of 100, an offset of (300, 400) has length 500 and becomes (60, 80).
  if (finalPos.magnitude() > restriction) finalPos = finalPos.normalized() * restriction;
  // The knob (back at the base's centre on a new touch or a snap back) follows the offset.
  SetLocal(stick, finalPos);
  // A scene without travel would divide by zero: such a stick reads as centred.
  if (restriction <= 0) {
    JoyValue = {};
    progress = 0;
    return;
  }
  JoyValue = engine::Vec2{finalPos.x, finalPos.y} / restriction;
  progress = finalPos.magnitude() / restriction;
}
