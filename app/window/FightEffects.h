#pragma once
// The fight as the window shows it on top of the game's own drawing: shots drawn at a size
// one can see with a short trail, a flash where each is fired and sparks where it ends, a
// struck unit's flash and flinch, a burst where a unit dies, coins and pieces flying to their
// counters in the top bar, the warning of each boss blow on the ground while it is wound up,
// and a small shake on a big hit to the hero when the player asked for it. It reads the
// world after each step and never writes to it, so a fight plays the same with or without it.

#include <string>
#include <utility>
#include <vector>

#include "app/desktop/WorldEffects.h"
#include "app/window/BossTelegraphs.h"
#include "app/window/EffectPool.h"
#include "app/window/TrackedSet.h"
#include "content/data/EffectsData.h"
#include "engine/render/Components.h"
#include "engine/ui/Widgets.h"

class ItemBonues;
namespace enemies {
class UnitBase;
}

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
  int shots() const { return shots_.size(); }
  int telegraphs() const { return static_cast<int>(telegraphs_.size()); }
  const EffectPool& pool() const { return pool_; }

 private:
  struct Shot {
    engine::Ref<engine::GameObject> go;
    bool hero = false;
    int points = 0;  // trail positions held, newest first
    engine::Vec3 trail[32];
  };
  struct Unit {
    engine::Ref<engine::GameObject> go;
    int health = 0;
    bool dead = false;
  };
  struct Pickup {
    engine::Ref<engine::GameObject> go;
    bool homing = false;
    std::string sprite;
    engine::Vec2 screen{};  // where it was last seen on the screen
    const engine::Label* counter = nullptr;
  };
  // What a step reads of a unit.
  struct UnitNow {
    engine::GameObject* go = nullptr;
    const enemies::UnitBase* unit = nullptr;  // null for a hero
    int health = 0, maxHealth = 0;
    bool dead = false, hero = false;
  };
  struct Flight {
    std::string sprite;
    engine::Vec2 from, to;
    float age = 0;
  };

  void ReadShots(engine::World& world);
  void ReadUnits(engine::World& world);
  void ReadPickups(engine::World& world);
  void Track(Shot& s, bool fresh, engine::GameObject& go, bool hero);
  void TrackUnit(Unit& u, bool fresh, const UnitNow& now);
  void TrackPickup(Pickup& p, bool fresh, ItemBonues& bonus);
  void Land(const Pickup& p);
  void Burst(const UnitNow& now);
  const engine::Camera* Cam();
  void StepStruck(float dt);
  void StepFlights(float dt);
  void StepShake(float dt);

  const EffectsData& data_;
  EffectPool pool_;
  TrackedSet<Shot, std::pair<engine::GameObject*, bool>> shots_;  // with: hero's shot
  TrackedSet<Unit, UnitNow> units_;
  TrackedSet<Pickup, ItemBonues*> pickups_;
  // This step's objects, read into buffers kept from step to step.
  std::vector<std::pair<const engine::GameObject*, std::pair<engine::GameObject*, bool>>> shotsNow_;
  std::vector<std::pair<const engine::GameObject*, UnitNow>> unitsNow_;
  std::vector<std::pair<const engine::GameObject*, ItemBonues*>> pickupsNow_;
  // Units struck lately and the age of the hit (s), sorted by unit.
  std::vector<std::pair<const engine::GameObject*, float>> struck_;
  std::vector<Telegraph> telegraphs_;
  std::vector<Flight> flights_;
  std::vector<gfx::ScreenIcon> icons_;
  engine::World* world_ = nullptr;
  float dt_ = 0;
  const engine::Camera* cam_ = nullptr;
  bool camFound_ = false;  // cam_ was looked up in this step
  bool shakeOn_ = false;
  float shakeAge_ = 1e9f;
  engine::Vec3 shake_{};
  std::uint32_t shakeRng_ = 7;
};

}  // namespace grimward::fx
