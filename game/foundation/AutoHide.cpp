/*
 * Starts a delayed call on each enabling; the pool is looked up only when that call fires.
 */
#include "game/foundation/AutoHide.h"

#include "engine/core/World.h"

void AutoHidePool::OnEnable() {
  Invoke(time, [this] {
    if (PoolSpawn* ps = PoolSpawn::Instance()) ps->DeSpawn(type, gameObject());
  });
}

void AutoHideObj::OnEnable() {
  Invoke(time, [this] { gameObject().SetActive(false); });
}

void AutoDestroy::OnEnable() {
  Invoke(time, [this] { world().Destroy(gameObject()); });
}
