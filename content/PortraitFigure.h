#pragma once
// A hero's portrait drawn from its own model: the parts seen from the front as flat pieces in
// their colours, back parts first, scaled to fill the picture. Each hero's portrait shows its
// build and colours, not one shared picture.

#include <vector>

#include "content/data/ContentData.h"
#include "engine/core/World.h"

namespace grimward {

// Puts the figure under the picture (inside its rect) and hides the picture's own sprite;
// a model without parts leaves the picture as it was.
void BuildPortraitFigure(engine::World& w, engine::GameObject& picture, const Visual& parts);

// Each hero's model parts, in roster order (empty where a hero has no model).
std::vector<Visual> HeroFigures(const ContentSet& content);

}  // namespace grimward
