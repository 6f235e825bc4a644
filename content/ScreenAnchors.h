#pragma once
// Which widgets of the home canvas keep to an edge of the screen: the bars at the top and the
// bottom, the fight's top read-outs and the Home button, so a 4:3, a 21:9 or a portrait window
// keeps them at its edges and the panels between them.

#include "engine/core/World.h"

namespace grimward {

// Anchors the widgets where they stand on the 1920 x 1080 canvas; call once all are placed.
void AnchorToScreenEdges(engine::GameObject& canvas);
// On a screen held upright the 1920-wide canvas is fitted to the screen's width, which leaves
// the panels small: they grow there until they span the screen's width.
void GrowPanelsUpright(engine::GameObject& canvas);

}  // namespace grimward
