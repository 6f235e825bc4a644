/*
 * Turns content data into scene objects, prefabs, animator controllers and audio clips.
 * BuildFromTemplate fills a root in a fixed order, with the self-hide component last, and
 * TemplatePrefab wraps it in a callback that adds the kind's own parts afterwards. BuildVisual
 * makes joints and meshes whose names follow one rule, and VisualPartObject relies on the same
 * rule to find a part again. The rig functions convert clips through ToClip and differ in whether
 * parameters or code choose the state.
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
  // A root that is already inactive, by itself or through a parent, is filled in as it stands and
  // is not activated afterwards.
  bool live = root.activeInHierarchy();
  if (live) root.SetActive(false);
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
  for (const auto& d : c.curves) {
    engine::AnimCurve curve{d.part, d.prop, d.ease, {}};
    // A key row is a time followed by up to three values, and absent values become 0: {0.5, 30}
    // gives time 0.5 with (30, 0, 0). Empty rows are skipped because they have no time to read.
    for (const auto& k : d.keys)
      if (!k.empty())
        curve.keys.push_back(
            {k[0], {k.size() > 1 ? k[1] : 0, k.size() > 2 ? k[2] : 0, k.size() > 3 ? k[3] : 0}});
    clip.curves.push_back(std::move(curve));
  }
  return clip;
}

}  // namespace

namespace {
std::string MeshObjectName(const VisualPart& p, std::size_t i);
}  // namespace

// Parts are handled in list order, so a parent must come before its children and have a pivot,
// since only pivots make joints. A part whose parent is not found hangs straight from the holder,
// with its offset unchanged. If two joints share a name, the later one is used.
GameObject& BuildVisual(World& world, engine::Transform& parent, const Visual& visual,
                        const std::string& name) {
  GameObject& holder = world.CreateEmpty(name, &parent);
  // The joints made so far by part name, with where they sit in the model's space.
  std::vector<std::pair<const std::string*, engine::Transform*>> joints;
  for (std::size_t i = 0; i < visual.size(); ++i) {
    const VisualPart& p = visual[i];
    std::string partName = MeshObjectName(p, i);
    engine::Transform* under = &holder.transform();
    engine::Vec3 origin{};  // the model-space point `under` stands at
    for (const auto& [joint, t] : joints)
      if (!p.parent.empty() && *joint == p.parent) {
        under = t;
        // Joints are only moved here, not turned or scaled, so summing local positions up to the
        // holder gives the joint's model-space point. With joint A at (0, 1, 0) and B 0.5 above
        // it, B's origin is (0, 1.5, 0), and a child part offset to (0, 2, 0) gets the local
        // position (0, 0.5, 0).
        origin = t->localPosition();
        for (engine::Transform* up = t->parent(); up && up != &holder.transform();
             up = up->parent())
          origin = origin + up->localPosition();
      }
    engine::Vec3 at = p.offset - origin;
    if (p.pivot) {
      // The named joint turns; the mesh hangs from it where the part sits.
      GameObject& joint = world.CreateEmpty(p.name, under);
      joint.transform().set_localPosition(*p.pivot - origin);
      // The list keeps a pointer to the name inside `visual`, which stays valid because the list
      // lives only for this call.
      joints.emplace_back(&p.name, &joint.transform());
      under = &joint.transform();
      // For a pivot at (0, 1, 0) and an offset of (0, 0.6, 0) the mesh hangs 0.4 below its joint.
      at = p.offset - *p.pivot;
    }
    GameObject& go = world.CreateEmpty(partName, under);
    go.transform().set_localPosition(at);
    // Rotation and size go on the mesh object and not on the joint, so parts hung from the joint
    // are not turned or stretched with this mesh.
    go.transform().set_localEulerAngles(p.rotation);
    go.transform().set_localScale(p.size);
    auto& mesh = go.AddComponent<engine::MeshRenderer>();
    mesh.mesh = p.mesh;
    // Each part gets its own material, so changing one part's colour leaves the others alone.
    mesh.material = std::make_shared<engine::Material>();
    mesh.material->name = p.mesh;
    mesh.material->color = p.color;
  }
  // Done after the loop, so that the walk reaches the joints and meshes just made.
  SetLayerDeep(holder.transform(), parent.gameObject().layer);
  return holder;
}

namespace {
// Unnamed parts take mesh and index, so a "box" at index 2 is "box2". With a pivot the joint owns
// the plain name: "arm" is the joint and "armMesh" its mesh. The index must be the part's place in
// the full list, or a later lookup misses it.
std::string MeshObjectName(const VisualPart& p, std::size_t i) {
  std::string name = p.name.empty() ? p.mesh + std::to_string(i) : p.name;
  return p.pivot ? name + "Mesh" : name;
}

// Searches depth first below t, leaving out t itself, and returns the first match, so a repeated
// name hides the later ones.
GameObject* FindDeep(engine::Transform& t, const std::string& name) {
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform& c = t.GetChild(i);
    if (c.gameObject().name == name) return &c.gameObject();
    if (GameObject* found = FindDeep(c, name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* VisualPartObject(engine::Transform& visual, const Visual& parts, std::size_t i) {
  return i < parts.size() ? FindDeep(visual, MeshObjectName(parts[i], i)) : nullptr;
}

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
  // Set before any child is built, because the visual and the looks copy their layer from the
  // root.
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
    body.isKinematic = !t.body->gravity;
  }
  if (!t.visual.empty()) BuildVisual(world, root.transform(), t.visual);
  if (!t.looks.empty()) {
    GameObject& looks = world.CreateEmpty(kLooksChild, &root.transform());
    looks.layer = root.layer;
    for (std::size_t i = 0; i < t.looks.size(); ++i)
      BuildVisual(world, looks.transform(), t.looks[i], "Look" + std::to_string(i));
    // The looks are all built side by side; this leaves only the first one active.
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
  // The callback may run many times after this function returns, so it captures the id, pool and
  // extra by value and shares ownership of the content.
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
  // A state's position in the rig is its StatusAnim value: the third state plays at 2. Reordering
  // the rig's states therefore changes what the code's numbers select.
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
    // The empty looping state has to be index 0 and the clip index 1, as the two transitions below
    // name them by number.
    overlay.states.push_back({"none", 1, true, {}});
    overlay.states.push_back(ToClip(clip));
    overlay.transitions.push_back({-1, 1, {{param, engine::AnimCondition::BoolIs, 1}}});
    overlay.transitions.push_back({-1, 0, {{param, engine::AnimCondition::BoolIs, 0}}});
    ctl->layers.push_back(std::move(overlay));
    ctl->boolDefaults[param] = false;
  }
  return ctl;
}

std::shared_ptr<const engine::AnimController> BuildClipController(const RigData& rig) {
  auto ctl = std::make_shared<engine::AnimController>();
  engine::AnimLayer base;
  for (const auto& state : rig.states) base.states.push_back(ToClip(state));
  ctl->layers.push_back(std::move(base));
  return ctl;
}

engine::ClipRef ClipOf(const ContentSet& content, const std::string& id) {
  auto it = content.audio.clips.find(id);
  // An id without an entry still gives a clip, with a length of 0.2, so callers need no null
  // check.
  float length = it == content.audio.clips.end() ? 0.2f : it->second.length;
  return std::make_shared<const engine::AudioClip>(engine::AudioClip{id, length});
}

}  // namespace grimward
