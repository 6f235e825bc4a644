/*
 * Connects the gift, wheel and merchant stations to their controllers: each builder returns one,
 * which takes over the station's LevelUnlock, and the station's show callback is replaced by one
 * that calls the controller's ShowNPC.
 */
#include "content/StationAssembly.h"
#include "content/StationPanels.h"
#include "game/progression/NPCGift.h"
#include "game/progression/NPCMerchant.h"
#include "game/progression/NPCSpin.h"
#include "game/state/GameControl.h"

namespace grimward {

namespace {

// The station's own opening (it refreshes what its panel shows) in place of the bare panel.
template <class Station>
void OpenThrough(const StationRefs& refs, Station& station) {
  station.LevelUnlock = refs.base->LevelUnlock;
  // The callback runs long after this call returns, so it holds a checked reference and does
  // nothing when that yields null.
  refs.base->show = [ref = engine::RefTo(station)](GameControl&) {
    if (auto* s = ref.get()) s->ShowNPC();
  };
}

}  // namespace

void BuildStationControllers(engine::World& w, const StationsBuilt& st, GameControl& gc) {
  const StationRefs& gift = st.Get(StationId::gift);
  OpenThrough(gift, BuildGiftStation(w, *gift.root, *gc.PanelNPCGift));
  const StationRefs& wheel = st.Get(StationId::wheel);
  OpenThrough(wheel, BuildWheelStation(w, *wheel.root, *gc.PanelNPCWheel));
  const StationRefs& merchant = st.Get(StationId::merchant);
  OpenThrough(merchant, BuildMerchantStation(w, *merchant.root, *gc.PanelNPCMerchant));
}

}  // namespace grimward
