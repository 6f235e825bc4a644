/*
 * Finds a pool by type in the scene's registry and reuses an inactive object from it,
 * instantiating the template only when none is free. The pools hold references that can go dead,
 * not ownership, so an object may be destroyed elsewhere at any time. A missing pool is logged,
 * while a missing registry makes the extension functions do nothing.
 */
#include "game/foundation/PoolSpawn.h"

#include "engine/core/Instance.h"
#include "engine/services/Log.h"

using engine::GameObject;

GameObject* MPool::getActiveGameObject() const {
  for (const auto& r : gameObjects)
    if (GameObject* g = r.get(); g && !g->activeInHierarchy()) return g;
  return nullptr;
}

GameObject* MPool::Spawn() {
  if (GameObject* g = getActiveGameObject()) {
    g->SetActive(true);
    return g;
  }
  GameObject& g = engine::World::current().Instantiate(prefabs);
  // Objects destroyed elsewhere leave dead entries; drop them so the scan stays short.
  std::erase_if(gameObjects, [](const auto& r) { return !r; });
  gameObjects.push_back(g.ref());
  return &g;
}

PoolSpawn* PoolSpawn::Instance() { return engine::Instance<PoolSpawn>::get(); }

void PoolSpawn::Awake() { engine::Instance<PoolSpawn>::ClaimLast(*this); }

MPool* PoolSpawn::getPool(PoolType type) {
  // The first match wins when two pools share a type. The pointer leads into the vector, so it
  // must not be kept across a change to pools.
  for (auto& p : pools)
    if (p.type == type) return &p;
  return nullptr;
}

GameObject* PoolSpawn::Spawn(PoolType type) {
  MPool* pool = getPool(type);
  if (!pool) {
    engine::Log().Error("Pool not exist!");
    return nullptr;
  }
  return pool->Spawn();
}

void PoolSpawn::DeSpawn(PoolType type, GameObject& g) {
  MPool* pool = getPool(type);
  if (!pool) {
    engine::Log().Error("Pool not exist!");
    return;
  }
  pool->DeSpawn(g);
}

namespace PoolSpawnExtension {
GameObject* Spawn(engine::Component&, PoolType type, engine::Vec3 startpos) {
  PoolSpawn* ps = PoolSpawn::Instance();
  GameObject* g = ps ? ps->Spawn(type) : nullptr;
  // Only the position is set here; a reused object otherwise keeps the state its last use left.
  if (g) g->transform().set_position(startpos);
  return g;
}
void DeSpawn(engine::Component& c, PoolType type) {
  if (PoolSpawn* ps = PoolSpawn::Instance()) ps->DeSpawn(type, c.gameObject());
}
}  // namespace PoolSpawnExtension
