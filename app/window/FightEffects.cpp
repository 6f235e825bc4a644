#include "app/window/FightEffects.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/Renderer.h"
#include "engine/services/SettingsStore.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/ItemBonues.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/Layers.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"

namespace grimward::fx {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr Vec3 kChest{0, 1.0f, 0};   // bursts rise from a unit's middle, not its feet
constexpr float kFlightArc = 0.25f;  // a flight bows up by this share of its length
// No shot flies faster than this (units/s) nor jumps this far in a step: one that does has
// been fired again.
constexpr float kShotSpeed = 60, kShotJump = 2;

Vec2 Screen(const engine::Camera* cam, Vec3 p) {
  if (!cam) return {};
  Vec3 s = cam->WorldToScreenPoint(p);
  return {s.x, s.y};
}
}  // namespace

FightEffects::FightEffects(const EffectsData& data) : data_(data), pool_(data.particles) {
  flights_.reserve(64);
  icons_.reserve(64);
  telegraphs_.reserve(8);
}

void FightEffects::Advance(engine::World& world, float dt) {
  world_ = &world;
  dt_ = dt;
  cam_ = gfx::Renderer::ActiveCamera(world);
  if (auto* store = world.services().store) shakeOn_ = store->GetInt(KeySave::KeyShake, 0) != 0;
  for (auto& [k, s] : shots_) s.seen = false;
  for (auto& [k, u] : units_) u.seen = false;
  for (auto& [k, p] : pickups_) p.seen = false;
  telegraphs_.clear();
  for (GameObject* root : world.roots()) Walk(*root);
  Forget(dt);
  pool_.Step(dt);
  for (auto it = struck_.begin(); it != struck_.end();) {
    it->second += dt;
    it = it->second >= data_.struck.time ? struck_.erase(it) : std::next(it);
  }
  StepFlights(dt);
  StepShake(dt);
}

void FightEffects::Walk(GameObject& go) {
  if (!go.activeInHierarchy()) return;
  if (go.CompareTag(KeySave::BulletKnight) || go.CompareTag(KeySave::BulletEnemy)) {
    Track(go, go.CompareTag(KeySave::BulletKnight));
    return;
  }
  if (go.CompareTag(KeySave::Enemy) || go.CompareTag(KeySave::Boss)) {
    if (auto* unit = go.GetComponent<enemies::UnitBase>()) {
      TrackUnit(go, unit->Health, unit->isDie, unit->MaxHealth, false);
      if (auto* boss = dynamic_cast<BossControl*>(unit)) {
        Telegraph t;
        if (ReadTelegraph(*boss, data_.telegraph, t)) telegraphs_.push_back(t);
      }
      return;  // a unit's parts hold nothing else to show
    }
  } else if (go.CompareTag(KeySave::Player)) {
    if (auto* hero = go.GetComponent<PlayerControl>())
      TrackUnit(go, hero->Health, hero->Health <= 0, hero->MaxHealth, true);
  } else if (go.layer == LayerIndex(GameLayer::FX)) {
    if (go.GetComponent<ItemBonues>()) {
      TrackPickup(go);
      return;
    }
  }
  auto& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i).gameObject());
}

void FightEffects::Track(GameObject& go, bool hero) {
  auto [it, made] = shots_.try_emplace(&go);
  Shot& s = it->second;
  const Vec3 p = go.transform().position();
  if (made || !s.go.get()) {
    s = Shot{};
    s.go = go.ref();
    s.hero = hero;
    pool_.Burst(data_.muzzle, p);
  } else if ((p - s.trail[0]).magnitude() > std::max(kShotJump, kShotSpeed * dt_)) {
    // Ended and fired again from its pool within one step: a new shot, not one long trail.
    pool_.Burst(data_.sparks, s.trail[0]);
    pool_.Burst(data_.muzzle, p);
    s.points = 0;
  }
  s.seen = true;
  const int keep = std::clamp(data_.shots.trailPoints, 1, 32);
  s.points = std::min(s.points + 1, keep);
  std::move_backward(s.trail, s.trail + s.points - 1, s.trail + s.points);
  s.trail[0] = p;
}

void FightEffects::TrackUnit(GameObject& go, int health, bool dead, int maxHealth, bool isHero) {
  auto [it, made] = units_.try_emplace(&go);
  Unit& u = it->second;
  if (made || !u.go.get()) {
    u = Unit{};
    u.go = go.ref();
    u.health = health;
    u.dead = dead;
  }
  u.seen = true;
  if (health < u.health && !u.dead) {
    struck_[&go] = 0;
    if (isHero && maxHealth > 0 &&
        static_cast<float>(u.health - health) >= data_.shake.heroShare * maxHealth)
      shakeAge_ = 0;
  }
  if (dead && !u.dead) {
    // A big unit bursts bigger, from its own middle.
    const float scale = std::max(go.transform().lossyScale().y, 0.5f);
    BurstData burst = data_.death;
    burst.size *= scale, burst.speed *= scale;
    pool_.Burst(burst, go.transform().position() + kChest * scale);
  }
  u.health = health;
  u.dead = dead;
}

