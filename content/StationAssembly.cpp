/*
 * Builds two object trees from the station data: roots that carry the lock and the panel to open,
 * and figures with triggers that can be hidden separately. Each trigger refers to its station's
 * StationBase, and the base refers back to the trigger and figure. The returned StationsBuilt
 * holds references to all of them, indexed by StationId.
 */
#include "content/StationAssembly.h"

#include <string>

#include "content/WorldLayout.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/foundation/Layers.h"
#include "game/state/GameControl.h"

namespace grimward {

using engine::GameObject;

namespace {

struct StationLook {
  const char* name;
  // A member pointer, so one table row can choose which panel method runs on whichever GameControl
  // is passed in later.
  void (GameControl::*show)();
  engine::Color color;
};

// By StationId.
const StationLook kLooks[] = {
    {"Master", &GameControl::ShowNPC1, {0.85f, 0.55f, 0.2f, 1}},
    {"Dragon", &GameControl::ShowNPCDragon, {0.3f, 0.55f, 0.95f, 1}},
    {"Eye", &GameControl::ShowNPCEyed, {0.6f, 0.35f, 0.85f, 1}},
    {"Gift", &GameControl::ShowNPCGift, {0.9f, 0.3f, 0.4f, 1}},
    {"Merchant", &GameControl::ShowNPMerchant, {0.35f, 0.75f, 0.4f, 1}},
    {"Wheel", &GameControl::ShowNPCWheel, {0.95f, 0.85f, 0.25f, 1}},
};

// A flat pad the size of the trigger and a standing figure in the station's colour.
void BuildVisual(engine::World& w, GameObject& npc, float radius, engine::Color color) {
  // The size is a full width, hence twice the radius: a trigger radius of 3 gives a pad 6 across.
  AddMeshPart(w, npc, "cylinder", {0, 0.02f, 0}, {2 * radius, 0.02f, 2 * radius},
              {color.r, color.g, color.b, 0.3f});
  AddMeshPart(w, npc, "capsule", {0, 1.0f, 0}, {0.9f, 1.0f, 0.9f}, color);
  AddMeshPart(w, npc, "sphere", {0, 2.3f, 0}, {0.6f, 0.6f, 0.6f}, color);
}

}  // namespace

// The id is used as an index without a range check, so it must be a real station.
const char* StationName(StationId id) { return kLooks[static_cast<std::size_t>(id)].name; }

StationsBuilt BuildStations(engine::World& w, const StationsData& data) {
  StationsBuilt out;
  GameObject& stations = w.CreateEmpty("Stations");
  GameObject& pr = w.CreateEmpty("prNPC");
  out.stations = stations.ref();
  out.prNPC = pr.ref();
  // The same index reads kLooks and writes out.list, so a new StationId needs a row in the table,
  // in enum order, and a larger array.
  for (int i = 0; i < EnumCount<StationId>(); ++i) {
    const auto id = static_cast<StationId>(i);
    const StationData& d = data.Of(id);
    const StationLook& look = kLooks[i];
    StationRefs& refs = out.list[static_cast<std::size_t>(i)];

    GameObject& root = w.CreateEmpty(std::string("Station") + look.name, &stations.transform());
    root.transform().set_position(d.position);
    auto& base = root.AddComponent<StationBase>();
    base.LevelUnlock = d.levelUnlock;
    base.checkUnlock = d.checkUnlock != StationCheck::never;
    // Copies the member pointer into the closure, which StationBase keeps after this loop has
    // moved on.
    base.show = [show = look.show](GameControl& gc) { (gc.*show)(); };

    GameObject& npc = w.CreateEmpty(std::string("NPC") + look.name, &pr.transform());
    npc.transform().set_position(d.position);
    BuildVisual(w, npc, d.triggerRadius, look.color);
    // As a child of the figure, the trigger is centred on it and is switched off along with prNPC.
    GameObject& trigger = w.CreateEmpty("Trigger", &npc.transform());
    trigger.layer = LayerIndex(GameLayer::Zone);
    auto& col = trigger.AddComponent<engine::Collider>();
    col.shape = engine::Collider::Shape::Sphere;
    col.radius = d.triggerRadius;
    col.isTrigger = true;
    trigger.AddComponent<StationTrigger>().station = engine::RefTo(base);

    // Set last because the base is created before the trigger and figure exist.
    base.trigger = trigger.ref();
    base.visual = npc.ref();
    refs = {root.ref(), engine::RefTo(base), npc.ref(), trigger.ref()};
  }
  return out;
}

}  // namespace grimward
