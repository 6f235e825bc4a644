// The mix as the sound card gets it: voices held while paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <filesystem>

#include <unistd.h>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/desktop/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace {

using grimward::audio::AudioMixer;

std::vector<float> Block(AudioMixer& m, std::size_t n = 512) {
  std::vector<float> out(n);
  m.Mix(out.data(), n);
  return out;
}

float Peak(const std::vector<float>& v) {
  float p = 0;
  for (float s : v) p = std::max(p, std::fabs(s));
  return p;
}

TEST(Mixer, APausedMixIsSilentAndGoesOnWhereItStopped) {
  engine::World world;
  auto& source = world.CreateEmpty("Music").AddComponent<engine::AudioSource>();
  source.loop = true;
  engine::AudioClip music{"music_loop", 2};
  AudioMixer paused(false), steady(false);
  for (AudioMixer* m : {&paused, &steady}) m->OnPlay(source, music, false, 1);
  // Past the pad's fade-in, where the music is clearly heard.
  for (int i = 0; i < 60; ++i) Block(paused), Block(steady);
  EXPECT_EQ(Block(paused), Block(steady));
  paused.SetPaused(true);
  EXPECT_EQ(Peak(Block(paused)), 0.0f);
  EXPECT_EQ(Peak(Block(paused)), 0.0f);
  paused.SetPaused(false);
  std::vector<float> next = Block(steady);
  EXPECT_GT(Peak(next), 0.001f);
  EXPECT_EQ(Block(paused), next) << "the music did not go on where it stopped";
}

float Rms(const std::vector<float>& v) {
  double sum = 0;
  for (float s : v) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(v.size())));
}

TEST(Mixer, TheMusicDucksUnderTheFightsEffectsAndComesBackAfter) {
  engine::World world;
  auto& music = world.CreateEmpty("Music").AddComponent<engine::AudioSource>();
  music.loop = true;
  auto& gun = world.CreateEmpty("Gun").AddComponent<engine::AudioSource>();
  engine::AudioClip pad{"music_loop", 8}, shot{"hand_shot", 0.12f};
  AudioMixer quiet(false), fight(false);
  for (AudioMixer* m : {&quiet, &fight}) m->OnPlay(music, pad, false, 1);
  for (int i = 0; i < 90; ++i) Block(quiet), Block(fight);  // into the pad
  // A burst of shots, as in a fight; then, after the last has died away, the music alone.
  for (int i = 0; i < 20; ++i) {
    fight.OnPlay(gun, shot, true, 1);
    Block(quiet, 1024), Block(fight, 1024);
  }
  for (int i = 0; i < 8; ++i) Block(quiet), Block(fight);
  float ducked = Rms(Block(fight, 2048)), full = Rms(Block(quiet, 2048));
  EXPECT_GT(full, 0.005f);
  EXPECT_LT(ducked, full * 0.7f) << "the music did not duck under the shots";
  for (int i = 0; i < 200; ++i) Block(quiet), Block(fight);  // a few seconds of music alone
  EXPECT_NEAR(Rms(Block(fight, 2048)), Rms(Block(quiet, 2048)), full * 0.1f);
}

// How often a sound crosses zero: low for a thump, high for noise.
float Crossings(const std::vector<float>& v) {
  int n = 0;
  for (std::size_t i = 1; i < v.size(); ++i) n += (v[i - 1] < 0) != (v[i] < 0);
  return static_cast<float>(n) / static_cast<float>(v.size());
}

// Each pair of these clips is apart in pitch or noise, or clearly in loudness.
void ExpectToldApart(const std::vector<std::string>& clips, float seconds) {
  std::vector<float> rate, loudness;
  for (const auto& c : clips) {
    auto s = grimward::audio::Synthesize(c, seconds, false);
    rate.push_back(Crossings(s));
    loudness.push_back(Rms(s));
  }
  for (std::size_t a = 0; a < rate.size(); ++a)
    for (std::size_t b = a + 1; b < rate.size(); ++b) {
      float dr = std::fabs(rate[a] - rate[b]) / std::max(rate[a], rate[b]);
      float dl = std::fabs(loudness[a] - loudness[b]) / std::max(loudness[a], loudness[b]);
      EXPECT_TRUE(dr > 0.2f || dl > 0.3f) << clips[a] << " and " << clips[b] << " sound alike";
    }
}

TEST(Sound, EachGunsShotSoundsItsOwn) {
  ExpectToldApart({"hand_shot", "electric_shot", "spread_shot", "boom_shot", "heal_shot"}, 0.12f);
}

