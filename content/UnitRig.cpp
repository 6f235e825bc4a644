/*
 * Assembles the body and model chain that units share. AddUnitBody puts the physics and walking
 * components on the root, and BuildUnitRig makes the child objects and points the unit's fields at
 * them. The unit component must already exist when BuildUnitRig runs, since it is passed in by
 * reference.
 */
#include "content/UnitRig.h"

#include "content/TemplateBuilder.h"

namespace grimward {

using engine::GameObject;
using engine::World;

void SetUnitCapsule(engine::Collider& c, float radius, float height, bool trigger) {
  c.shape = engine::Collider::Shape::Capsule;
  c.radius = radius;
  c.height = height;
  // Raised by half the height so that the capsule's foot is at the origin: a height of 2 puts the
  // centre at y 1 and spans 0 to 2.
  c.center = {0, height / 2, 0};
  c.isTrigger = trigger;
}

UnitBody AddUnitBody(GameObject& root, float radius, float height, float walkSpeed,
                     float agentRadius) {
  auto& col = root.AddComponent<engine::Collider>();
  SetUnitCapsule(col, radius, height);
  root.AddComponent<engine::Rigidbody>().isKinematic = true;
  auto& agent = root.AddComponent<engine::NavAgent>();
  agent.speed = walkSpeed;
  agent.radius = agentRadius;
  return {col, agent};
}

engine::MeshRenderer& BuildUnitModel(World& w, GameObject& model, const Visual& parts,
                                     const std::string& name) {
  if (parts.empty()) {
    auto& mesh = model.AddComponent<engine::MeshRenderer>();
    mesh.mesh = "capsule";
    mesh.material = std::make_shared<engine::Material>();
    mesh.material->name = name + "_skin";
    return mesh;
  }
  // The first part shows the stun tint.
  GameObject& built = BuildVisual(w, model.transform(), parts);
  // The parts are not empty here, so BuildVisual has made at least one renderer to find.
  return *built.GetComponentInChildren<engine::MeshRenderer>(true);
}

void BuildUnitRig(World& w, GameObject& root, enemies::UnitBase& unit, const UnitRig& rig) {
  GameObject& container = w.CreateEmpty("Container", &root.transform());
  unit.Container = container.ref();
  GameObject& body = w.CreateEmpty("Body", &container.transform());
  unit.Body = body.ref();
  GameObject& model = w.CreateEmpty("Model", &body.transform());
  unit.MeshEnemy = engine::RefTo(BuildUnitModel(w, model, rig.model, rig.name));
  auto& anim = model.AddComponent<engine::Animator>();
  anim.controller = rig.controller;
  unit.Anim = engine::RefTo(anim);
  if (rig.addEvents) rig.addEvents(model);
  // The muzzle sits beside Model, not under it, so its place does not depend on which parts the
  // model has.
  GameObject& muzzle = w.CreateEmpty("PosBullet", &body.transform());
  muzzle.transform().set_localPosition(rig.muzzle);
  unit.PosBullet = muzzle.ref();
}

}  // namespace grimward
