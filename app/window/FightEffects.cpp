/*
 * Each step reads the live shots, units and pickups into flat buffers and matches them by object
 * address against what was remembered from the step before. The differences drive everything else:
 * an object that appears, loses health, dies or drops out becomes particles, a hit mark, an icon
 * flight or a camera shake. After the reading, those effects are aged by the same dt. Drawing and
 * the per-object queries then use only these stored results, so they show the state of the last
 * step.
 */
#include "app/window/FightEffects.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/Renderer.h"
#include "engine/services/SettingsStore.h"
#include "game/bosses/BossControl.h"
#include "game/enemies/ItemBonues.h"
#include "game/enemies/UnitParts.h"
#include "game/foundation/FightRoster.h"
#include "game/foundation/KeySave.h"
#include "game/foundation/Layers.h"
#include "game/hero/InforBullet.h"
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

// The colour of a unit's body as it was made (not a stun's or a burn's), if it has one.
const engine::Color* BodyColour(const enemies::UnitBase* unit) {
  // A hero is passed as null and so keeps the authored burst colour. The default material goes
  // first because the mesh's current one may be tinted by a status effect.
  if (!unit) return nullptr;
  if (unit->DefaultMater) return &unit->DefaultMater->color;
  const engine::MeshRenderer* mesh = unit->MeshEnemy.get();
  return mesh && mesh->material ? &mesh->material->color : nullptr;
}

// The same hue at least this bright, so a dark unit's burst still glows over the ground.
constexpr float kBurstBright = 0.85f;
// Scaling all three channels by one factor keeps their ratio: {0.2, 0.1, 0} has k = 4.25 and
// becomes {0.85, 0.425, 0}. Black has no ratio to keep, and would divide by zero, so it turns
// grey.
engine::Color Lifted(engine::Color c) {
  const float top = std::max({c.r, c.g, c.b});
  if (top >= kBurstBright) return c;
  if (top <= 0) return {kBurstBright, kBurstBright, kBurstBright, c.a};
  const float k = kBurstBright / top;
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Vec2 Screen(const engine::Camera* cam, Vec3 p) {
  if (!cam) return {};
  Vec3 s = cam->WorldToScreenPoint(p);
  return {s.x, s.y};
}
}  // namespace

FightEffects::FightEffects(const EffectsData& data) : data_(data), pool_(data.particles) {
  // This capacity is also the limit on flights: Land refuses a new one once it is reached, so the
  // vector never grows during a fight.
  flights_.reserve(64);
  icons_.reserve(64);
  telegraphs_.reserve(8);
}

// world_ and dt_ must be set before the reads, since Cam and Track use them. telegraphs_ is
// emptied here because ReadUnits only appends to it. Effects begun by the reads are aged in this
// same step, so a new hit is already dt old when first shown.
void FightEffects::Advance(engine::World& world, float dt) {
  world_ = &world;
  dt_ = dt;
  camFound_ = false;
  if (auto* store = world.services().store) shakeOn_ = store->GetInt(KeySave::KeyShake, 0) != 0;
  telegraphs_.clear();
  ReadShots(world);
  ReadUnits(world);
  ReadPickups(world);
  pool_.Step(dt);
  StepStruck(dt);
  StepFlights(dt);
  StepShake(dt);
}

const engine::Camera* FightEffects::Cam() {
  // Looked up only in a step that places something on the screen: finding it costs more than
  // the rest of a quiet step.
  if (!camFound_ && world_) cam_ = gfx::Renderer::ActiveCamera(*world_);
  // Set even when no camera was found, so a missing one is not searched for again until the next
  // step.
  camFound_ = true;
  return cam_;
}

void FightEffects::ReadShots(engine::World& world) {
  shotsNow_.clear();
  for (InforBullet* b : FightRoster::Of(world).shots) {
    GameObject& go = b->gameObject();
    const bool hero = go.CompareTag(KeySave::BulletKnight);
    if (hero || go.CompareTag(KeySave::BulletEnemy)) shotsNow_.push_back({&go, {&go, hero}});
  }
  // The end callback can rely on trail[0], because Track writes it whenever a shot is seen.
  shots_.Match(
      shotsNow_,
      [this](Shot& s, bool fresh, const std::pair<GameObject*, bool>& now) {
        Track(s, fresh, *now.first, now.second);
      },
      // Shots that ended since the last step spark where they were last seen.
      [this](Shot& s) { pool_.Burst(data_.sparks, s.trail[0]); });
}

