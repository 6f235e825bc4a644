#pragma once
// All sound: music on its own channel, effects on one channel with a short throttle so a
// burst of hits does not stack identical sounds. Survives scene reloads, so the music goes
// on across a return home.

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

class SoundControl : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> AudSound;
  engine::Ref<engine::AudioSource> AudMusic;
  engine::ClipRef Aud_Click, Aud_Hit, Aud_BGR;
  engine::ClipRef Aud_Die, Aud_Pickup;  // a unit falls; a coin or item reaches the hero
  float limitTime = 0.1f;

  static SoundControl* Instance();

  // Never throttled.
  void PlayClick();
  // Throttled: dropped while limitTime is not below 0.
  void PlayHit();
  void PlayOther(const engine::ClipRef& clip);
  void PlayDeath() { PlayThrottled(Aud_Die); }
  void PlayPickup() { PlayThrottled(Aud_Pickup); }
  void PlayBGRMusic();
  // Applies the saved volumes (level / 10).
  void CHeckSettings();
  void CheckStatus() {}

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void PlayThrottled(const engine::ClipRef& clip);
};

// The click of every panel and button, when the sound object is in the scene.
inline void PlayClickSound() {
  if (auto* sound = SoundControl::Instance()) sound->PlayClick();
}
