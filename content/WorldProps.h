#pragma once
// The dressing of the place from props.json: models that only show (no collider, no body),
// strewn ground detail and name tags, under one "Props" root on the default layer.

#include <vector>

#include "content/data/ContentData.h"
#include "engine/core/World.h"

namespace grimward {

engine::GameObject& BuildProps(engine::World& w, const ContentSet& content);

// The copies a scatter places (model, spot, turn, scale), in order, without those that fall
// on a placed prop its `keepOff` names.
std::vector<PropData> StrewnCopies(const ContentSet& content, const ScatterData& s);

}  // namespace grimward
