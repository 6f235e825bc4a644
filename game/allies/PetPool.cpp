#include "game/allies/PetPool.h"

namespace allies {

engine::GameObject* TakeFromList(engine::World& world,
                                 std::vector<engine::Ref<engine::GameObject>>& list,
                                 const engine::Prefab& prefab) {
  engine::GameObject* free = nullptr;
  for (auto& r : list)
    if (engine::GameObject* go = r.get(); go && !go->activeSelf()) free = go;
  if (free) return free;
  if (!prefab.build) return nullptr;
  // Made asleep: the caller places and arms it before its first enabling.
  engine::Prefab asleep = prefab;
  asleep.activeOnCreate = false;
  engine::GameObject& made = world.Instantiate(asleep);
  list.push_back(made.ref());
  return &made;
}

}  // namespace allies
