#pragma once
// The window's own effects over the world: made by the front end, stepped after each world
// step to read what happened, and drawn by the renderer in its effect batch. They only show:
// nothing here writes to the world.

#include <string>
#include <vector>

#include "app/desktop/EffectCanvas.h"
#include "engine/core/World.h"

namespace grimward::gfx {

// How a unit that has just been hit is drawn: a flash toward white and a squash.
struct Struck {
  float flash = 0;   // 0 own colour .. 1 white
  float flinch = 0;  // 0 .. 0.5: flatter and wider by this share
};

// A picture of the sprite set flying over the UI, in screen pixels from the bottom left.
struct ScreenIcon {
  std::string sprite;
  engine::Vec2 centre;
  float size = 0;
  float alpha = 1;
};

class WorldEffects {
 public:
  virtual ~WorldEffects() = default;
  // After the world stepped (also a step of 0 s): what was fired, struck, killed or taken.
  virtual void Step(engine::World& world) = 0;
  // This frame's effects in the main camera's view.
  virtual void Draw(EffectCanvas& canvas) = 0;
  // Icons drawn over the screen's UI (pickups flying to their counters).
  virtual const std::vector<ScreenIcon>& Icons() const = 0;
  // How this object is struck now (a unit's root); none for anything else.
  virtual Struck StruckOf(const engine::GameObject& go) const = 0;
  // The camera's shake this frame, in world units.
  virtual engine::Vec3 Shake() const = 0;
};

}  // namespace grimward::gfx
