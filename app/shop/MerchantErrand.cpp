/*
 * Builds the errand that buys pieces from the merchant, each for one soul and a fixed gem price.
 * Observing notes which equipment slots already hold a piece and how much fight power each offer
 * would add; deciding then picks the best offer for a slot that is still empty. Applying marks the
 * bought slot as held, so the next decision on that state passes over it.
 */
#include "app/shop/ShopScore.h"
#include "app/shop/StationErrands.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/progression/BackpackControl.h"
#include "game/progression/MerchantRules.h"

namespace grimward::shop {

namespace {

constexpr const char* kList = "Canvas/PanelNPCMerchant/ScrollItems";

void ObserveMerchant(engine::World& world, ShopState& s) {
  if (auto* store = world.services().store) s.souls = store->GetInt(KeySave::numSoul, 0);
  auto* bp = BackpackControl::Instance();
  if (!bp) return;
  s.slotHeld.fill(false);
  // A piece in either list fills its slot; types outside the slot array are ignored.
  for (const auto* list : {&bp->ListDataItemBuy, &bp->ListDataItemUsed})
    for (const ReadDataItem& piece : *list)
      if (piece.typeIT >= 0 && piece.typeIT < static_cast<int>(s.slotHeld.size()))
        s.slotHeld[static_cast<std::size_t>(piece.typeIT)] = true;
  // What each piece would add to the hero as it stands now.
  const double now = FightPower(s.hero, s.enemyDamage);
  s.offers.clear();
  for (const DataItem& item : bp->dataDefault) {
    InforPlayer with = s.hero;
    // Each offer is measured alone, as a level 1 piece on top of the hero's current stats, so the
    // gains do not build on one another.
    HeroStats bonus = backpack::StatsAtLevel(backpack::NewPiece(item, item.idItem, 1));
    AddStats(with, InforPlayer{bonus});
    s.offers.push_back(
        {item.idItem, static_cast<int>(item.type), FightPower(with, s.enemyDamage) - now});
  }
}

// The shipped offers all fit in the list's window, so no scrolling comes first.
std::vector<std::string> MerchantTaps(engine::World&, const ShopChoice& c) {
  return {std::string(kList) + "/Content/Item" + std::to_string(c.target),
          "Canvas/PanelNPCMerchant/pnConfirm/btBuyItem"};
}

}  // namespace

std::optional<ShopChoice> DecideMerchant(const ShopState& s, ShopPolicy policy) {
  // A purchase needs both currencies: at least one soul and the full gem price.
  if (policy == ShopPolicy::none || s.souls <= 0 || s.gems < merchant::kGemPrice)
    return std::nullopt;
  const ShopState::Offer* best = nullptr;
  for (const ShopState::Offer& o : s.offers) {
    if (o.slot < 0 || o.slot >= static_cast<int>(s.slotHeld.size())) continue;
    if (s.slotHeld[static_cast<std::size_t>(o.slot)]) continue;
    // The best gain is relative, with no minimum: the first offer for an empty slot is taken even
    // if it adds nothing, and only a strictly higher gain replaces it.
    if (!best || o.gain > best->gain) best = &o;
  }
  if (!best) return std::nullopt;
  ShopChoice c;
  c.station = "merchant";
  c.action = "buy";
  c.target = best->id;
  c.level = merchant::kLevel;
  c.price = merchant::kGemPrice;
  c.coin = CoinUpgrade::Gem;
  return c;
}

Errand MerchantErrand() {
  Errand e = AtStation("merchant", "Merchant", "PanelNPCMerchant");
  e.observe = ObserveMerchant;
  e.decide = DecideMerchant;
  e.apply = [](ShopState& s, const ShopChoice& c) {
    // The choice's price covers gems only, so the soul is taken separately.
    s.souls -= 1;
    s.Pay(CoinUpgrade::Gem, c.price);
    for (const ShopState::Offer& o : s.offers)
      if (o.id == c.target && o.slot >= 0 && o.slot < static_cast<int>(s.slotHeld.size()))
        s.slotHeld[static_cast<std::size_t>(o.slot)] = true;
  };
  e.taps = MerchantTaps;
  return e;
}

}  // namespace grimward::shop
