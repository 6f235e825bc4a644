/*
 * Creates the hero's drone and puts controls, a ground plate and labels on the toll bridges.
 * BuildDrone makes a new object from the content's drone record and hands it a template for its
 * bolts, which is filled in when a bolt is built. BuildBridges makes no walls or zones: it looks
 * them up in WorldRefs by bridge id, so those references have to be filled before it is called.
 * Parts are tied together through refs set on the components here.
 */
#include "content/AlliesAssembly.h"

#include <string>

#include "content/TemplateBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "engine/ui/Widgets.h"
#include "game/allies/BridgeControl.h"
#include "game/allies/Drone.h"
#include "game/enemies/Traps.h"
#include "game/foundation/Layers.h"
#include "game/hero/PlayerControl.h"
#include "game/skills/MoveObj.h"

namespace grimward {

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

// Gives null when the parent has no such child, which BuildDrone uses to choose its fallback
// position.
GameObject* ChildNamed(GameObject& parent, const char* name) {
  engine::Transform* t = parent.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

// A world-space label: a small canvas that always faces the camera.
engine::Label& WorldLabel(World& w, GameObject& parent, const std::string& name, Vec3 at,
                          int fontSize, engine::Color colour) {
  GameObject& root = w.CreateEmpty(name, &parent.transform());
  // The rect has to be assigned before its size can be set through it.
  root.transform().rect = engine::RectData{};
  root.transform().rect->size = {260, 70};
  // A world position, although the object already has a parent: callers pass absolute points, not
  // offsets from the wall.
  root.transform().set_position(at);
  // Shrinks canvas units to world units: 260 x 70 at 0.025 is 6.5 x 1.75, as long as the parent is
  // not scaled.
  root.transform().set_localScale({0.025f, 0.025f, 0.025f});
  root.AddComponent<engine::Canvas>().mode = engine::Canvas::Mode::World;
  auto& label = root.AddComponent<engine::Label>();
  label.fontSize = fontSize;
  label.color = colour;
  return label;
}

}  // namespace

Drone& BuildDrone(World& w, const std::shared_ptr<const ContentSet>& content, PlayerControl& hero) {
  const DroneData& d = content->scene.drone;
  GameObject& root = w.CreateEmpty("Drone");
  root.layer = LayerIndex(GameLayer::FX);
  GameObject* point = ChildNamed(hero.gameObject(), "DronePoint");
  // Without a DronePoint on the hero the drone starts at the hero's position plus the layout's
  // offset, and its Parent is left unset below.
  root.transform().set_position(point ? point->transform().position()
                                      : hero.transform().position() + content->scene.dronePoint);
  // An empty model id gives a drone without a Model child; the muzzle and the control are still
  // added.
  if (!d.model.empty())
    TemplatePrefab(content, d.model).build(w.CreateEmpty("Model", &root.transform()), w);
  GameObject& muzzle = w.CreateEmpty("PosBullet", &root.transform());
  muzzle.transform().set_localPosition({0, -0.2f, 0.4f});

  auto& drone = root.AddComponent<Drone>();
  if (point) drone.Parent = point->ref();
  drone.PosBullet = muzzle.ref();
  drone.shootCoolDown = d.shootCoolDown;
  drone.Crit = static_cast<float>(d.crit);
  drone.rangeTurret = d.rangeTurret;
  drone.AttackusingAnimation = d.attackUsingAnimation;
  drone.layerCheckEnemy = masks::Enemy;
  // The callback completes a bolt after the template: it sets the name, the movement at the
  // drone's own bolt speed, and BoltDrone.
  drone.BulletDrone = TemplatePrefab(content, d.bolt, std::nullopt,
                                     [](GameObject& bolt, World&, const TemplateData&) {
                                       bolt.name = "BulletDrone";
                                       // A template may already bring this component; the test
                                       // keeps the bolt from getting a second one.
                                       if (!bolt.GetComponent<TakeDamageKnight>())
                                         bolt.AddComponent<TakeDamageKnight>();
                                       bolt.AddComponent<MoveObj>().speedBL = Drone::kBoltSpeed;
                                       bolt.AddComponent<BoltDrone>();
                                     });
  return drone;
}

void BuildBridges(World& w, const SceneLayout& layout, const WorldRefs& refs) {
  for (const BridgeData& b : layout.bridges) {
    auto id = static_cast<std::size_t>(b.id);
    // The id, not the place in the layout, indexes both lists. A negative id such as -1 turns into
    // a huge unsigned number in the cast, so this one test also skips it.
    if (id >= refs.bridgeLocks.size() || id >= refs.bridgeZones.size()) continue;
    GameObject* lock = refs.bridgeLocks[id].get();
    GameObject* zone = refs.bridgeZones[id].get();
    if (!lock || !zone) continue;
    // The control goes on the wall's parent, so the lock must sit under a bridge object: parent()
    // is dereferenced without a test.
    GameObject& bridge = lock->transform().parent()->gameObject();
    auto& control = bridge.AddComponent<BridgeControl>();
    control.IdBrid = b.id;
    control.DefaultCoinUnlock = b.price;
    control.CoinUnlock = b.price;
    control.WallLock = lock->ref();
    zone->AddComponent<ColBridge>().Parent = engine::RefTo(control);
    // The toll zone shows as a plate on the ground.
    GameObject& plate = w.CreateEmpty("Plate", &zone->transform());
    // Puts the plate on the floor of the zone box. For a zone 2 high the centre is at 0.02 - 1 =
    // -0.98, and with a thickness of 0.04 the plate reaches from -1 to -0.96.
    plate.transform().set_localPosition({0, 0.02f - b.zoneBox.size.y * 0.5f, 0});
    plate.transform().set_localScale({b.zoneBox.size.x, 0.04f, b.zoneBox.size.z});
    auto& mesh = plate.AddComponent<engine::MeshRenderer>();
    mesh.mesh = "box";
    mesh.material = std::make_shared<engine::Material>();
    mesh.material->name = "toll";
    mesh.material->color = {1, 0.8f, 0.25f, 0.45f};

    // The labels hang over the wall (and go with it): price above percentage, on the side of
    // the zone and on the far side.
    Vec3 wall = b.wallBox.center;
    Vec3 toZone = b.zoneBox.center - wall;
    toZone.y = 0;
    // The level direction from wall to zone, 1.6 long: a zone 3 units along +x gives {1.6, 0, 0}.
    // When the two centres are within 0.01 of each other on the ground there is no usable
    // direction to normalize, so -z is taken.
    Vec3 side = toZone.magnitude() > 0.01f ? engine::Normalized(toZone) * 1.6f : Vec3{0, 0, -1.6f};
    Vec3 top{wall.x, wall.y + b.wallBox.size.y * 0.5f, wall.z};
    const engine::Color gold{1, 0.85f, 0.3f, 1}, white{1, 1, 1, 1};
    auto label = [&](const char* name, Vec3 at, int size, engine::Color c) {
      return engine::RefTo(WorldLabel(w, *lock, name, at, size, c));
    };
    // Heights count from the wall's top edge. A wall centred at y = 1.5 and 3 high has its top at
    // 3, so the price hangs at 5.2 and the percentage at 3.9.
    control.txtCoin = label("txtCoin", top + side + Vec3{0, 2.2f, 0}, 48, gold);
    control.txtProgess = label("txtProgess", top + side + Vec3{0, 0.9f, 0}, 40, white);
    control.txtCoin2 = label("txtCoin2", top - side + Vec3{0, 2.2f, 0}, 48, gold);
    control.txtProgess2 = label("txtProgess2", top - side + Vec3{0, 0.9f, 0}, 40, white);
  }
}

}  // namespace grimward
