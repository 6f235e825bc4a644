/*
 * Makes sounds from clip names instead of recordings and mixes them for the audio device. RoleOf
 * picks a kind of sound, Synthesize computes its mono samples, and cache_ keeps them as shared
 * futures, whether made on demand or by a worker. OnPlay, OnStop and OnVolume change the list of
 * voices; SDL calls Callback, normally on its own thread, and Mix adds the voices up and sends
 * each sample through Master. mutex_ guards the voices and the pause flag but not cache_, so
 * preloading and playing must happen on one thread.
 */
#include "app/desktop/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/services/Log.h"

namespace grimward::audio {

namespace {
constexpr int kRate = 44100;
constexpr float kTau = 6.2831853f;

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The samples depend on the name, the length and the role; the first length asked wins.
std::string CacheKey(const std::string& name, bool loop) {
  // loop enters the key through the role alone, so a clip named as music has one entry whether it
  // loops or not.
  return name + "#" + std::to_string(static_cast<int>(RoleOf(name, loop)));
}
}  // namespace

SoundRole RoleOf(const std::string& clipName, bool loop) {
  std::string s = clipName;
  // The parameter is unsigned char because tolower is undefined for negative values, which plain
  // char can hold for non-ASCII letters.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Parts match anywhere in the name and the first match wins, so the order of these tests
  // matters: "coin_hit" is a Pickup, not a Hit, and "gun_loop" is Music. A new part can change the
  // role of names that matched further down.
  if (loop || Has(s, "music") || Has(s, "loop") || Has(s, "bgm")) return SoundRole::Music;
  if (Has(s, "click") || Has(s, "button") || Has(s, "tap")) return SoundRole::Click;
  if (Has(s, "jingle") || Has(s, "win") || Has(s, "victory") || Has(s, "level"))
    return SoundRole::Jingle;
  if (Has(s, "die") || Has(s, "death")) return SoundRole::Death;
  if (Has(s, "pickup") || Has(s, "coin")) return SoundRole::Pickup;
  if (Has(s, "hit") || Has(s, "impact") || Has(s, "explo")) return SoundRole::Hit;
  if (Has(s, "shot") || Has(s, "shoot") || Has(s, "gun") || Has(s, "fire") || Has(s, "bullet"))
    return SoundRole::Shot;
  if (Has(s, "skill") || Has(s, "meteo") || Has(s, "water") || Has(s, "beam") || Has(s, "laser") ||
      Has(s, "tornado") || Has(s, "punch") || Has(s, "spell") || Has(s, "dragon") ||
      Has(s, "eye") || Has(s, "drone") || Has(s, "zone"))
    return SoundRole::Skill;
  return SoundRole::Tone;
}

namespace {
// Each gun sounds its own: a buzzing zap (electric), a noise blast (spread), a low thump
// (boom), a soft rising chirp (heal), else a falling square zap.
template <class Rnd>
void ShotFor(const std::string& name, std::uint32_t h, std::vector<float>& out, Rnd& rnd) {
  const std::size_t n = out.size();
  // phase adds up the frequency sample by sample, which keeps the wave continuous while the pitch
  // glides. lp is a simple low-pass filter: it moves a fraction of the way to each new noise
  // value, and a smaller fraction sounds duller.
  float phase = 0, lp = 0;
  for (std::size_t i = 0; i < n; ++i) {
    float k = static_cast<float>(i) / static_cast<float>(n), t = static_cast<float>(i) / kRate;
    float fade = (1 - k) * (1 - k), v;
    if (Has(name, "electric")) {
      phase += kTau * (1100 - 500 * k) / kRate;
      float buzz = std::sin(phase) + 0.5f * std::sin(2 * phase) + 0.33f * std::sin(3 * phase);
      v = 0.16f * buzz * (0.6f + 0.4f * std::sin(kTau * 70 * t)) * fade;
    } else if (Has(name, "spread")) {
      lp += 0.5f * (rnd() - lp);
      v = (0.5f * lp + 0.1f * std::sin(kTau * 160 * t)) * std::exp(-t * 30);
    } else if (Has(name, "boom")) {
      phase += kTau * (140 - 90 * k) / kRate;
      lp += 0.08f * (rnd() - lp);
      v = (0.45f * std::sin(phase) + 0.25f * lp) * fade;
    } else if (Has(name, "heal")) {
      phase += kTau * (600 + 600 * k) / kRate;
      // This envelope is zero at both ends, so the chirp swells and fades without a click.
      v = 0.22f * std::sin(phase) * std::sin(engine::kPi * k);
    } else {
      // The hash sets the starting pitch between 700 and 1099 Hz; it falls towards 30 % of that,
      // from 700 to about 210 Hz.
      phase += kTau * ((700.0f + static_cast<float>(h % 400)) * (1 - 0.7f * k)) / kRate;
      float square = std::sin(phase) > 0 ? 1.0f : -1.0f;
      v = (0.18f * square + 0.1f * rnd()) * fade;
    }
    out[i] = v;
  }
}
}  // namespace

std::vector<float> Synthesize(const std::string& name, float length, bool loop) {
  SoundRole role = RoleOf(name, loop);
  // A clip of length zero still gets 0.05 seconds, about 2205 samples, so the result is never
  // empty; long clips are cut at 20 seconds.
  float seconds = std::clamp(length, 0.05f, 20.0f);
  if (role == SoundRole::Click) seconds = std::min(seconds, 0.08f);
  auto n = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> out(n);
  std::uint32_t h = 2166136261u;  // FNV-1a: the same name sounds the same everywhere
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // The xorshift generator below would stay at zero forever if started there; setting the lowest
  // bit prevents that.
  std::uint32_t noise = h | 1;
  auto rnd = [&] {
    noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
    // The remainder runs from 0 to 20000, which maps to -1 to 1.
    return static_cast<float>(noise % 20001) / 10000.0f - 1.0f;
  };
  auto time = [](std::size_t i) { return static_cast<float>(i) / kRate; };
  switch (role) {
    case SoundRole::Music: {
      // Four chords, each faded in and out, so the end meets the start without a click.
      static const float kChords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
      float root = 130.81f * std::pow(2.0f, static_cast<float>(h % 3) / 12.0f);
      float part = seconds / 4;
      float freq[4][3];
      for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 3; ++k) freq[c][k] = root * std::pow(2.0f, kChords[c][k] / 12.0f);
      for (std::size_t i = 0; i < n; ++i) {
        float t = time(i);
        // Rounding can bring the last samples to t / part = 4, so the index is held at the last
        // chord.
        int c = std::min(3, static_cast<int>(t / part));
        float local = t - static_cast<float>(c) * part;
        float env = 0.5f - 0.5f * std::cos(kTau * local / part);
        float v = 0;
        for (float f : freq[c]) v += std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2 * f * t);
        out[i] = 0.07f * env * v;
      }
      break;
    }
    case SoundRole::Click:
      for (std::size_t i = 0; i < n; ++i) {
        float t = time(i);
        // At 0.08 seconds, the longest click, the decay has reached exp(-5.6), about 0.004, so the
        // cut at the end is slight.
        out[i] = 0.35f * std::sin(kTau * 1400 * t) * std::exp(-t * 70);
      }
      break;
    case SoundRole::Hit: {
      float lp = 0;
      for (std::size_t i = 0; i < n; ++i) {
        float t = time(i), k = static_cast<float>(i) / static_cast<float>(n);
        lp += 0.35f * (rnd() - lp);
        out[i] = (0.5f * lp + 0.4f * std::sin(kTau * 90 * t)) * (1 - k) * (1 - k);
      }
      break;
    }
    case SoundRole::Death: {
      // A growl falling an octave and a half under a dull, fading noise.
      float phase = 0, lp = 0;
      for (std::size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        phase += kTau * (220 * std::pow(0.35f, k)) / kRate;
        lp += 0.12f * (rnd() - lp);
        // Wraps the growing phase into -0.5 to 0.5 of a turn and doubles it, giving a sawtooth
        // between -1 and 1.
        float saw = 2 * (phase / kTau - std::floor(phase / kTau + 0.5f));
        out[i] = (0.22f * saw + 0.3f * lp) * (1 - k);
      }
      break;
    }
    case SoundRole::Pickup:
      // Two quick bell notes, a fifth apart.
      for (std::size_t i = 0; i < n; ++i) {
        float t = time(i), half = seconds / 2;
        // local restarts at the second note, so that one begins at full strength too.
        float f = t < half ? 1318.5f : 1975.5f, local = t < half ? t : t - half;
        out[i] = 0.2f * std::sin(kTau * f * t) * std::exp(-local * 25);
      }
      break;
    case SoundRole::Shot:
      ShotFor(name, h, out, rnd);
      break;
    case SoundRole::Skill: {
      // The sweep covers a factor of three, starting between 180 and 379 Hz at its low end; one
      // bit of the hash decides whether it rises or falls.
      float phase = 0, lo = 180.0f + static_cast<float>(h % 200), hi = lo * 3;
      bool up = (h >> 8) & 1;
      for (std::size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        float f = up ? lo + (hi - lo) * k : hi - (hi - lo) * k;
        phase += kTau * f / kRate;
        float env = std::sin(engine::kPi * k);
        out[i] = env * (0.22f * std::sin(phase) + 0.08f * std::sin(3 * phase) + 0.05f * rnd());
      }
      break;
    }
    case SoundRole::Jingle: {
      static const float kNotes[] = {0, 4, 7, 12, 7, 12, 16};
      // Seven notes share eight steps, so the last has at least two: at 0.8 seconds a step is 0.1,
      // and the last note sounds from 0.6 to the end. Longer clips keep steps of 0.16 and let it
      // ring on.
      float step = std::min(0.16f, seconds / 8);
      for (std::size_t i = 0; i < n; ++i) {
        float t = time(i);
        int note = std::min(6, static_cast<int>(t / step));
        float local = t - static_cast<float>(note) * step;
        float f = 523.25f * std::pow(2.0f, kNotes[note] / 12.0f);
        float decay = note == 6 ? std::exp(-local * 2.5f) : std::exp(-local * 9);
        out[i] = 0.25f * decay * (std::sin(kTau * f * t) + 0.25f * std::sin(kTau * 2 * f * t));
      }
      break;
    }
    case SoundRole::Tone: {
      float freq = 330.0f + static_cast<float>(h % 700);
      for (std::size_t i = 0; i < n; ++i) {
        float t = time(i);
        // The decay is scaled by the length, so each tone ends at exp(-6), about 0.25 % of its
        // start, however long it is.
        out[i] = 0.3f * std::sin(kTau * freq * t) * std::exp(-6.0f * t / seconds);
      }
      break;
    }
  }
  return out;
}

