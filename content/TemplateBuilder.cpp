/*
 * Builds live objects and animation controllers from template data. TemplatePrefab wraps an id in
 * a prefab; when an instance is created it looks the template up, lets BuildFromTemplate add the
 * parts, and then runs the caller's extra function for kind-specific components. The root's layer
 * is set before any visual, because child parts copy it from their parent.
 */
#include "content/TemplateBuilder.h"

#include "engine/physics/Physics.h"
#include "engine/render/Components.h"
#include "game/foundation/AutoHide.h"

namespace grimward {

using engine::GameObject;
using engine::World;

namespace {

void SetLayerDeep(engine::Transform& t, int layer) {
  t.gameObject().layer = layer;
  for (int i = 0; i < t.childCount(); ++i) SetLayerDeep(t.GetChild(i), layer);
}

// The self-hide components start their wait when enabled, so on a live object they must be
// filled in while it is inactive.
void AddSelfHide(GameObject& root, const SelfHideData& s, std::optional<PoolType> pool) {
  bool live = root.activeInHierarchy();
  if (live) root.SetActive(false);
  // Pool mode without a pool type cannot return the object anywhere, so it falls through to the
  // last branch and the object is merely hidden.
  if (s.mode == HideMode::pool && pool) {
    auto& h = root.AddComponent<AutoHidePool>();
    h.type = *pool;
    h.time = s.time;
  } else if (s.mode == HideMode::destroy) {
    root.AddComponent<AutoDestroy>().time = s.time;
  } else {
    root.AddComponent<AutoHideObj>().time = s.time;
  }
  if (live) root.SetActive(true);
}

engine::AnimClip ToClip(const ClipData& c) {
  engine::AnimClip clip{c.clip, c.len, c.loop, {}};
  for (const auto& e : c.events) clip.events.push_back({e.t, e.call});
  return clip;
}

}  // namespace

GameObject& BuildVisual(World& world, engine::Transform& parent, const Visual& visual,
                        const std::string& name) {
  GameObject& holder = world.CreateEmpty(name, &parent);
  for (std::size_t i = 0; i < visual.size(); ++i) {
    const VisualPart& p = visual[i];
    // The index keeps names distinct when a mesh repeats: two parts using "cube" become "cube0"
    // and "cube1".
    GameObject& go = world.CreateEmpty(p.mesh + std::to_string(i), &holder.transform());
    go.transform().set_localPosition(p.offset);
    go.transform().set_localEulerAngles(p.rotation);
    go.transform().set_localScale(p.size);
    auto& mesh = go.AddComponent<engine::MeshRenderer>();
    mesh.mesh = p.mesh;
    // Each part gets a material of its own, so recolouring one leaves the others alone.
    mesh.material = std::make_shared<engine::Material>();
    mesh.material->name = p.mesh;
    mesh.material->color = p.color;
  }
  // Done after the loop, so it reaches every part just created.
  SetLayerDeep(holder.transform(), parent.gameObject().layer);
  return holder;
}

// Shows exactly one look. An index outside the range falls back to the first: with three looks,
// both 5 and -1 show look 0. Returns false only when there are no looks to choose from.
bool ShowLook(GameObject& root, int index) {
  engine::Transform* looks = root.transform().Find(kLooksChild);
  if (!looks || looks->childCount() == 0) return false;
  if (index < 0 || index >= looks->childCount()) index = 0;
  for (int i = 0; i < looks->childCount(); ++i)
    looks->GetChild(i).gameObject().SetActive(i == index);
  return true;
}

void BuildFromTemplate(GameObject& root, World& world, const TemplateData& t,
                       std::optional<PoolType> pool) {
  root.tag = t.tag;
  root.layer = LayerIndex(t.layer);
  if (t.collider) {
    const ColliderData& c = *t.collider;
    auto& col = root.AddComponent<engine::Collider>();
    col.shape = c.shape;
    col.radius = c.radius;
    col.height = c.height;
    col.size = c.size;
    col.center = c.center;
    col.isTrigger = c.trigger;
  }
  if (t.body) {
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.useGravity = t.body->gravity;
    // A body without gravity is made kinematic, so the two flags are always opposite.
    body.isKinematic = !t.body->gravity;
  }
  if (!t.visual.empty()) BuildVisual(world, root.transform(), t.visual);
  if (!t.looks.empty()) {
    GameObject& looks = world.CreateEmpty(kLooksChild, &root.transform());
    // The holder needs the layer before its looks are built, since BuildVisual copies it from
    // here.
    looks.layer = root.layer;
    for (std::size_t i = 0; i < t.looks.size(); ++i)
      BuildVisual(world, looks.transform(), t.looks[i], "Look" + std::to_string(i));
    ShowLook(root, 0);
  }
  if (t.params.line) {
    auto& line = root.AddComponent<engine::LineRenderer>();
    line.width = t.params.line->width;
    line.color = t.params.line->color;
  }
  // Last, so the wait starts once the object is complete.
  if (t.selfHide) AddSelfHide(root, *t.selfHide, pool);
}

engine::Prefab TemplatePrefab(std::shared_ptr<const ContentSet> content, const std::string& id,
                              std::optional<PoolType> pool, TemplateExtra extra) {
  // Everything is captured by value, because the prefab outlives this call; the captured pointer
  // also keeps the content alive.
  return {id, true, [content, id, pool, extra](GameObject& root, World& world) {
            const TemplateData* t = content ? content->Template(id) : nullptr;
            if (!t) return;  // the loader guarantees every referenced id
            BuildFromTemplate(root, world, *t, pool);
            if (extra) extra(root, world, *t);
          }};
}

std::shared_ptr<const engine::AnimController> BuildAnimController(const RigData& rig) {
  auto ctl = std::make_shared<engine::AnimController>();
  engine::AnimLayer base;
  // State i is entered when StatusAnim equals i, so the order of the rig's states is the numbering
  // game code must use. The source is -1 and not a state index, so a change does not depend on the
  // state being played. The default of 0 selects the first state.
  for (std::size_t i = 0; i < rig.states.size(); ++i) {
    base.states.push_back(ToClip(rig.states[i]));
    base.transitions.push_back(
        {-1,
         static_cast<int>(i),
         {{"StatusAnim", engine::AnimCondition::IntEq, static_cast<int>(i)}}});
  }
  ctl->layers.push_back(std::move(base));
  ctl->intDefaults["StatusAnim"] = 0;
  for (const auto& [param, clip] : rig.overlays) {
    engine::AnimLayer overlay;
    // Every overlay is a layer with two states: 0 is an empty placeholder and 1 the real clip. Its
    // bool parameter switches between them and starts false, so overlays begin at rest.
    overlay.states.push_back({"none", 1, true, {}});
    overlay.states.push_back(ToClip(clip));
    overlay.transitions.push_back({-1, 1, {{param, engine::AnimCondition::BoolIs, 1}}});
    overlay.transitions.push_back({-1, 0, {{param, engine::AnimCondition::BoolIs, 0}}});
    ctl->layers.push_back(std::move(overlay));
    ctl->boolDefaults[param] = false;
  }
  return ctl;
}

// Holds only the states, without transitions or parameters, so whoever uses it has to choose the
// clip directly.
std::shared_ptr<const engine::AnimController> BuildClipController(const RigData& rig) {
  auto ctl = std::make_shared<engine::AnimController>();
  engine::AnimLayer base;
  for (const auto& state : rig.states) base.states.push_back(ToClip(state));
  ctl->layers.push_back(std::move(base));
  return ctl;
}

engine::ClipRef ClipOf(const ContentSet& content, const std::string& id) {
  auto it = content.audio.clips.find(id);
  // An unknown id still yields a clip, with a length of 0.2, so callers never get null.
  float length = it == content.audio.clips.end() ? 0.2f : it->second.length;
  return std::make_shared<const engine::AudioClip>(engine::AudioClip{id, length});
}

}  // namespace grimward
