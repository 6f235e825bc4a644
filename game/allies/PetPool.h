#pragma once
// The allies' reuse lists: a list of objects made from one template. Taking one reuses the
// last inactive object of the list, or makes a new one (inactive) when all are in use, so
// steady shooting makes no new objects.

#include <vector>

#include "engine/core/World.h"

namespace allies {

// Null only when the template is empty.
engine::GameObject* TakeFromList(engine::World& world,
                                 std::vector<engine::Ref<engine::GameObject>>& list,
                                 const engine::Prefab& prefab);

}  // namespace allies
