// The autoplay bot's decisions between two maps (its choices, not the walking): every errand's
// pure decision run to the end on a well-off save, home errands then the stations'.
#include <benchmark/benchmark.h>

#include "app/shop/Errand.h"
#include "app/shop/HeroesErrand.h"
#include "app/shop/MasterErrand.h"

namespace {
using namespace grimward::shop;

// Builds the fixed starting point of the measurement: currency, the player's and the hero's
// numbers, the master's eight lines and four hero slots.
ShopState WellOff() {
  ShopState s;
  s.gold = 20000;
  s.gems = 2500;
  s.playerLevel = 3;
  s.enemyDamage = 33;
  s.hero = {};
  s.hero.Damage = 140;
  s.hero.Health = 1050;
  s.hero.CritDamage = 200;
  s.hero.CritRate = 5;
  s.hero.Dodge = 3;
  s.hero.HealthRecovery = 15;
  s.hero.Resistance = 3;
  const MasterLineState lines[] = {
      {typeNPCUpgrade::Damage, 3, 100, 10, 100, CoinUpgrade::Gold},
      {typeNPCUpgrade::Health, 2, 100, 100, 100, CoinUpgrade::Gold},
      {typeNPCUpgrade::HealthRecovery, 0, 50, 3, 150, CoinUpgrade::Gold},
      {typeNPCUpgrade::CritDamage, 0, 50, 10, 5, CoinUpgrade::Gem},
      {typeNPCUpgrade::CritRate, 0, 40, 1, 10, CoinUpgrade::Gem},
      {typeNPCUpgrade::Dodge, 0, 30, 1, 10, CoinUpgrade::Gem},
      {typeNPCUpgrade::Resistance, 0, 50, 1, 200, CoinUpgrade::Gold},
      {typeNPCUpgrade::HeadShot, 0, 10, 1, 100, CoinUpgrade::Gem}};
  s.master.assign(std::begin(lines), std::end(lines));
  HeroState warden;
  warden.level = 1;
  warden.maxLevel = 10;
  warden.gemUnlock = 400;
  warden.unlocked = warden.selected = true;
  warden.base.Damage = 80;
  warden.base.Health = 600;
  warden.base.CritRate = 5;
  warden.base.Dodge = 3;
  warden.base.HealthRecovery = 15;
  warden.base.Resistance = 3;
  // Slot 0 is the only hero filled in; the other three keep HeroState's defaults.
  s.heroes = {warden, {}, {}, {}};
  return s;
}

void BM_DecisionsBetweenTwoMaps(benchmark::State& state) {
  const std::vector<Errand> errands{HeroesErrand(), MasterErrand()};
  const ShopState start = WellOff();
  std::size_t choices = 0;
  for (auto _ : state) {
    // Each pass plans on its own copy, because the home choices are applied to it. Reusing one
    // state would start the second pass from the first one's result. The copy is made inside the
    // loop, so its cost is part of the measured time.
    ShopState s = start;
    std::vector<ShopChoice> home = Plan(s, ShopPolicy::basic, errands, Phase::Home);
    // The home choices are carried out before the fight phase is planned, so the second Plan sees
    // the state they leave. A choice finds its errand by name, and one that matches none changes
    // nothing.
    for (const ShopChoice& c : home)
      for (const Errand& e : errands)
        if (e.name == c.station) e.apply(s, c);
    std::vector<ShopChoice> fight = Plan(s, ShopPolicy::basic, errands, Phase::Fight);
    // Assigned, not added up: the counter reports the last pass's number of choices, not a total
    // over the run.
    choices = home.size() + fight.size();
    // Keeps the compiler from dropping the work behind the second plan, of which only the size is
    // used otherwise.
    benchmark::DoNotOptimize(fight);
  }
  state.counters["choices"] = static_cast<double>(choices);
}
BENCHMARK(BM_DecisionsBetweenTwoMaps)->Unit(benchmark::kMicrosecond);

}  // namespace
