#include "app/shop/Errand.h"

#include "app/shop/BackpackErrand.h"
#include "app/shop/BridgeErrand.h"
#include "app/shop/HeroesErrand.h"
#include "app/shop/MasterErrand.h"
#include "app/shop/PetErrands.h"
#include "app/shop/StationErrands.h"

#include "engine/services/SettingsStore.h"
#include "game/allies/BridgeControl.h"
#include "game/enemies/AutoAddEnemy.h"
#include "game/foundation/KeySave.h"
#include "game/hero/PlayerControl.h"
#include "game/state/GameControl.h"

namespace grimward::shop {

namespace {

// The mean enemy hit of a map: a typical enemy's 25 plus 2 per level (enemy damage grows by 2
// a level), over every enemy the map sends.
double MeanEnemyDamage(const AutoAddEnemy& director, int map) {
  const auto& maps = director.ListTurninMap;
  if (map < 0 || map >= static_cast<int>(maps.size())) return 25;
  double levels = 0, count = 0;
  for (const ListEnemyAttack& turn : maps[static_cast<std::size_t>(map)].listTurnEnemy)
    for (const turnEnemy& g : turn.listEnemy) {
      levels += static_cast<double>(g.Level) * g.numEnemy;
      count += g.numEnemy;
    }
  return 25 + 2 * (count > 0 ? levels / count : 0);
}

}  // namespace

std::vector<Errand> AllErrands(engine::World& world) {
  // One line per errand, in the order the bot runs them: the home menu's panels, then the
  // stations along the plaza's route (wheel, dragon, eye, gift, master, merchant), then the
  // scene's toll bridges.
  std::vector<Errand> list{
      BackpackErrand(), HeroesErrand(), WheelErrand(),  DragonErrand(),
      EyeErrand(),      GiftErrand(),   MasterErrand(), MerchantErrand(),
  };
  if (engine::GameObject* bridges = world.Find("World/Bridges"))
    for (int i = 0; i < bridges->transform().childCount(); ++i)
      if (auto* b = bridges->transform().GetChild(i).gameObject().GetComponent<BridgeControl>())
        list.push_back(BridgeErrand(b->IdBrid));
  return list;
}

ShopState Observe(engine::World& world, const std::vector<Errand>& errands) {
  ShopState s;
  if (auto* gc = GameControl::Instance()) {
    s.gold = gc->Gold;
    s.gems = gc->Gem;
  }
  if (auto* store = world.services().store) s.playerLevel = store->GetInt(KeySave::LevelPlayer, 0);
  if (auto* director = AutoAddEnemy::Instance()) {
    s.map = director->turnMapEnemy;
    s.enemyDamage = MeanEnemyDamage(*director, s.map);
  }
  if (auto* hero = PlayerControl::Instance()) s.hero = hero->dataPlayer;
  for (const Errand& e : errands)
    if (e.observe) e.observe(world, s);
  return s;
}

std::vector<ShopChoice> Plan(ShopState state, ShopPolicy policy, const std::vector<Errand>& errands,
                             Phase phase) {
  std::vector<ShopChoice> out;
  for (const Errand& e : errands) {
    if (e.phase != phase || !e.decide || !e.apply) continue;
    for (int n = 0; n < e.maxActs; ++n) {
      std::optional<ShopChoice> c = e.decide(state, policy);
      if (!c) break;
      e.apply(state, *c);
      out.push_back(std::move(*c));
    }
  }
  return out;
}

}  // namespace grimward::shop
