#pragma once
// Where the home scene's widgets sit on a 1920 x 1080 canvas (origin at the centre, y up),
// their sizes, and the backgrounds of panels. Logic never reads any of it; the window draws
// and hit-tests by it.

#include "engine/core/World.h"

namespace grimward {

void LayoutHomeCanvas(engine::GameObject& canvas);
void LayoutMissionRow(engine::GameObject& row);
void LayoutLoginTile(engine::GameObject& tile);

}  // namespace grimward