// The sounds of a fight by what happened: each role its own, and each apart from the others.
TEST(Sound, HitsDeathsPickupsSkillsAndClicksAreToldApart) {
  using grimward::audio::SoundRole;
  const std::pair<std::string, SoundRole> cases[] = {{"hit", SoundRole::Hit},
                                                     {"enemy_die", SoundRole::Death},
                                                     {"coin_pickup", SoundRole::Pickup},
                                                     {"skill_punch", SoundRole::Skill},
                                                     {"click", SoundRole::Click},
                                                     {"hand_shot", SoundRole::Shot}};
  std::vector<std::string> clips;
  for (const auto& [clip, role] : cases) {
    EXPECT_EQ(grimward::audio::RoleOf(clip, false), role) << clip;
    clips.push_back(clip);
  }
  ExpectToldApart(clips, 0.3f);
}

// Passes every play on to the mixer and keeps the role of each, to show what a fight sounds.
struct HeardRoles : engine::AudioBackend {
  explicit HeardRoles(AudioMixer& m) : mixer(m) {}
  void OnPlay(const engine::AudioSource& s, const engine::AudioClip& c, bool oneShot,
              float volume) override {
    heard.insert(grimward::audio::RoleOf(c.name, s.loop && !oneShot));
    mixer.OnPlay(s, c, oneShot, volume);
  }
  void OnStop(const engine::AudioSource& s) override { mixer.OnStop(s); }
  void OnVolume(const engine::AudioSource& s) override { mixer.OnVolume(s); }
  AudioMixer& mixer;
  std::set<grimward::audio::SoundRole> heard;
};

// -1 dBFS.
constexpr float kCeiling = 0.891f;

TEST(Mixer, AWholeAutoplayFightStaysOneDecibelBelowClipping) {
  AudioMixer mixer(false);
  HeardRoles ears(mixer);
  auto save = std::filesystem::temp_directory_path() /
              ("grimward-mixer-fight-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(save);
  {
    // A player past the first-start tutorial, so the session goes straight to a fight.
    grimward::GameStore past(save.string());
    past.SetInt("Tutorial", 5);
    ASSERT_TRUE(past.Save());
  }
  {
    grimward::GameSession session(save.string(), &ears, 1, nullptr, std::nullopt, nullptr,
                                  grimward::SessionClock::FrozenAtStart);
    engine::World& world = session.world();
    engine::EventSystem::Of(world).screenSize = {1920, 1080};
    grimward::AutoplayPilot pilot(world);
    // 1/60 s of sound a frame, as the sound card takes it while the fight runs.
    std::vector<float> block(grimward::audio::kSampleRate / 60);
    float peak = 0;
    long long loud = 0;
    for (int frame = 0; frame < 60 * 600 && pilot.mapsEnded() == 0; ++frame) {
      pilot.BeforeStep();
      world.Step(1.0f / 60);
      mixer.Mix(block.data(), block.size());
      for (float v : block) {
        peak = std::max(peak, std::fabs(v));
        if (std::fabs(v) > 0.05f) ++loud;
      }
    }
    EXPECT_EQ(pilot.mapsEnded(), 1) << "the fight did not end";
    EXPECT_LE(peak, kCeiling) << "the mix comes within 1 dB of clipping";
    EXPECT_GT(loud, grimward::audio::kSampleRate) << "the fight was hardly heard";
    using grimward::audio::SoundRole;
    for (SoundRole r : {SoundRole::Music, SoundRole::Shot, SoundRole::Hit, SoundRole::Death,
                        SoundRole::Pickup, SoundRole::Skill})
      EXPECT_TRUE(ears.heard.count(r)) << "a fight without sound role " << static_cast<int>(r);
  }
  std::filesystem::remove(save);
}

TEST(Mixer, ManyLoudVoicesAtOnceAreHeldBelowTheCeiling) {
  engine::World world;
  AudioMixer mixer(false);
  std::vector<engine::AudioSource*> sources;
  engine::AudioClip boom{"boom_shot", 0.3f};
  for (int i = 0; i < 24; ++i) {
    auto& s = world.CreateEmpty("Gun").AddComponent<engine::AudioSource>();
    mixer.OnPlay(s, boom, true, 1);
  }
  float peak = 0;
  for (int i = 0; i < 30; ++i) peak = std::max(peak, Peak(Block(mixer)));
  EXPECT_LE(peak, kCeiling);
  EXPECT_GT(peak, 0.5f) << "held down more than needed";
}

}  // namespace
