#pragma once
// The tutorial's part of the home scene: its controller on the game root, the guide line on
// the ground, the guide and its camera, the practice targets under their container, and the
// panels with their next-step button and the practice hint on the canvas.

#include "content/data/ContentData.h"
#include "engine/core/World.h"
#include "game/state/Tutorial.h"

namespace grimward {

// Build it after the stations' "prNPC" and the menu's Play button: the tutorial hides and
// shows them (either may be absent).
Tutorial& BuildTutorial(engine::World& w, engine::GameObject& gameRoot, engine::GameObject& canvas,
                        const ContentSet& content);

}  // namespace grimward