void FightEffects::ReadUnits(engine::World& world) {
  unitsNow_.clear();
  auto& roster = FightRoster::Of(world);
  for (enemies::UnitBase* unit : roster.units) {
    GameObject& go = unit->gameObject();
    if (!go.CompareTag(KeySave::Enemy) && !go.CompareTag(KeySave::Boss)) continue;
    unitsNow_.push_back({&go, {&go, unit, unit->Health, unit->MaxHealth, unit->isDie, false}});
    if (auto* boss = dynamic_cast<BossControl*>(unit)) {
      Telegraph t;
      if (ReadTelegraph(*boss, data_.telegraph, t)) telegraphs_.push_back(t);
    }
  }
  for (PlayerControl* hero : roster.heroes) {
    GameObject& go = hero->gameObject();
    if (go.CompareTag(KeySave::Player))
      unitsNow_.push_back(
          {&go, {&go, nullptr, hero->Health, hero->MaxHealth, hero->Health <= 0, true}});
  }
  // Nothing happens when a unit merely drops out: the death burst comes from its dead flag, so a
  // unit removed while alive leaves no burst.
  units_.Match(
      unitsNow_, [this](Unit& u, bool fresh, const UnitNow& now) { TrackUnit(u, fresh, now); },
      [](Unit&) {});
}

void FightEffects::ReadPickups(engine::World& world) {
  pickupsNow_.clear();
  for (ItemBonues* bonus : FightRoster::Of(world).pickups)
    if (bonus->gameObject().layer == LayerIndex(GameLayer::FX))
      pickupsNow_.push_back({&bonus->gameObject(), bonus});
  // A pickup that leaves the FX layer counts as gone, just like one that leaves the roster. Land
  // then works from what TrackPickup stored a step earlier.
  pickups_.Match(
      pickupsNow_,
      [this](Pickup& p, bool fresh, ItemBonues* bonus) { TrackPickup(p, fresh, *bonus); },
      [this](Pickup& p) { Land(p); });
}

void FightEffects::Track(Shot& s, bool fresh, GameObject& go, bool hero) {
  const Vec3 p = go.transform().position();
  // The address can match while the stored reference no longer resolves; the entry is then
  // restarted as if it were new.
  if (fresh || !s.go.get()) {
    s = Shot{};
    s.go = go.ref();
    s.hero = hero;
    pool_.Burst(data_.muzzle, p);
  } else if ((p - s.trail[0]).magnitude() > std::max(kShotJump, kShotSpeed * dt_)) {
    // Ended and fired again from its pool within one step: a new shot, not one long trail.
    pool_.Burst(data_.sparks, s.trail[0]);
    pool_.Burst(data_.muzzle, p);
    // Forgetting the old points keeps a streak from being drawn between the old end and the new
    // muzzle.
    s.points = 0;
  }
  // The trail array holds 32 positions, and at least one is needed because the head is read from
  // it.
  const int keep = std::clamp(data_.shots.trailPoints, 1, 32);
  s.points = std::min(s.points + 1, keep);
  // Shifts the trail back by one to free the front. With 3 points, entries 0 and 1 move to 1 and 2
  // and the oldest is overwritten; with 1 point nothing moves.
  std::move_backward(s.trail, s.trail + s.points - 1, s.trail + s.points);
  s.trail[0] = p;
}

void FightEffects::TrackUnit(Unit& u, bool fresh, const UnitNow& now) {
  GameObject& go = *now.go;
  if (fresh || !u.go.get()) {
    u = Unit{};
    u.go = go.ref();
    u.health = now.health;
    u.dead = now.dead;
  }
  // u still holds the previous step here, so the killing blow counts as a hit but later losses of
  // a dead unit do not. A fresh entry starts at the current health and shows no hit.
  if (now.health < u.health && !u.dead) {
    // The list must stay sorted by address, as StruckOf searches it by halves. A repeated hit
    // restarts the age instead of adding a second entry.
    auto at = std::lower_bound(struck_.begin(), struck_.end(), &go,
                               [](const auto& a, const GameObject* b) { return a.first < b; });
    if (at != struck_.end() && at->first == &go)
      at->second = 0;
    else
      struck_.insert(at, {&go, 0.0f});
    // All damage within one step is judged together: with a share of 0.1 and 200 maximum health, a
    // loss of 20 starts the shake.
    if (now.hero && now.maxHealth > 0 &&
        static_cast<float>(u.health - now.health) >= data_.shake.heroShare * now.maxHealth)
      shakeAge_ = 0;
  }
  if (now.dead && !u.dead) Burst(now);
  u.health = now.health;
  u.dead = now.dead;
}

void FightEffects::Burst(const UnitNow& now) {
  // A big unit bursts bigger, from its own middle, in its own colour over a short flash.
  const engine::Transform& t = now.go->transform();
  const float scale = std::max(t.lossyScale().y, 0.5f);
  const Vec3 at = t.position() + kChest * scale;
  BurstData flash = data_.kill.flash;
  flash.size *= scale;
  pool_.Burst(flash, at);
  BurstData burst = data_.death;
  burst.size *= scale, burst.speed *= scale;
  if (const engine::Color* own = BodyColour(now.unit)) {
    // The tint blends from the authored colour at 0 to the unit's own at 1, leaving alpha alone.
    const float k = data_.kill.tint;
    const engine::Color c = Lifted(*own);
    burst.color = {burst.color.r + (c.r - burst.color.r) * k,
                   burst.color.g + (c.g - burst.color.g) * k,
                   burst.color.b + (c.b - burst.color.b) * k, burst.color.a};
  }
  pool_.Burst(burst, at);
}

