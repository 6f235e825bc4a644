/*
 * Spends keys on gift boxes, one box per choice. The observer copies the keys and the opened flags
 * into ShopState, the decision takes the first closed box while a key is left, and its index
 * travels in the choice's target to the taps and to apply. Without a gift panel in the scene the
 * flags of a fresh state stay empty, so nothing is chosen.
 */
#include "app/shop/StationErrands.h"
#include "engine/services/SettingsStore.h"
#include "game/foundation/KeySave.h"
#include "game/progression/NPCGift.h"

namespace grimward::shop {

namespace {

constexpr const char* kPanel = "Canvas/PanelNPCGift";

void ObserveGift(engine::World& world, ShopState& s) {
  if (auto* store = world.services().store) s.keys = store->GetInt(KeySave::KeyBox, 0);
  auto* gift = NPCGift::Instance();
  if (!gift) return;
  s.giftLevel = gift->inforClick.LevelBox;
  s.giftOpened.clear();
  // A missing box counts as opened, which keeps it from being chosen yet holds its place, so an
  // index still matches the "Box" number that GiftTaps builds.
  for (const auto& box : gift->ListUIItem) s.giftOpened.push_back(!box || box->isOpened);
}

int FirstClosed(const ShopState& s) {
  for (std::size_t i = 0; i < s.giftOpened.size(); ++i)
    if (!s.giftOpened[i]) return static_cast<int>(i);
  return -1;
}

std::optional<ShopChoice> DecideGift(const ShopState& s, ShopPolicy policy) {
  const int box = FirstClosed(s);
  if (policy == ShopPolicy::none || s.keys <= 0 || box < 0) return std::nullopt;
  ShopChoice c;
  c.station = "gift";
  c.action = "open";
  c.target = box;
  c.level = s.giftLevel;
  return c;
}

std::vector<std::string> GiftTaps(engine::World& world, const ShopChoice& c) {
  std::vector<std::string> taps;
  // The reward of the last gift covers the grid until it is closed.
  if (auto* done = world.Find(std::string(kPanel) + "/PanelComplete"); done && done->activeSelf())
    taps.push_back(std::string(kPanel) + "/PanelComplete/btCloseComplete");
  taps.push_back(std::string(kPanel) + "/ParentItem/Box" + std::to_string(c.target));
  return taps;
}

}  // namespace

Errand GiftErrand() {
  Errand e = AtStation("gift", "Gift", "PanelNPCGift");
  e.observe = ObserveGift;
  e.decide = DecideGift;
  e.apply = [](ShopState& s, const ShopChoice& c) {
    s.keys -= 1;
    if (c.target >= 0 && c.target < static_cast<int>(s.giftOpened.size()))
      s.giftOpened[static_cast<std::size_t>(c.target)] = true;
  };
  e.taps = GiftTaps;
  // Opening costs a key and no coin, so the default check on gold and gems would not show it;
  // exactly one key fewer does.
  e.done = [](const ShopState& before, const ShopState& after, const ShopChoice&) {
    return after.keys == before.keys - 1;
  };
  return e;
}

}  // namespace grimward::shop