void FightEffects::TrackPickup(GameObject& go) {
  auto* bonus = go.GetComponent<ItemBonues>();
  auto [it, made] = pickups_.try_emplace(&go);
  Pickup& p = it->second;
  if (made || !p.go.get()) {
    p = Pickup{};
    p.go = go.ref();
  }
  p.seen = true;
  p.homing = bonus->target.get() != nullptr;
  const engine::Image* im = bonus->imItem.get();
  p.sprite = im ? im->sprite : std::string{};
  p.screen = Screen(cam_, go.transform().position());
  auto* gc = GameControl::Instance();
  const bool coin = !(bonus->EF.get() && bonus->EF->activeSelf());
  const engine::Ref<engine::Label>* counter = nullptr;
  if (gc)
    counter = !coin                               ? &gc->txtLevelPlayer
              : bonus->tBonues == typeBonues::Gem ? &gc->txtGem
                                                  : &gc->txtGold;
  p.counter = counter ? counter->get() : nullptr;
}

void FightEffects::Forget(float /*dt*/) {
  // Shots that ended since the last step spark where they were last seen.
  for (auto it = shots_.begin(); it != shots_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    pool_.Burst(data_.sparks, it->second.trail[0]);
    it = shots_.erase(it);
  }
  for (auto it = units_.begin(); it != units_.end();)
    it = it->second.seen ? std::next(it) : units_.erase(it);
  // A pickup that reached the hero flies on to its counter.
  for (auto it = pickups_.begin(); it != pickups_.end();) {
    const Pickup& p = it->second;
    if (p.seen) {
      ++it;
      continue;
    }
    if (p.homing && p.counter && p.counter->gameObject().activeInHierarchy() &&
        flights_.size() < flights_.capacity()) {
      Vec3 to = p.counter->transform().position();
      flights_.push_back({p.sprite.empty() ? "gold" : p.sprite, p.screen, {to.x, to.y}, 0});
    }
    it = pickups_.erase(it);
  }
}

void FightEffects::StepFlights(float dt) {
  icons_.clear();
  const float time = data_.pickup.time;
  float scale = 1;
  if (world_ && cam_) scale = cam_->pixelSize.y / 720.0f;
  for (auto& f : flights_) f.age += dt;
  std::erase_if(flights_, [&](const Flight& f) { return f.age >= time; });
  for (const Flight& f : flights_) {
    float k = std::clamp(f.age / time, 0.0f, 1.0f);
    float ease = k * k * (3 - 2 * k);
    Vec2 d = f.to - f.from;
    Vec2 at = f.from + d * ease;
    at.y += std::sqrt(d.x * d.x + d.y * d.y) * kFlightArc * 4 * ease * (1 - ease);
    icons_.push_back({f.sprite, at, data_.pickup.size * scale * (1 - 0.35f * ease), 1});
  }
}

void FightEffects::StepShake(float dt) {
  shakeAge_ += dt;
  shake_ = {};
  if (!shakeOn_ || shakeAge_ >= data_.shake.time) return;
  auto next = [this] {
    shakeRng_ ^= shakeRng_ << 13, shakeRng_ ^= shakeRng_ >> 17, shakeRng_ ^= shakeRng_ << 5;
    return static_cast<float>(shakeRng_ >> 8) / static_cast<float>(1u << 23) - 1;
  };
  const float a = data_.shake.amplitude * (1 - shakeAge_ / data_.shake.time);
  shake_ = Vec3{next(), next() * 0.5f, next()} * a;
}

gfx::Struck FightEffects::StruckOf(const GameObject& go) const {
  if (struck_.empty()) return {};
  auto it = struck_.find(&go);
  if (it == struck_.end()) return {};
  const float left = 1 - it->second / data_.struck.time;
  return {data_.struck.flash * left, data_.struck.flinch * left};
}

void FightEffects::Draw(gfx::EffectCanvas& canvas) {
  for (const Telegraph& t : telegraphs_) DrawTelegraph(t, data_.telegraph, canvas);
  for (const auto& [k, s] : shots_) {
    const engine::Color c = s.hero ? data_.shots.hero : data_.shots.enemy;
    const Vec3 head = s.trail[0];
    const float size = canvas.Span(head, data_.shots.minPixels);
    for (int i = 0; i + 1 < s.points; ++i) {
      float a0 = 1 - static_cast<float>(i) / static_cast<float>(s.points);
      float a1 = 1 - static_cast<float>(i + 1) / static_cast<float>(s.points);
      canvas.Streak(s.trail[i], s.trail[i + 1], size * 0.7f * a0, {c.r, c.g, c.b, c.a * a0 * 0.8f},
                    {c.r, c.g, c.b, c.a * a1 * 0.8f});
    }
    canvas.Glow(head, size * 1.6f, {c.r, c.g, c.b, c.a * 0.45f});
    canvas.Glow(head, size * 1.3f, {1, 1, 1, c.a});
  }
  pool_.Draw(canvas);
}

}  // namespace grimward::fx
