/*
 * Holds no copy of the setting: Flip writes the opposite of what On reads from the store, and Show
 * reads it again for the caption, so the two agree.
 */
#include "game/state/ShakeToggle.h"

#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/state/SoundControl.h"

bool ShakeToggle::On(engine::World& world) {
  auto* store = world.services().store;
  // A missing store or entry reads as off.
  return store && store->GetInt(KeySave::KeyShake, 0) != 0;
}

void ShakeToggle::Start() {
  if (auto* b = button.get()) b->onClick.Add([this] { Flip(); });
}

void ShakeToggle::Flip() {
  auto* store = world().services().store;
  if (!store) return;
  store->SetInt(KeySave::KeyShake, On(world()) ? 0 : 1);
  store->Save();
  PlayClickSound();
  Show();
}

void ShakeToggle::Show() {
  if (auto* c = caption.get()) c->text = On(world()) ? "Screen shake: On" : "Screen shake: Off";
}
