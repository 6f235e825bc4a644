/*
 * Adds a turn scaled by frame time to the image's own z axis.
 */
#include "game/hud/ImageSpiner.h"

#include "engine/core/World.h"

void ImageSpiner::Update() {
  engine::Transform& t = rtf.get() ? rtf->transform() : transform();
  t.Rotate({0, 0, speed * world().time().deltaTime()}, engine::Space::Self);
}
