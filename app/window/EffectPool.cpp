/*
 * Keeps short-lived glowing particles in a buffer sized at construction. Burst writes new ones at
 * a ring cursor, Step ages and moves the live ones, and Draw fades and shrinks them by the share
 * of life they have left.
 */
#include "app/window/EffectPool.h"

#include <algorithm>
#include <cmath>

namespace grimward::fx {

namespace {
constexpr float kDrag = 3.5f;     // per second: bursts slow down as they spread
constexpr float kGravity = 6.0f;  // units/s^2 pulling sparks down
}  // namespace

// A xorshift state of 0 would stay 0 forever, so seed 0 becomes 1; at least one slot keeps the
// modulo in Burst from dividing by zero.
EffectPool::EffectPool(int capacity, std::uint32_t seed)
    : items_(static_cast<std::size_t>(std::max(capacity, 1))), rng_(seed ? seed : 1) {}

float EffectPool::Unit() {
  rng_ ^= rng_ << 13, rng_ ^= rng_ >> 17, rng_ ^= rng_ << 5;
  // 24 bits fit a float exactly, so the result is never rounded up to 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void EffectPool::Burst(const BurstData& b, engine::Vec3 at) {
  for (int i = 0; i < b.count; ++i) {
    Particle& p = items_[next_];
    // Once the ring has wrapped, a burst overwrites the oldest slot even if its particle is still
    // live.
    next_ = (next_ + 1) % items_.size();
    // A direction over the upper half of the sphere, so bursts rise off the ground.
    float yaw = Unit() * 2 * engine::kPi, up = Unit() * 0.9f + 0.1f;
    float flat = std::sqrt(1 - up * up), speed = b.speed * (0.4f + 0.6f * Unit());
    p.pos = at;
    p.vel = engine::Vec3{std::cos(yaw) * flat, up, std::sin(yaw) * flat} * speed;
    p.age = 0;
    p.life = b.life * (b.speed > 0 ? 0.7f + 0.3f * Unit() : 1.0f);
    p.size = b.size;
    p.color = b.color;
  }
}

void EffectPool::Step(float dt) {
  // The clamp stops steps longer than about 0.29 s from reversing the velocity.
  const float keep = std::max(0.0f, 1 - kDrag * dt);
  for (Particle& p : items_) {
    if (!p.live()) continue;
    p.age += dt;
    p.pos += p.vel * dt;
    p.vel = p.vel * keep;
    p.vel.y -= kGravity * dt;
  }
}

void EffectPool::Draw(gfx::EffectCanvas& canvas) const {
  for (const Particle& p : items_) {
    if (!p.live()) continue;
    float left = 1 - p.age / p.life;
    engine::Color c = p.color;
    c.a *= left;
    canvas.Glow(p.pos, p.size * (0.35f + 0.65f * left), c);
  }
}

int EffectPool::live() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const Particle& p) { return p.live(); }));
}

}  // namespace grimward::fx
