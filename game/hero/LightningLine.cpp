#include "game/hero/LightningLine.h"

#include "engine/render/Components.h"

void LightningLine::SetTarget(engine::GameObject* tg) {
  target = tg ? tg->ref() : engine::Ref<engine::GameObject>();
  Update();
}

void LightningLine::Update() {
  auto* line = GetComponent<engine::LineRenderer>();
  if (!line) return;
  line->useWorldSpace = true;
  line->positions.clear();
  // A target gone between frames just ends the line; the bolt hides on its own.
  if (engine::GameObject* tg = target.get())
    line->positions = {transform().position(), tg->transform().position()};
}