AudioMixer::AudioMixer(bool openDevice) {
  if (!openDevice) return;
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioMixer::Callback;
  want.userdata = this;
  // The final 0 allows no changes to the format, so SDL converts if the device differs and
  // Callback can count on mono floats at kRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    engine::Log().Warning("no audio device ({}); playing silently", SDL_GetError());
    return;
  }
  // SDL opens devices paused; the callbacks start with this call.
  SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
  // Closing the device comes first, so no callback can run while the members are destroyed. The
  // workers must then be joined, since destroying a joinable std::thread ends the program.
  if (device_) SDL_CloseAudioDevice(device_);
  for (auto& w : workers_) w.join();
}

void AudioMixer::Preload(const engine::AudioClip& c, bool loop) { Samples(c, loop); }

void AudioMixer::PreloadInBackground(const std::vector<std::pair<engine::ClipRef, bool>>& clips) {
  struct Job {
    engine::ClipRef clip;
    bool loop;
    std::promise<SampleRef> done;
  };
  std::vector<Job> jobs;
  for (const auto& [clip, loop] : clips) {
    if (!clip) continue;
    auto& slot = cache_[CacheKey(clip->name, loop)];
    // Skips clips already made or on their way, including repeats within this list.
    if (slot.valid()) continue;
    jobs.push_back({clip, loop, {}});
    // The slot gets its future here, before any worker starts, so workers fulfil promises and
    // never touch cache_. The future stays linked when the job is moved.
    slot = jobs.back().done.get_future().share();
  }
  if (jobs.empty()) return;
  auto work = [jobs = std::move(jobs)]() mutable {
    for (Job& j : jobs)
      j.done.set_value(std::make_shared<const std::vector<float>>(
          Synthesize(j.clip->name, j.clip->length, j.loop)));
  };
#ifdef __EMSCRIPTEN__
  work();  // a page has no threads: the sounds are made before the first frame
#else
  workers_.emplace_back(std::move(work));
#endif
}

