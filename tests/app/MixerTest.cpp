// The mix as the sound card gets it: voices held while paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/desktop/AudioMixer.h"
#include "engine/core/World.h"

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

}  // namespace
