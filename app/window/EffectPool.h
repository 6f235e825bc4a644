#pragma once
// A fixed pool of short-lived glowing particles (muzzle flashes, sparks, death bursts): made
// once at its full size, so a fight never allocates for them; when it is full the oldest
// particle gives way. Its own random sequence scatters them, never the game's.

#include <cstdint>
#include <vector>

#include "app/desktop/EffectCanvas.h"
#include "content/data/EffectsData.h"

namespace grimward::fx {

struct Particle {
  engine::Vec3 pos{}, vel{};
  float age = 0, life = 0, size = 0;
  engine::Color color{};
  bool live() const { return age < life; }
};

class EffectPool {
 public:
  explicit EffectPool(int capacity, std::uint32_t seed = 1);
  // b.count particles at `at`, flying out in random directions at up to b.speed (a count of
  // 1 with no speed is a flash that stays put).
  void Burst(const BurstData& b, engine::Vec3 at);
  void Step(float dt);
  void Draw(gfx::EffectCanvas& canvas) const;
  int live() const;
  int capacity() const { return static_cast<int>(items_.size()); }
  const std::vector<Particle>& items() const { return items_; }

 private:
  float Unit();  // in [0, 1)
  std::vector<Particle> items_;
  std::size_t next_ = 0;
  std::uint32_t rng_;
};

}  // namespace grimward::fx
