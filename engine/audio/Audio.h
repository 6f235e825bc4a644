#pragma once
// Audio sources and the backend they play through. The recording backend keeps what was
// played for tests and the headless runner; the window build plays for real.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct AudioClip {
  std::string name;
  float length = 1;
};
using ClipRef = std::shared_ptr<const AudioClip>;

class AudioSource;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void OnPlay(const AudioSource& source, const AudioClip& clip, bool oneShot,
                      float volume) = 0;
  virtual void OnStop(const AudioSource& source) = 0;
  virtual void OnVolume(const AudioSource& source) = 0;
};

class AudioSource : public Component {
 public:
  ClipRef clip;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  float volume() const { return volume_; }
  void set_volume(float v);
  // Plays the source's own clip from the start (replacing what it played).
  void Play();
  void Stop();
  // The own clip is playing: looping, or not yet past its length on the game clock.
  bool isPlaying() const;
  // Plays a clip once over whatever else plays, at volume × scale.
  void PlayOneShot(ClipRef c, float volumeScale = 1);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  AudioBackend* backend() const;
  float volume_ = 1;
  bool playing_ = false;
  double playStart_ = 0;
};

// Remembers every play, stop and volume change.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Event {
    enum Kind { Play, OneShot, Stop, Volume } kind;
    std::string source, clip;
    float volume = 1;
  };
  void OnPlay(const AudioSource& s, const AudioClip& c, bool oneShot, float volume) override;
  void OnStop(const AudioSource& s) override;
  void OnVolume(const AudioSource& s) override;
  int Count(Event::Kind kind, const std::string& clip = {}) const;
  std::vector<Event> events;
};

}  // namespace engine
