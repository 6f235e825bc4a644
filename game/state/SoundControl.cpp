/*
 * Plays music and effects through two audio sources, skipping whichever is missing. Start applies
 * the saved volumes before the music begins, and the settings panel calls CHeckSettings again
 * after storing a new level. Hits and other clips share one countdown that Update runs down.
 */
#include "game/state/SoundControl.h"

#include "engine/core/Instance.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"

SoundControl* SoundControl::Instance() { return engine::Instance<SoundControl>::get(); }

void SoundControl::Awake() { engine::Instance<SoundControl>::ClaimFirstPersistent(*this); }

void SoundControl::Start() {
  CHeckSettings();
  if (auto* music = AudMusic.get()) music->Play();
}

void SoundControl::Update() {
  if (limitTime >= 0) limitTime -= world().time().deltaTime();
}

void SoundControl::CHeckSettings() {
  auto* store = world().services().store;
  if (!store) return;
  // A saved level of 7 gives 7 / 10.0f = 0.7; with nothing saved the level is 10, full volume.
  if (auto* s = AudSound.get())
    s->set_volume(static_cast<float>(store->GetInt(KeySave::KeySound, 10)) / 10.0f);
  if (auto* m = AudMusic.get())
    m->set_volume(static_cast<float>(store->GetInt(KeySave::KeyMusic, 10)) / 10.0f);
}

void SoundControl::PlayClick() {
  if (auto* s = AudSound.get()) s->PlayOneShot(Aud_Click);
}

void SoundControl::PlayHit() { PlayThrottled(Aud_Hit); }

void SoundControl::PlayOther(const engine::ClipRef& clip) { PlayThrottled(clip); }

void SoundControl::PlayBGRMusic() {
  if (auto* s = AudSound.get()) s->PlayOneShot(Aud_BGR);
}

void SoundControl::PlayThrottled(const engine::ClipRef& clip) {
  if (limitTime >= 0) return;
  if (auto* s = AudSound.get()) s->PlayOneShot(clip);
  // At 250 frames a second the gate reopens after three updates: 0.006, 0.002, then -0.002.
  limitTime = 0.01f;
}
