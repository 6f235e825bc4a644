#pragma once
// The six stations of the home plaza, from stations.json.
//
// Each station gets two objects:
//   - its root "Stations/Station<Name>" (always active) with a StationBase: the lock (level
//     check at Start and after every level-up) and the panel it opens when the hero walks in;
//   - under "prNPC" (which the tutorial hides until it ends) "NPC<Name>": the placeholder
//     visual and the Zone-layer trigger, whose entry reaches the StationBase.
//
// To attach a station's controller, add it to the returned root, never under prNPC (a
// component on a hidden object never wakes, so its loads and timers would not run):
//   StationsBuilt st = BuildStations(w, content->stations);
//   auto& npc = st.Get(StationId::master).root->AddComponent<NPCControl>();
// and keep references to the panel widgets it fills. StationBase::isUnlock says whether the
// station is open; the root's StationBase is found with GetComponent<StationBase>().

#include <array>

#include "content/data/StationsData.h"
#include "engine/core/World.h"
#include "game/stations/StationBase.h"

namespace grimward {

struct StationRefs {
  engine::Ref<engine::GameObject> root;     // always active; controllers go here
  engine::Ref<StationBase> base;            // on root
  engine::Ref<engine::GameObject> visual;   // "prNPC/NPC<Name>": the placeholder model
  engine::Ref<engine::GameObject> trigger;  // "prNPC/NPC<Name>/Trigger"
};

struct StationsBuilt {
  engine::Ref<engine::GameObject> stations;  // "Stations", parent of the roots
  engine::Ref<engine::GameObject> prNPC;     // parent of the visuals and triggers
  std::array<StationRefs, 6> list;           // by StationId

  const StationRefs& Get(StationId id) const { return list[static_cast<std::size_t>(id)]; }
};

// The object names: "Master", "Dragon", "Eye", "Gift", "Merchant", "Wheel".
const char* StationName(StationId id);

// Builds the roots under a new "Stations" and the visuals and triggers under a new "prNPC".
StationsBuilt BuildStations(engine::World& w, const StationsData& data);

}  // namespace grimward
