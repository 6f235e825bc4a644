/*
 * Decides what the bot does with its equipment, one action at a time: merge, else wear something
 * stronger, else sell a spare. DecideBackpack only reads the state, while ApplyBackpack carries a
 * choice out on a ShopState. A choice names its piece by id and level, not by serial.
 */
#include "app/shop/BackpackShop.h"

#include "app/shop/ShopScore.h"
#include "app/shop/ShopState.h"
#include "game/progression/BackpackRules.h"

namespace grimward::shop {

namespace {

// Keeps rounding from making an equal piece look stronger, which could swap two pieces back and
// forth.
constexpr double kBetter = 1e-6;  // a piece must raise the fight power by more than this

const ReadDataItem* Worn(const BackpackShop& b, int slot) {
  for (const ReadDataItem& p : b.used)
    if (p.typeIT == slot) return &p;
  return nullptr;
}

ShopChoice Choice(const char* action, const ReadDataItem& p, int level, long long price) {
  ShopChoice c;
  c.station = "backpack";
  c.action = action;
  c.target = p.idItem;
  c.level = level;
  c.price = price;
  if (price > 0) c.coin = CoinUpgrade::Gem;
  return c;
}

std::optional<ShopChoice> Merge(const BackpackShop& b) {
  // The level in a merge choice is the one reached, one above the piece's own.
  for (const ReadDataItem& p : b.buy)
    if (backpack::CanMerge(b.buy, p)) return Choice("merge", p, p.LvItem + 1, 0);
  return std::nullopt;
}

std::optional<ShopChoice> Equip(const ShopState& s) {
  const BackpackShop& b = s.backpack;
  for (int slot = 0; slot < EnumCount<typeItem>(); ++slot) {
    // The bar starts at the power with the worn piece, or with an empty slot. Each better piece
    // raises it, so the strongest is picked.
    double best = PowerWith(s, Worn(b, slot), slot) + kBetter;
    const ReadDataItem* pick = nullptr;
    for (std::size_t i = 0; i < b.buy.size(); ++i) {
      if (b.buy[i].typeIT != slot) continue;
      double power = PowerWith(s, &b.buy[i], slot);
      if (power > best) best = power, pick = &b.buy[i];
    }
    if (pick) return Choice("equip", *pick, pick->LvItem, 0);
  }
  return std::nullopt;
}

std::optional<ShopChoice> Sell(const BackpackShop& b) {
  for (std::size_t i = 0; i < b.buy.size(); ++i) {
    // A piece is spare only if its slot already wears one of another id. Equip has found nothing
    // stronger by then.
    const ReadDataItem* worn = Worn(b, b.buy[i].typeIT);
    if (!worn || worn->idItem == b.buy[i].idItem) continue;
    return Choice("sell", b.buy[i], b.buy[i].LvItem, backpack::SellPrice(b.buy[i].LvItem));
  }
  return std::nullopt;
}

void AddBonus(InforPlayer& hero, const InforPlayer& bonus, int sign) {
  hero.Damage += sign * bonus.Damage;
  hero.Health += sign * bonus.Health;
  hero.CritDamage += sign * bonus.CritDamage;
  hero.CritRate += sign * bonus.CritRate;
  hero.Dodge += sign * bonus.Dodge;
  hero.HealthRecovery += sign * bonus.HealthRecovery;
  hero.Resistance += sign * bonus.Resistance;
  hero.HeadShoot += sign * bonus.HeadShoot;
}

// The piece alike to the choice (first in backpack order), or -1.
int FindAlike(const std::vector<ReadDataItem>& list, const ShopChoice& c) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].idItem == c.target && list[i].LvItem == c.level) return static_cast<int>(i);
  return -1;
}

}  // namespace

double PowerWith(const ShopState& s, const ReadDataItem* piece, int slot) {
  // The hero's figures already contain the worn bonuses, so the slot's piece is taken off a copy
  // first: 100 damage, less 10 worn, plus 15 new, is scored as 105.
  InforPlayer hero = s.hero;
  if (const ReadDataItem* worn = Worn(s.backpack, slot))
    AddBonus(hero, backpack::SumEquipped({*worn}), -1);
  if (piece) AddBonus(hero, backpack::SumEquipped({*piece}), +1);
  return FightPower(hero, s.enemyDamage);
}

std::optional<ShopChoice> DecideBackpack(const ShopState& s, ShopPolicy policy) {
  if (policy == ShopPolicy::none || !s.backpack.present) return std::nullopt;
  if (auto c = Merge(s.backpack)) return c;
  if (auto c = Equip(s)) return c;
  return Sell(s.backpack);
}

void ApplyBackpack(ShopState& s, const ShopChoice& c) {
  BackpackShop& b = s.backpack;
  if (c.action == "merge") {
    backpack::FastMerge(b.buy);
    return;
  }
  int at = FindAlike(b.buy, c);
  if (at < 0) return;
  // A copy, because the calls below change the list it comes from.
  ReadDataItem piece = b.buy[static_cast<std::size_t>(at)];
  if (c.action == "equip") {
    // The hero changes by the change of the equipment bonus.
    AddBonus(s.hero, backpack::SumEquipped(b.used), -1);
    backpack::Equip(b.buy, b.used, piece.serial);
    backpack::Arrange(b.buy);
    AddBonus(s.hero, backpack::SumEquipped(b.used), +1);
  } else if (c.action == "sell") {
    backpack::Remove(b.buy, piece.serial);
    backpack::Arrange(b.buy);
    s.gems += c.price;
  }
}

}  // namespace grimward::shop
