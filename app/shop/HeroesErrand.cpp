/*
 * Builds the errand that raises the selected hero's own level for gems from the home screen.
 * Observing copies the game's hero lists into the shop state, deciding weighs one more level for
 * the selected hero, and the taps press its portrait and then the upgrade button. Deciding and
 * applying share one stat projection, so the gain that was weighed is the gain that gets booked. A
 * choice's target is an index into the copied list, and the same number goes into the portrait's
 * path.
 */
#include "app/shop/HeroesErrand.h"

#include "app/shop/ShopScore.h"
#include "game/hero/PlayerControl.h"

namespace grimward::shop {

namespace {

// The hero's stats with its own level one higher (the base part of its stats grows with it).
InforPlayer WithHeroLevel(const ShopState& s, const HeroState& h) {
  const int P = std::max(1, s.playerLevel);
  // Only the difference between the two levels is added to s.hero, so everything its stats hold
  // beyond the base part survives. With base Damage 100 now and 110 at the next level, a hero at
  // 250 goes to 260.
  InforPlayer now = ComposeBaseStats(P, h.level, h.base);
  InforPlayer next = ComposeBaseStats(P, h.level + 1, h.base);
  InforPlayer out = s.hero;
  auto add = [](int& to, int a, int b) {
    // Widened to 64 bits so neither the subtraction nor the sum can overflow before the clamp.
    to = ClampToInt(static_cast<std::int64_t>(to) + (static_cast<std::int64_t>(b) - a));
  };
  add(out.Damage, now.Damage, next.Damage);
  add(out.Health, now.Health, next.Health);
  add(out.CritDamage, now.CritDamage, next.CritDamage);
  add(out.CritRate, now.CritRate, next.CritRate);
  add(out.Dodge, now.Dodge, next.Dodge);
  add(out.HealthRecovery, now.HealthRecovery, next.HealthRecovery);
  add(out.Resistance, now.Resistance, next.Resistance);
  add(out.HeadShoot, now.HeadShoot, next.HeadShoot);
  return out;
}

}  // namespace

std::optional<ShopChoice> HeroesDecide(const ShopState& s, ShopPolicy policy) {
  if (policy == ShopPolicy::none) return std::nullopt;
  for (std::size_t i = 0; i < s.heroes.size(); ++i) {
    const HeroState& h = s.heroes[i];
    // The first hero to pass this test settles the outcome, since each path below returns.
    if (!h.selected || !h.unlocked || h.level >= h.maxLevel) continue;
    // A gem price of zero or less means no upgrade here, not a free one.
    if (h.gemUnlock <= 0 || s.gems < h.gemUnlock) return std::nullopt;
    double gain =
        FightPower(WithHeroLevel(s, h), s.enemyDamage) - FightPower(s.hero, s.enemyDamage);
    if (gain <= 0) return std::nullopt;
    return ShopChoice{"heroes",    "upgrade",        static_cast<int>(i), h.level + 1,
                      h.gemUnlock, CoinUpgrade::Gem, std::nullopt};
  }
  return std::nullopt;
}

void HeroesApply(ShopState& s, const ShopChoice& c) {
  if (c.target < 0 || static_cast<std::size_t>(c.target) >= s.heroes.size()) return;
  HeroState& h = s.heroes[static_cast<std::size_t>(c.target)];
  // Must come before the level is raised: the projection compares h.level with h.level + 1.
  s.hero = WithHeroLevel(s, h);
  s.Pay(CoinUpgrade::Gem, c.price);
  h.level += 1;
}

Errand HeroesErrand() {
  Errand e;
  e.name = "heroes";
  e.phase = Phase::Home;
  e.openButton = "Canvas/PanelButtonMenu/Heroes";
  e.panel = "Canvas/PanelHeroes";
  e.close = "Canvas/PanelHeroes/BtClose";
  e.observe = [](engine::World&, ShopState& s) {
    s.heroes.clear();
    auto* hero = PlayerControl::Instance();
    if (!hero) return;
    for (std::size_t i = 0; i < hero->ListHeroes.size() && i < hero->ListDataHeroes.size(); ++i) {
      const InforHeroes* m = hero->ListHeroes[i].get();
      const DataHeroes& d = hero->ListDataHeroes[i];
      if (!m) continue;
      s.heroes.push_back(
          {d.LevelHeroes, d.MaxLevel, m->gemUnlock, d.isUnlock, d.isSelect, m->DataHeroes});
    }
  };
  e.decide = HeroesDecide;
  e.apply = HeroesApply;
  // The portrait first (the panel shows the chosen hero), then its upgrade button.
  e.taps = [](engine::World&, const ShopChoice& c) {
    return std::vector<std::string>{
        "Canvas/PanelHeroes/HeroList/ParentItem/Hero" + std::to_string(c.target),
        "Canvas/PanelHeroes/btUpgrade"};
  };
  e.done = [](const ShopState& before, const ShopState& after, const ShopChoice& c) {
    auto i = static_cast<std::size_t>(c.target);
    // A negative target turns into a huge index in the cast and fails these bounds.
    return i < before.heroes.size() && i < after.heroes.size() &&
           after.heroes[i].level == before.heroes[i].level + 1 &&
           before.gems - after.gems == c.price;
  };
  return e;
}

}  // namespace grimward::shop