AudioMixer::SampleRef AudioMixer::Samples(const engine::AudioClip& c, bool loop) {
  auto& slot = cache_[CacheKey(c.name, loop)];
  if (!slot.valid()) {
    std::promise<SampleRef> now;
    now.set_value(std::make_shared<const std::vector<float>>(Synthesize(c.name, c.length, loop)));
    slot = now.get_future().share();
  }
  // Waits if a worker hasn't finished this sound yet; a sound nobody asked for before was made
  // just above, on the calling thread.
  return slot.get();
}

void AudioMixer::OnPlay(const engine::AudioSource& s, const engine::AudioClip& c, bool oneShot,
                        float volume) {
  bool loop = !oneShot && s.loop;
  // Fetched before the lock is taken: making or awaiting samples can be slow, and holding the
  // mutex would stall the audio callback.
  auto samples = Samples(c, loop);
  std::lock_guard lock(mutex_);
  // A normal play replaces the source's current voice, while one-shots overlap freely and are left
  // to finish.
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
  // One-shots keep the volume they were started with.
  for (auto& v : voices_)
    if (v.source == &s && !v.oneShot) v.volume = s.mute ? 0 : s.volume();
}

void AudioMixer::SetPaused(bool on) {
  std::lock_guard lock(mutex_);
  paused_ = on;
}

