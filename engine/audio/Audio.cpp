/*
 * Tracks whether a source's own clip is playing and passes each play, stop and volume change to
 * the world's audio backend, if there is one. The state is kept without a backend too, timed by
 * the game clock.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

AudioBackend* AudioSource::backend() const { return world().services().audio; }

void AudioSource::set_volume(float v) {
  v = mathf::Clamp01(v);
  // Compared after clamping, so setting 1.5 on a source already at 1 notifies nobody.
  if (v == volume_) return;
  volume_ = v;
  if (auto* b = backend()) b->OnVolume(*this);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  if (playing_) Stop();
}

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  playStart_ = world().time().timeAsDouble();
  if (auto* b = backend()) b->OnPlay(*this, *clip, false, mute ? 0.0f : volume_);
}

void AudioSource::Stop() {
  // playing_ stays true after a clip runs out, so a later Stop still reaches the backend once.
  if (!playing_) return;
  playing_ = false;
  if (auto* b = backend()) b->OnStop(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  // A clip of length 1 started at 10.0 counts as playing until just before 11.0.
  return world().time().timeAsDouble() - playStart_ < clip->length;
}

void AudioSource::PlayOneShot(ClipRef c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  // Leaves playing_ alone; a muted source still reports the shot, at volume 0.
  if (auto* b = backend()) b->OnPlay(*this, *c, true, mute ? 0.0f : volume_ * volumeScale);
}

void RecordingAudioBackend::OnPlay(const AudioSource& s, const AudioClip& c, bool oneShot,
                                   float volume) {
  events.push_back({oneShot ? Event::OneShot : Event::Play, s.gameObject().name, c.name, volume});
}

void RecordingAudioBackend::OnStop(const AudioSource& s) {
  events.push_back({Event::Stop, s.gameObject().name, {}, 0});
}

void RecordingAudioBackend::OnVolume(const AudioSource& s) {
  events.push_back({Event::Volume, s.gameObject().name, {}, s.volume()});
}

int RecordingAudioBackend::Count(Event::Kind kind, const std::string& clip) const {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) {
    // An empty clip name matches every event of the kind.
    return e.kind == kind && (clip.empty() || e.clip == clip);
  }));
}

}  // namespace engine
