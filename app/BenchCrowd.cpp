#include "app/BenchCrowd.h"

#include <charconv>

#include "engine/codec/NumberChars.h"
#include "engine/core/World.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/enemies/BulletEnemy.h"
#include "game/enemies/EnemyControl.h"
#include "game/foundation/PoolSpawn.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"

namespace grimward {

namespace {
constexpr float kCrowdShieldSeconds = 1e6f;
}  // namespace

bool StartBenchCrowd(engine::World& world) {
  auto* director = AutoAddEnemy::Instance();
  auto* game = GameControl::Instance();
  auto* hero = PlayerControl::Instance();
  auto* pools = PoolSpawn::Instance();
  if (!director || !game || !hero || !pools) return false;
  director->ListTurninMap.clear();  // the crowd below is the whole fight
  game->CLickPlay();
  // The hero's shield is renewed from its timer every step: the timer must outlast the run,
  // or the crowd kills the hero a few seconds in and the rest of the run times a lost panel.
  hero->Immortal = true;
  hero->timeImmortal = kCrowdShieldSeconds;
  const engine::Vec3 at = hero->transform().position();
  auto& rng = world.random();
  const PoolType kinds[] = {PoolType::EnemyScorpling, PoolType::EnemyWolf, PoolType::EnemySnake,
                            PoolType::EnemyIcicle,    PoolType::EnemyWind, PoolType::EnemySpike};
  for (int i = 0; i < kCrowdEnemies; ++i) {
    engine::GameObject* go = pools->Spawn(kinds[i % 6]);
    if (!go) return false;
    go->transform().SetParent(&director->transform());
    engine::Vec2 p = rng.insideUnitCircle();
    go->transform().set_position({at.x + 14 * p.x, 0, at.z + 6 + 10 * p.y});
    if (auto* e = go->GetComponent<EnemyControl>()) {
      e->HealthDefault = 100000000;  // nobody dies while measured
      e->SetInforHeroes(0);
    }
  }
  for (int i = 0; i < kCrowdShots; ++i) {
    engine::GameObject* go = pools->Spawn(PoolType::BulletE);
    auto* shot = go ? go->GetComponent<BulletEnemy>() : nullptr;
    if (!shot) return false;
    // Long flights: these stand for the shots in the air, so their lifetime is lifted.
    for (auto& c : go->components()) c->StopAllRoutines();
    engine::Vec2 p = rng.insideUnitCircle();
    engine::Vec2 d = rng.insideUnitCircle();
    shot->SetinforBulletVector({at.x + 16 * p.x, 1, at.z + 6 + 12 * p.y}, {d.x, 0, d.y}, 1, 0, 1);
  }
  return true;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto read = [](std::string_view s, int& out) {
    auto [end, ec] = engine::codec::FromChars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= 64 &&
           out <= 8192;
  };
  int w = 0, h = 0;
  if (!read(std::string_view(text).substr(0, x), w) ||
      !read(std::string_view(text).substr(x + 1), h))
    return false;
  width = w;
  height = h;
  return true;
}

}  // namespace grimward
