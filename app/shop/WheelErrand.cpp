#include "app/shop/StationErrands.h"
#include "game/progression/NPCSpin.h"

namespace grimward::shop {

namespace {

void ObserveWheel(engine::World&, ShopState& s) {
  auto* wheel = NPCSpin::Instance();
  if (!wheel) return;
  s.spins = wheel->numSpin;
  s.spinning = wheel->isSpin;
  s.spinTimer = wheel->timeBonues;
  const auto& prizes = wheel->ListItemSpin;
  if (wheel->idSpin >= 0 && wheel->idSpin < static_cast<int>(prizes.size())) {
    const InforSpin& p = prizes[static_cast<std::size_t>(wheel->idSpin)];
    s.wheelPrize = ShopPrize{spin::TypeName(p.typeSpin), p.vlSpin};
  }
}

std::optional<ShopChoice> DecideWheel(const ShopState& s, ShopPolicy policy) {
  if (policy == ShopPolicy::none || s.spins <= 0 || s.spinning) return std::nullopt;
  ShopChoice c;
  c.station = "wheel";
  c.action = "spin";
  c.level = s.spins - 1;  // the spins left after it
  return c;
}

// A spin is spent; one from a full wheel comes back at once, but its regain timer starts.
bool SpinWent(const ShopState& before, const ShopState& after, const ShopChoice&) {
  if (after.spinning) return false;
  if (after.spins < before.spins) return true;
  return before.spins >= spin::kMaxSpin && before.spinTimer <= 0 && after.spinTimer > 0;
}

}  // namespace

Errand WheelErrand() {
  Errand e = AtStation("wheel", "Wheel", "PanelNPCWheel");
  e.observe = ObserveWheel;
  e.decide = DecideWheel;
  e.apply = [](ShopState& s, const ShopChoice&) { s.spins -= 1; };
  e.taps = [](engine::World&, const ShopChoice&) {
    return std::vector<std::string>{"Canvas/PanelNPCWheel/btSpin"};
  };
  e.pending = [](const ShopState& s) { return s.spinning; };
  e.done = SpinWent;
  e.outcome = [](const ShopState& after, ShopChoice& c) { c.prize = after.wheelPrize; };
  // A full wheel gives its first spin back at once: a bound on a visit.
  e.maxActs = 12;
  return e;
}

}  // namespace grimward::shop