void AudioMixer::Callback(void* self, unsigned char* stream, int len) {
  // len is in bytes: 4096 bytes are 1024 samples.
  static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      static_cast<std::size_t>(len) / sizeof(float));
}

void AudioMixer::Mix(float* out, std::size_t n) {
  // Silence is written before anything else, so a paused mixer still hands back a defined buffer.
  // Voices don't advance meanwhile and resume where they were.
  std::fill(out, out + n, 0.0f);
  std::lock_guard lock(mutex_);
  if (paused_) return;
  music_.assign(n, 0.0f);
  for (auto& v : voices_) {
    const auto& s = *v.samples;
    float* into = v.loop ? music_.data() : out;  // the music ducks under the effects
    // The test for empty samples keeps a looping voice from reading element 0 of nothing.
    for (std::size_t i = 0; i < n && !s.empty(); ++i) {
      if (v.pos >= s.size()) {
        if (!v.loop) break;
        v.pos = 0;
      }
      into[i] += s[v.pos++] * v.volume;
    }
  }
  auto& vs = voices_;
  // Finished voices go after the mixing, not during it, because erasing would disturb the loop
  // over voices_.
  vs.erase(std::remove_if(vs.begin(), vs.end(),
                          [](const Voice& v) { return !v.loop && v.pos >= v.samples->size(); }),
           vs.end());
  for (std::size_t i = 0; i < n; ++i) {
    // master_ keeps its state between buffers, so ducking and gain run on smoothly from one
    // callback to the next.
    out[i] = master_.Next(out[i], music_[i]);
  }
}

float AudioMixer::Master::Next(float effects, float music) {
  // Ducking: the effects' level, fast up and slow down, takes the music down by up to 60 %.
  float level = std::fabs(effects);
  // At 44100 samples a second, the rise has a time constant of about 2 ms and the fall one of
  // about 0.45 seconds.
  duck += (level > duck ? 0.01f : 0.00005f) * (level - duck);
  // Ducking is complete once duck reaches a sixth; at 0.1 it has six tenths of its full depth.
  float x = effects + music * (1 - kDuckDepth * std::min(1.0f, duck * 6));
  // Limiter: the gain drops at once to what keeps the sample under the ceiling, then
  // recovers over about a tenth of a second.
  float a = std::fabs(x);
  float needed = a > kCeiling ? kCeiling / a : 1.0f;
  gain = needed < gain ? needed : gain + (1 - gain) * 0.0005f;
  // While recovering, gain can creep just above needed: with both at 0.5 it becomes 0.50025.
  // Taking the smaller one keeps the sample under the ceiling, and the clamp catches rounding.
  return std::clamp(x * std::min(gain, needed), -kCeiling, kCeiling);
}

}  // namespace grimward::audio
