#include "app/desktop/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/services/Log.h"

namespace grimward::audio {

namespace {
constexpr int kRate = 44100;
constexpr float kTau = 6.2831853f;

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

std::vector<float> Synthesize(const std::string& name, float length, bool loop) {
  float seconds = std::clamp(length, 0.05f, 8.0f);
  auto n = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> out(n);
  std::uint32_t h = static_cast<std::uint32_t>(std::hash<std::string>{}(name));
  if (loop) {  // a soft chord that fades in and out over its length, so it loops cleanly
    float root = 110.0f * std::pow(2.0f, static_cast<float>(h % 5) / 12.0f);
    for (std::size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / kRate;
      float env = 0.5f - 0.5f * std::cos(kTau * t / seconds);
      out[i] = 0.12f * env *
               (std::sin(kTau * root * t) + 0.7f * std::sin(kTau * root * 1.25f * t) +
                0.5f * std::sin(kTau * root * 1.5f * t));
    }
  } else if (Has(name, "Hit") || Has(name, "hit")) {  // a noise burst
    std::uint32_t x = h | 1;
    for (std::size_t i = 0; i < n; ++i) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      float t = static_cast<float>(i) / static_cast<float>(n);
      out[i] = 0.4f * (static_cast<float>(x % 2000) / 1000.0f - 1.0f) * (1 - t) * (1 - t);
    }
  } else {  // a decaying tone
    float freq = 330.0f + static_cast<float>(h % 700);
    for (std::size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / kRate;
      out[i] = 0.3f * std::sin(kTau * freq * t) * std::exp(-6.0f * t / seconds);
    }
  }
  return out;
}

AudioMixer::AudioMixer() {
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioMixer::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    engine::Log().Warning("no audio device ({}); playing silently", SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
  if (device_) SDL_CloseAudioDevice(device_);
}

std::shared_ptr<const std::vector<float>> AudioMixer::Samples(const engine::AudioClip& c,
                                                              bool loop) {
  auto& slot = cache_[c.name];
  if (!slot) slot = std::make_shared<const std::vector<float>>(Synthesize(c.name, c.length, loop));
  return slot;
}

void AudioMixer::OnPlay(const engine::AudioSource& s, const engine::AudioClip& c, bool oneShot,
                        float volume) {
  bool loop = !oneShot && s.loop;
  auto samples = Samples(c, loop);
  std::lock_guard lock(mutex_);
  if (!oneShot) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.source == &s && !v.oneShot; }),
                  voices_.end());
  }
  voices_.push_back({&s, samples, 0, volume, loop, oneShot});
}

void AudioMixer::OnStop(const engine::AudioSource& s) {
  std::lock_guard lock(mutex_);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.source == &s && !v.oneShot; }),
                voices_.end());
}

void AudioMixer::OnVolume(const engine::AudioSource& s) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_)
    if (v.source == &s && !v.oneShot) v.volume = s.mute ? 0 : s.volume();
}

void AudioMixer::Callback(void* self, unsigned char* stream, int len) {
  auto* mixer = static_cast<AudioMixer*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  std::size_t n = static_cast<std::size_t>(len) / sizeof(float);
  std::fill(out, out + n, 0.0f);
  std::lock_guard lock(mixer->mutex_);
  for (auto& v : mixer->voices_) {
    const auto& s = *v.samples;
    for (std::size_t i = 0; i < n && !s.empty(); ++i) {
      if (v.pos >= s.size()) {
        if (!v.loop) break;
        v.pos = 0;
      }
      out[i] += s[v.pos++] * v.volume;
    }
  }
  auto& vs = mixer->voices_;
  vs.erase(std::remove_if(vs.begin(), vs.end(),
                          [](const Voice& v) { return !v.loop && v.pos >= v.samples->size(); }),
           vs.end());
  for (std::size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace grimward::audio
