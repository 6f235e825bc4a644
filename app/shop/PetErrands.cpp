/*
 * Builds the errands for the dragon and eye stations, both paid in gold. Each observes its
 * station's lock and records, estimates the pet's average damage per second before and after an
 * upgrade, and buys only while the gold covers a multiple of the price. The estimate is damage per
 * shot over the shot cycle, scaled by the share of time the pet is out. The apply functions carry
 * a choice over to the state, and the dragon's outcome check reuses its own to work out what the
 * game should show afterwards.
 */
#include "app/shop/PetErrands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/shop/BridgeErrand.h"
#include "app/shop/ShopScore.h"
#include "app/shop/StationErrands.h"
#include "game/allies/InforDragon.h"
#include "game/allies/InforEyed.h"
#include "game/allies/NPCBulletBot.h"
#include "game/allies/NPCELaseBot.h"
#include "game/stations/StationBase.h"

namespace grimward::shop {

namespace {

constexpr double kEggRefill = 10;  // seconds from empty to full on the egg
constexpr double kShotCycle = 1.5;

// Power gained per gold; a free purchase counts as worth it whatever it adds.
double PerGold(double gain, int price) { return price <= 0 ? 1e18 : gain / price; }

// The coin is set to Gold even for a price of 0, so a free line still names a currency.
ShopChoice Choice(const char* station, const char* action, int target, int level, int price) {
  ShopChoice c;
  c.station = station;
  c.action = action;
  c.target = target;
  c.level = level;
  c.price = price;
  c.coin = CoinUpgrade::Gold;
  return c;
}

// A missing object, or one without a StationBase, counts as a closed station.
bool Open(engine::World& w, const char* root) {
  engine::GameObject* go = w.Find(root);
  auto* base = go ? go->GetComponent<StationBase>() : nullptr;
  return base && base->isUnlock;
}

}  // namespace

double DragonDps(const InforPlayer& hero, float timeLife) {
  // Half the damage with the fraction cut off: 101 gives 50.
  double shot = std::trunc(hero.Damage * 0.5);
  double t = timeLife;
  // With 20 seconds out and 10 to refill, the dragon is out 20/30 of the time; at Damage 100 that
  // makes 50 / 1.5 * 0.667, about 22.2. Four seconds more give 24/34 and about 23.5, so each
  // further upgrade adds less. A life of zero or less yields 0.
  double out = t <= 0 ? 0 : t / (t + kEggRefill);
  return shot / kShotCycle * out;
}

double EyeDps(const InforPlayer& hero, int lvDamage, int lvRecovery) {
  pets::EyePower p = pets::EyePowerFor(300, pets::BnDamage(lvDamage), pets::BnRecovery(lvRecovery),
                                       hero.Health, hero.Damage);
  // Besides meaning no damage, this keeps the divisor below from being zero when Recovery is zero
  // too.
  if (p.Damage <= 0) return 0;
  // With Damage 30 and Recovery 10 the share is 15 / (15 + 30), a third, so the result is 30 / 1.5
  // / 3, about 6.7.
  double out = 1.5 * p.Recovery / (1.5 * p.Recovery + p.Damage);
  return p.Damage / kShotCycle * out;
}

std::optional<ShopChoice> DecideDragon(const ShopState& s, ShopPolicy p) {
  if (p == ShopPolicy::none || !s.pets.dragonOpen) return std::nullopt;
  const DragonOffer* inUse = nullptr;
  const DragonOffer* cheapest = nullptr;
  const long long gold = SpendableGold(s);
  for (const DragonOffer& d : s.pets.dragons) {
    if (d.inUse) inUse = &d;
    // At equal prices the earlier dragon stays the cheapest.
    if (d.locked && d.unlockPrice <= gold && (!cheapest || d.unlockPrice < cheapest->unlockPrice))
      cheapest = &d;
  }
  // Unlocking happens only while no dragon is in use; from then on the gold goes into the one in
  // use, and the other locked ones are left alone.
  if (!inUse) {
    if (!cheapest) return std::nullopt;
    return Choice("dragon", "unlock", cheapest->id, cheapest->level, cheapest->unlockPrice);
  }
  int price = pets::DragonUpgradePrice(inUse->level);
  // A price of 100 needs 300 spendable gold. The reserve is a long long, so the product does not
  // overflow an int.
  if (price > 0 && gold < kDragonUpgradeReserve * price) return std::nullopt;
  double gain =
      DragonDps(s.hero, inUse->timeLife + inUse->timeUpgrade) - DragonDps(s.hero, inUse->timeLife);
  // A free upgrade passes whatever it adds, because PerGold then returns a huge value.
  if (PerGold(gain, price) <= 0) return std::nullopt;
  return Choice("dragon", "upgrade", inUse->id, inUse->level + 1, price);
}

void ApplyDragon(ShopState& s, const ShopChoice& c) {
  s.Pay(CoinUpgrade::Gold, c.price);
  bool first = true;
  // Settled before the loop below changes any dragon: an unlock puts its dragon in use only if
  // none was.
  for (const DragonOffer& d : s.pets.dragons) first = first && !d.inUse;
  for (DragonOffer& d : s.pets.dragons) {
    if (d.id != c.target) continue;
    if (c.action == "unlock") {
      d.locked = false;
      d.inUse = first;
    } else {
      d.level += 1;
      // The longer life feeds the next decision, which then weighs a further upgrade from there.
      d.timeLife += d.timeUpgrade;
    }
  }
}

std::optional<ShopChoice> DecideEye(const ShopState& s, ShopPolicy p) {
  if (p == ShopPolicy::none || !s.pets.eyeOpen || !s.pets.eye) return std::nullopt;
  const auto& lv = s.pets.eyeLv;
  static const char* const kLines[] = {"energy", "damage", "recovery"};
  // This is the only way the energy line gets bought, since the comparison further down covers
  // damage and recovery alone.
  for (int i = 0; i < 3; ++i)
    if (pets::EyeUpgradePrice(lv[static_cast<std::size_t>(i)]) == 0)
      return Choice("eye", kLines[i], i, lv[static_cast<std::size_t>(i)] + 1, 0);
  double now = EyeDps(s.hero, lv[1], lv[2]);
  std::optional<ShopChoice> best;
  double bestPerGold = 0;
  for (int i : {1, 2}) {
    int price = pets::EyeUpgradePrice(lv[static_cast<std::size_t>(i)]);
    if (SpendableGold(s) < kEyeUpgradeReserve * price) continue;
    double gain =
        (i == 1 ? EyeDps(s.hero, lv[1] + 1, lv[2]) : EyeDps(s.hero, lv[1], lv[2] + 1)) - now;
    double perGold = PerGold(gain, price);
    // Starting from 0 means a line that adds no damage is never chosen; on a tie the damage line,
    // tried first, stays.
    if (perGold > bestPerGold) {
      bestPerGold = perGold;
      best = Choice("eye", kLines[i], i, lv[static_cast<std::size_t>(i)] + 1, price);
    }
  }
  return best;
}

void ApplyEye(ShopState& s, const ShopChoice& c) {
  s.Pay(CoinUpgrade::Gold, c.price);
  if (c.target >= 0 && c.target < 3) s.pets.eyeLv[static_cast<std::size_t>(c.target)] += 1;
}

Errand DragonErrand() {
  Errand e = AtStation("dragon", "Dragon", "PanelNPCDragon");
  e.observe = [](engine::World& w, ShopState& s) {
    s.pets.dragonOpen = Open(w, "Stations/StationDragon");
    s.pets.dragons.clear();
    // Without the station's instance the list stays empty, and DecideDragon then finds nothing to
    // buy.
    if (NPCBulletBot* st = NPCBulletBot::Instance())
      for (const InforDragon& d : st->ListDataDragons)
        s.pets.dragons.push_back(
            {d.idDragon, d.Locked(), d.InUse(), d.CoinUnlock, d.Level, d.timeLife, d.timeUpgrade});
  };
  e.decide = DecideDragon;
  e.apply = ApplyDragon;
  // It went through when the dragon changed as planned (the gold alone would not tell: a kill
  // in the fight may pay in at the same moment).
  e.done = [](const ShopState& before, const ShopState& after, const ShopChoice& c) {
    // Replays the choice on a copy of the earlier state and compares every dragon, so an
    // unexpected change in another row fails the check as well. The life times are left out of the
    // comparison.
    ShopState expected = before;
    ApplyDragon(expected, c);
    const auto& a = after.pets.dragons;
    const auto& e = expected.pets.dragons;
    return a.size() == e.size() && std::equal(a.begin(), a.end(), e.begin(), [](auto& x, auto& y) {
             return x.id == y.id && x.locked == y.locked && x.inUse == y.inUse &&
                    x.level == y.level;
           });
  };
  e.taps = [](engine::World&, const ShopChoice& c) {
    std::string row = "Canvas/PanelNPCDragon/ListDragon/Content/Row" + std::to_string(c.target);
    // The row is named by the dragon's id, and the upgrade button sits under a different parent
    // than the unlock button.
    return std::vector<std::string>{c.action == "unlock" ? row + "/btUnlock"
                                                         : row + "/prUnlock/btUpgrade"};
  };
  return e;
}

Errand EyeErrand() {
  Errand e = AtStation("eye", "Eye", "PanelNPCEyed");
  e.observe = [](engine::World& w, ShopState& s) {
    s.pets.eyeOpen = Open(w, "Stations/StationEye");
    NPCELaseBot* st = NPCELaseBot::Instance();
    s.pets.eye = st && !st->ListDataEyed.empty();
    if (s.pets.eye) {
      const InforEyed& r = st->ListDataEyed[0];
      // The order must stay energy, damage, recovery: the line names in DecideEye, the keys in the
      // taps and every target index rely on it.
      s.pets.eyeLv = {r.lvEnergy, r.lvDamage, r.lvRecovery};
    }
  };
  e.decide = DecideEye;
  e.apply = ApplyEye;
  e.taps = [](engine::World&, const ShopChoice& c) {
    static const char* const kKeys[] = {"Energy", "Damage", "Recovery"};
    // The clamp keeps an out-of-range target inside the table of keys.
    std::string key = kKeys[std::clamp(c.target, 0, 2)];
    return std::vector<std::string>{"Canvas/PanelNPCEyed/Row" + key + "/btUp" + key};
  };
  // It went through when its level rose (a free line moves no gold, and a kill in the fight
  // may pay gold in at the same moment).
  e.done = [](const ShopState& before, const ShopState& after, const ShopChoice& c) {
    auto i = static_cast<std::size_t>(std::clamp(c.target, 0, 2));
    return after.pets.eyeLv[i] == before.pets.eyeLv[i] + 1;
  };
  return e;
}

}  // namespace grimward::shop
