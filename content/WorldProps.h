#pragma once
// The dressing of the place from props.json: models that only show (no collider, no body),
// strewn ground detail and name tags, under one "Props" root on the default layer.

#include "content/data/ContentData.h"
#include "engine/core/World.h"

namespace grimward {

engine::GameObject& BuildProps(engine::World& w, const ContentSet& content);

}  // namespace grimward
