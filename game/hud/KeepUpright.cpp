/*
 * Overwrites the object's rotation with identity at Start and every Update.
 */
#include "game/hud/KeepUpright.h"

void KeepUpright::Start() { Update(); }

void KeepUpright::Update() { transform().set_rotation(engine::Quat::identity()); }
