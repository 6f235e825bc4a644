#pragma once
// Plays the world's audio through the sound card. Clips are synthesised from their names
// (short tones, noise bursts for hits, a soft looping chord for music), so the game ships
// no sound files.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace grimward::audio {

// Samples of a clip at 44.1 kHz, mono.
std::vector<float> Synthesize(const std::string& clipName, float length, bool loop);

class AudioMixer : public engine::AudioBackend {
 public:
  AudioMixer();
  ~AudioMixer() override;
  bool ok() const { return device_ != 0; }

  void OnPlay(const engine::AudioSource& s, const engine::AudioClip& c, bool oneShot,
              float volume) override;
  void OnStop(const engine::AudioSource& s) override;
  void OnVolume(const engine::AudioSource& s) override;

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
  std::shared_ptr<const std::vector<float>> Samples(const engine::AudioClip& c, bool loop);

  unsigned device_ = 0;
  std::mutex mutex_;
  std::vector<Voice> voices_;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> cache_;
};

}  // namespace grimward::audio
