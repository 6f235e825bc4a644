#pragma once
// The fight as the window shows it on top of the game's own drawing: shots drawn at a size
// one can see with a short trail, a flash where each is fired and sparks where it ends, a
// struck unit's flash and flinch, a burst where a unit dies, coins and pieces flying to their
// counters in the top bar, the warning of each boss blow on the ground while it is wound up,
// and a small shake on a big hit to the hero when the player asked for it. It reads the
// world after each step and never writes to it, so a fight plays the same with or without it.

#include <unordered_map>
#include <vector>

#include "app/desktop/WorldEffects.h"
#include "app/window/BossTelegraphs.h"
#include "app/window/EffectPool.h"
#include "content/data/EffectsData.h"
#include "engine/render/Components.h"
#include "engine/ui/Widgets.h"

namespace grimward::fx {

class FightEffects : public gfx::WorldEffects {
 public:
  explicit FightEffects(const EffectsData& data);
  void Step(engine::World& world) override { Advance(world, world.time().deltaTime()); }
  // What happened in a step of dt seconds.
  void Advance(engine::World& world, float dt);
  void Draw(gfx::EffectCanvas& canvas) override;
  const std::vector<gfx::ScreenIcon>& Icons() const override { return icons_; }
  gfx::Struck StruckOf(const engine::GameObject& go) const override;
  engine::Vec3 Shake() const override { return shake_; }

  // For checks: what is tracked now.
  int shots() const { return static_cast<int>(shots_.size()); }
  int telegraphs() const { return static_cast<int>(telegraphs_.size()); }
  const EffectPool& pool() const { return pool_; }

 private:
  struct Shot {
    engine::Ref<engine::GameObject> go;
    bool hero = false, seen = false;
    float size = 0;  // the shot's own size, units
    int points = 0;  // trail positions held, newest first
    engine::Vec3 trail[32];
  };
  struct Unit {
    engine::Ref<engine::GameObject> go;
    int health = 0;
    bool dead = false, seen = false;
  };
  struct Pickup {
    engine::Ref<engine::GameObject> go;
    bool homing = false, seen = false;
    std::string sprite;
    engine::Vec2 screen{};  // where it was last seen on the screen
    const engine::Label* counter = nullptr;
  };
  struct Flight {
    std::string sprite;
    engine::Vec2 from, to;
    float age = 0;
  };

  void Walk(engine::GameObject& go);
  void Track(engine::GameObject& go, bool hero);
  void TrackUnit(engine::GameObject& go, int health, bool dead, int maxHealth, bool isHero);
  void TrackPickup(engine::GameObject& go);
  void Forget(float dt);
  void StepFlights(float dt);
  void StepShake(float dt);

  const EffectsData& data_;
  EffectPool pool_;
  std::unordered_map<const engine::GameObject*, Shot> shots_;
  std::unordered_map<const engine::GameObject*, Unit> units_;
  std::unordered_map<const engine::GameObject*, Pickup> pickups_;
  std::unordered_map<const engine::GameObject*, float> struck_;  // age of the hit, s
  std::vector<Telegraph> telegraphs_;
  std::vector<Flight> flights_;
  std::vector<gfx::ScreenIcon> icons_;
  engine::World* world_ = nullptr;
  float dt_ = 0;
  const engine::Camera* cam_ = nullptr;
  bool shakeOn_ = false;
  float shakeAge_ = 1e9f;
  engine::Vec3 shake_{};
  std::uint32_t shakeRng_ = 7;
};

}  // namespace grimward::fx
