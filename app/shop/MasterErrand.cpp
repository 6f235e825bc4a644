/*
 * Builds the errand that buys stat levels at the master's station, one level per choice. Observing
 * copies each line's stat, level, step, price base and currency; deciding tries the lines of one
 * currency at a time and ranks them by fight power gained per coin. Applying adds the same step
 * that was weighed, so repeated decisions on a projected state stay consistent. The row number
 * serves as index into the state, as the choice's target and as part of the button's path.
 */
#include "app/shop/MasterErrand.h"

#include "app/shop/BridgeErrand.h"
#include "app/shop/ShopScore.h"
#include "app/shop/StationErrands.h"
#include "game/progression/NPCControl.h"
#include "game/progression/UpgradeNPCRules.h"

namespace grimward::shop {

namespace {

// The hero's stats with one more level of a line.
InforPlayer WithLevel(InforPlayer s, const MasterLineState& l) {
  // The sum is taken in 64 bits and then clamped, so a large step cannot wrap the stat around.
  auto add = [&](int& v) { v = ClampToInt(static_cast<std::int64_t>(v) + l.step); };
  switch (l.stat) {
    case typeNPCUpgrade::Damage:
      add(s.Damage);
      break;
    case typeNPCUpgrade::Health:
      add(s.Health);
      break;
    case typeNPCUpgrade::HealthRecovery:
      add(s.HealthRecovery);
      break;
    case typeNPCUpgrade::CritDamage:
      add(s.CritDamage);
      break;
    case typeNPCUpgrade::CritRate:
      add(s.CritRate);
      break;
    case typeNPCUpgrade::Dodge:
      add(s.Dodge);
      break;
    case typeNPCUpgrade::Resistance:
      add(s.Resistance);
      break;
    case typeNPCUpgrade::HeadShot:
      add(s.HeadShoot);
      break;
  }
  return s;
}

// The best affordable line of one currency by fight-power gain per coin, or -1.
int Best(const ShopState& s, CoinUpgrade coin) {
  const double now = FightPower(s.hero, s.enemyDamage);
  int best = -1;
  double bestValue = 0;
  for (std::size_t i = 0; i < s.master.size(); ++i) {
    const MasterLineState& l = s.master[i];
    if (l.coin != coin || l.level >= l.maxLevel) continue;
    const int price = npc_rules::Price(l.basePrice, l.level);
    // Gold counts only as far as SpendableGold allows, while gems count in full.
    const long long held = coin == CoinUpgrade::Gold ? SpendableGold(s) : s.gems;
    // Skipping prices of zero or less also keeps the division below from a zero divisor.
    if (price <= 0 || price > held) continue;
    double gain = FightPower(WithLevel(s.hero, l), s.enemyDamage) - now;
    double value = gain / price;
    // A gain of 6 for 300 coins is worth 0.02 and a gain of 5 for 200 is worth 0.025, so the
    // smaller but cheaper gain wins. The threshold drops gains that are no more than rounding
    // noise, and on a tie the earlier line stays.
    if (gain > 1e-9 && value > bestValue) {
      bestValue = value;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

std::optional<ShopChoice> MasterDecide(const ShopState& s, ShopPolicy policy) {
  if (policy == ShopPolicy::none) return std::nullopt;
  // Gem lines are looked at only when no gold line qualifies, however good their value per gem
  // would be.
  for (CoinUpgrade coin : {CoinUpgrade::Gold, CoinUpgrade::Gem}) {
    int i = Best(s, coin);
    if (i < 0) continue;
    const MasterLineState& l = s.master[static_cast<std::size_t>(i)];
    return ShopChoice{"master", "upgrade",   i, l.level + 1, npc_rules::Price(l.basePrice, l.level),
                      coin,     std::nullopt};
  }
  return std::nullopt;
}

void MasterApply(ShopState& s, const ShopChoice& c) {
  // The currency is optional in a choice, and the payment below needs one.
  if (c.target < 0 || static_cast<std::size_t>(c.target) >= s.master.size() || !c.coin) return;
  MasterLineState& l = s.master[static_cast<std::size_t>(c.target)];
  s.Pay(*c.coin, c.price);
  s.hero = WithLevel(s.hero, l);
  l.level += 1;
}

Errand MasterErrand() {
  Errand e = AtStation("master", "Master", "PanelNPC1");
  e.observe = [](engine::World&, ShopState& s) {
    s.master.clear();
    auto* npc = NPCControl::Instance();
    if (!npc) return;
    // Data and items are matched by position, so the loop stops at the shorter list. No row is
    // skipped, which keeps the state's index equal to the row number the taps use.
    for (std::size_t i = 0; i < npc->npcDatas.size() && i < npc->ListItemNPC.size(); ++i) {
      const InforNPC1& d = npc->npcDatas[i];
      s.master.push_back({npc->ListItemNPC[i].typeItem, d.Level, d.MaxLevel, d.vlIncrease,
                          d.CoinUpgrade, npc->ListItemNPC[i].typeCoin});
    }
  };
  e.decide = MasterDecide;
  e.apply = MasterApply;
  e.taps = [](engine::World&, const ShopChoice& c) {
    return std::vector<std::string>{"Canvas/PanelNPC1/List/Content/Row" + std::to_string(c.target) +
                                    "/btUpgrade"};
  };
  // A level that went through: the state after shows it one higher (only a payment raises it;
  // the gold alone would not tell, a kill in the fight may pay in at the same moment).
  e.done = [](const ShopState& before, const ShopState& after, const ShopChoice& c) {
    auto i = static_cast<std::size_t>(c.target);
    // Both snapshots are checked because each observation rebuilds its list and may have come out
    // empty.
    return i < before.master.size() && i < after.master.size() &&
           after.master[i].level == before.master[i].level + 1;
  };
  return e;
}

}  // namespace grimward::shop
