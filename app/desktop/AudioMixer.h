#pragma once
// Plays the world's audio through the sound card at the volumes the sources are given (the
// effects and music channels). Clips are synthesised from their names, so the game ships
// no sound files.

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"

namespace grimward::audio {

enum class SoundRole { Click, Hit, Death, Pickup, Shot, Skill, Jingle, Music, Tone };
// What a clip sounds like, from its name (a looping source is always music).
SoundRole RoleOf(const std::string& clipName, bool loop);

// Samples of a clip at 44.1 kHz, mono: a click, a noise burst with a thump for hits, a
// falling growl for a death, a bright two-note chime for a pickup, a
// falling square zap for shots, a sweep for skills, a rising arpeggio for the jingle, a
// four-chord pad for music, a decaying tone for anything else. The same name always gives
// the same samples.
std::vector<float> Synthesize(const std::string& clipName, float length, bool loop);
inline constexpr int kSampleRate = 44100;

class AudioMixer : public engine::AudioBackend {
 public:
  // openDevice false: no sound card, for rendering the mix with Mix in tests.
  explicit AudioMixer(bool openDevice = true);
  ~AudioMixer() override;
  // No device (SDL_AUDIODRIVER=dummy may still give one) only means silence.
  bool ok() const { return device_ != 0; }
  // Synthesizes a clip now rather than on its first play.
  void Preload(const engine::AudioClip& c, bool loop);
  // Synthesizes these clips (clip, looping) on a worker thread, so the window opens
  // meanwhile; a clip played before its samples are ready waits for them.
  void PreloadInBackground(const std::vector<std::pair<engine::ClipRef, bool>>& clips);
  std::size_t cachedClips() const { return cache_.size(); }
  using SampleRef = std::shared_ptr<const std::vector<float>>;
  // What a source playing the clip plays: made now, or waited for if on its way.
  SampleRef Samples(const engine::AudioClip& c, bool loop);

  void OnPlay(const engine::AudioSource& s, const engine::AudioClip& c, bool oneShot,
              float volume) override;
  void OnStop(const engine::AudioSource& s) override;
  void OnVolume(const engine::AudioSource& s) override;

  // Paused, every voice holds where it is and the output is silent (the window's focus loss).
  void SetPaused(bool on);
  bool paused() const { return paused_; }
  // The next n samples of the mix, as the sound card gets them: the effects, the music ducked
  // under them (by up to kDuckDepth while they sound, as in a fight), through a limiter that
  // never lets a sample reach kCeiling (-1 dBFS).
  void Mix(float* out, std::size_t n);
  static constexpr float kCeiling = 0.891f;
  static constexpr float kDuckDepth = 0.6f;

 private:
  struct Voice {
    const void* source;
    std::shared_ptr<const std::vector<float>> samples;
    std::size_t pos = 0;
    float volume = 1;
    bool loop = false;
    bool oneShot = true;
  };
  static void Callback(void* self, unsigned char* stream, int len);

  // The master bus's state from sample to sample.
  struct Master {
    float duck = 0, gain = 1;
    float Next(float effects, float music);
  };
  unsigned device_ = 0;
  bool paused_ = false;  // under mutex_, as are the rest
  Master master_;
  std::vector<float> music_;
  std::mutex mutex_;
  std::vector<Voice> voices_;
  // By name and sound role: a looping and a one-shot source of a music clip share samples.
  std::map<std::string, std::shared_future<SampleRef>> cache_;
  std::vector<std::thread> workers_;
};

}  // namespace grimward::audio
