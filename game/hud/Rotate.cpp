/*
 * Accumulates the yaw itself and overwrites the whole rotation with it.
 */
#include "game/hud/Rotate.h"

#include "engine/core/World.h"

void Rotate::Update() {
  angle += speed * world().time().deltaTime();
  transform().set_rotation(engine::Quat::Euler(0, angle, 0));
}
