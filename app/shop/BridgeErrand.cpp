/*
 * Makes a toll bridge into an errand: the hero stands in its zone until the toll has run down to
 * zero. An observation rebuilds ShopState::bridges from the scene; the decision, the gold held
 * back for tolls and the check of the outcome then work on that list without the world. The hooks
 * made for one bridge carry its id and look it up in whichever state they get, so before and after
 * can be compared.
 */
#include "app/shop/BridgeErrand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Physics.h"
#include "game/allies/BridgeControl.h"

namespace grimward::shop {

namespace {

bool WorthPaying(const BridgeState& b, long long gold) {
  return b.remaining > 0 && b.heals && gold >= b.remaining;
}

const BridgeState* Find(const ShopState& s, int id) {
  for (const BridgeState& b : s.bridges)
    if (b.id == id) return &b;
  return nullptr;
}

// Whether a healing zone lies behind the wall: beyond it as seen from the toll zone.
bool HealsBehind(engine::World& w, engine::Vec3 wall, engine::Vec3 zone) {
  engine::GameObject* buffs = w.Find("World/BuffZones");
  if (!buffs) return false;
  // With the wall at z 10 and the zone at z 6, out points to +z: a buff at z 15 gives 5 * 4 > 0
  // and counts, one at z 8 gives -2 * 4 and does not.
  const engine::Vec3 out = wall - zone;
  for (int i = 0; i < buffs->transform().childCount(); ++i) {
    engine::Vec3 d = buffs->transform().GetChild(i).position() - wall;
    if (d.x * out.x + d.z * out.z > 0 && std::hypot(d.x, d.z) <= kHealBehind) return true;
  }
  return false;
}

void ObserveBridges(engine::World& w, ShopState& s) {
  // Every bridge errand shares this observer, so one Observe runs it once per bridge; without the
  // clear the bridges would pile up and SpendableGold could hold back a toll twice.
  s.bridges.clear();
  engine::GameObject* bridges = w.Find("World/Bridges");
  if (!bridges) return;
  for (int i = 0; i < bridges->transform().childCount(); ++i) {
    engine::Transform& t = bridges->transform().GetChild(i);
    auto* b = t.gameObject().GetComponent<BridgeControl>();
    engine::Transform* wall = t.Find("WallLock");
    engine::Transform* zone = t.Find("ColBridge");
    if (!b || !wall || !zone) continue;
    s.bridges.push_back({b->IdBrid, std::max(0, b->CoinUnlock), b->DefaultCoinUnlock,
                         HealsBehind(w, wall->position(), zone->position())});
  }
}

}  // namespace

long long SpendableGold(const ShopState& s) {
  long long left = s.gold;
  // Tolls come off in list order from what is left: with 100 gold and healing bridges at 60 and
  // 50, the first leaves 40, which no longer covers the second, so 40 is spendable.
  for (const BridgeState& b : s.bridges)
    if (WorthPaying(b, left)) left -= b.remaining;
  return std::max(0LL, left);
}

std::optional<ShopChoice> DecideBridge(const ShopState& s, ShopPolicy policy, int id) {
  const BridgeState* b = Find(s, id);
  if (policy == ShopPolicy::none || !b || !WorthPaying(*b, s.gold)) return std::nullopt;
  ShopChoice c;
  c.station = "bridge";
  c.action = "pay";
  c.target = id;
  c.level = 1;  // open
  c.price = b->remaining;
  c.coin = CoinUpgrade::Gold;
  return c;
}

void ApplyBridge(ShopState& s, const ShopChoice& c) {
  for (BridgeState& b : s.bridges)
    if (b.id == c.target) {
      s.Pay(CoinUpgrade::Gold, c.price);
      b.remaining = 0;
    }
}

Errand BridgeErrand(int id) {
  Errand e;
  e.name = "bridge " + std::to_string(id);
  e.phase = Phase::Fight;
  e.stationRoot = "World/Bridges/Bridge" + std::to_string(id) + "/ColBridge";
  e.zone = e.stationRoot;
  e.observe = ObserveBridges;
  e.decide = [id](const ShopState& s, ShopPolicy p) { return DecideBridge(s, p, id); };
  e.apply = ApplyBridge;
  // The toll flows while the hero stands in the zone and holds gold.
  e.pending = [id](const ShopState& s) {
    const BridgeState* b = Find(s, id);
    return b && b->remaining > 0 && s.gold > 0;
  };
  e.done = [id](const ShopState& before, const ShopState& after, const ShopChoice&) {
    const BridgeState *b = Find(before, id), *a = Find(after, id);
    return b && a && b->remaining > 0 && a->remaining == 0;
  };
  e.maxActs = 1;
  return e;
}

}  // namespace grimward::shop