void FightEffects::TrackPickup(Pickup& p, bool fresh, ItemBonues& bonus) {
  GameObject& go = bonus.gameObject();
  if (fresh || !p.go.get()) {
    p = Pickup{};
    p.go = go.ref();
  }
  p.homing = bonus.target.get() != nullptr;
  const engine::Image* im = bonus.imItem.get();
  if (!im)
    p.sprite.clear();
  else if (p.sprite != im->sprite)
    p.sprite = im->sprite;
  p.screen = Screen(Cam(), go.transform().position());
  auto* gc = GameControl::Instance();
  const bool coin = !(bonus.EF.get() && bonus.EF->activeSelf());
  const engine::Ref<engine::Label>* counter = nullptr;
  if (gc)
    counter = !coin                              ? &gc->txtLevelPlayer
              : bonus.tBonues == typeBonues::Gem ? &gc->txtGem
                                                 : &gc->txtGold;
  p.counter = counter ? counter->get() : nullptr;
}

void FightEffects::Land(const Pickup& p) {
  // A pickup that reached the hero flies on to its counter.
  if (!p.homing || !p.counter || !p.counter->gameObject().activeInHierarchy() ||
      flights_.size() >= flights_.capacity())
    return;
  // The label's position is used directly as a screen point, unlike the pickup's, which was
  // projected through the camera.
  Vec3 to = p.counter->transform().position();
  flights_.push_back({p.sprite.empty() ? "gold" : p.sprite, p.screen, {to.x, to.y}, 0});
}

void FightEffects::StepStruck(float dt) {
  for (auto& [go, age] : struck_) age += dt;
  std::erase_if(struck_, [this](const auto& s) { return s.second >= data_.struck.time; });
}

void FightEffects::StepFlights(float dt) {
  icons_.clear();
  const float time = data_.pickup.time;
  float scale = 1;
  if (const engine::Camera* cam = flights_.empty() ? nullptr : Cam())
    scale = cam->pixelSize.y / 720.0f;
  // Expired flights go before the division by time below, so a time of zero leaves nothing to
  // divide.
  for (auto& f : flights_) f.age += dt;
  std::erase_if(flights_, [&](const Flight& f) { return f.age >= time; });
  for (const Flight& f : flights_) {
    float k = std::clamp(f.age / time, 0.0f, 1.0f);
    float ease = k * k * (3 - 2 * k);
    Vec2 d = f.to - f.from;
    Vec2 at = f.from + d * ease;
    // The factor 4 * ease * (1 - ease) is 0 at both ends and 1 halfway, so a flight 400 pixels
    // long bows by 100 at its middle.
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
    // The top 24 bits divided by 2^23 give [0, 2), shifted to [-1, 1). The generator is separate
    // from the world's, so shaking does not disturb the game's random sequence.
    return static_cast<float>(shakeRng_ >> 8) / static_cast<float>(1u << 23) - 1;
  };
  const float a = data_.shake.amplitude * (1 - shakeAge_ / data_.shake.time);
  shake_ = Vec3{next(), next() * 0.5f, next()} * a;
}

gfx::Struck FightEffects::StruckOf(const GameObject& go) const {
  if (struck_.empty()) return {};
  auto it = std::lower_bound(struck_.begin(), struck_.end(), &go,
                             [](const auto& a, const GameObject* b) { return a.first < b; });
  if (it == struck_.end() || it->first != &go) return {};
  // Fades linearly: 0.05 s into a time of 0.2 s leaves 0.75. StepStruck drops entries that reach
  // the full time, so this stays above zero.
  const float left = 1 - it->second / data_.struck.time;
  return {data_.struck.flash * left, data_.struck.flinch * left};
}

void FightEffects::Draw(gfx::EffectCanvas& canvas) {
  for (const Telegraph& t : telegraphs_) DrawTelegraph(t, data_.telegraph, canvas);
  shots_.ForEach([&](const Shot& s) {
    const engine::Color c = s.hero ? data_.shots.hero : data_.shots.enemy;
    const Vec3 head = s.trail[0];
    const float size = canvas.Span(head, data_.shots.minPixels);
    for (int i = 0; i + 1 < s.points; ++i) {
      // Opacity falls towards the tail: 4 points get 1, 0.75, 0.5 and 0.25, and neighbouring
      // segments share the value where they meet. A shot with a single point draws no streak.
      float a0 = 1 - static_cast<float>(i) / static_cast<float>(s.points);
      float a1 = 1 - static_cast<float>(i + 1) / static_cast<float>(s.points);
      canvas.Streak(s.trail[i], s.trail[i + 1], size * 0.7f * a0, {c.r, c.g, c.b, c.a * a0 * 0.8f},
                    {c.r, c.g, c.b, c.a * a1 * 0.8f});
    }
    canvas.Glow(head, size * 1.6f, {c.r, c.g, c.b, c.a * 0.45f});
    canvas.Glow(head, size * 1.3f, {1, 1, 1, c.a});
  });
  pool_.Draw(canvas);
}

}  // namespace grimward::fx
