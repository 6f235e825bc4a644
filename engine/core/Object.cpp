/*
 * Takes scene objects from creation to release, delivering lifecycle hooks whenever their active
 * state changes. Creation, SetActive and Release all end in Refresh, which compares the state an
 * object should have with the one last delivered and calls Activate or Deactivate, and these walk
 * down the children. Hooks run inside those calls and may change the same objects, so the walks
 * use indexes and test the flags again after a hook. Destroy marks and detaches at once, while
 * FreeDestroyed later frees the memory, so raw pointers stay usable in between.
 */
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// Components and scene objects: making, activating, destroying and finding them.

// ---------------------------------------------------------------- Component

Transform& Component::transform() const { return go_->transform(); }
World& Component::world() const { return go_->world(); }

bool Component::isActiveAndEnabled() const {
  // destroyed_ is tested separately because activeInHierarchy_ stays true during Destroy until
  // that object's own OnDisable calls have run.
  return enabled_ && !go_->destroyed_ && go_->activeInHierarchy_;
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // In these states only the flag is stored, and Activate reads it later. The awoken_ test covers
  // a component switched by a sibling's Awake before its own has run: the object already counts as
  // active, but OnEnable must not come before Awake.
  if (go_->destroyed_ || go_->pendingInit_ || !go_->activeInHierarchy_ || !awoken_) return;
  if (on && !live_) {
    go_->world_->EnableComponent(*this);
  } else if (!on && live_) {
    go_->world_->DisableComponent(*this);
  }
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(&world), transform_(*this) {}
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (destroyed_ || pendingInit_) return;
  world_->Refresh(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // Set before OnAttach, which may run Awake, and Awake may need its object.
  c->go_ = this;
  components_.push_back(std::move(c));
  world_->OnAttach(*this, ref);
}

bool GameObject::SendMessage(std::string_view message) {
  if (destroyed_) return false;
  bool handled = false;
  // A handler may add components, which can move the vector's storage; an index survives that, and
  // the newcomers get the message too.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i]->OnMessage(message)) handled = true;
    if (destroyed_) break;
  }
  return handled;
}

// ---------------------------------------------------------------- World: objects

Handle World::Allocate(GameObject* go) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot].obj.reset(go);
  // MarkDestroyed raises the slot's generation, so an old handle to a reused slot no longer
  // matches: if slot 3 was handed out with generation 4, its next object gets 5.
  return {serial_, slot, slots_[slot].generation};
}

GameObject& World::CreateEmpty(std::string name, Transform* parent) {
  auto* go = new GameObject(*this, std::move(name));
  go->handle_ = Allocate(go);
  go->creation_ = nextCreation_++;
  if (holdDepth_ > 0) {
    go->pendingInit_ = true;
    heldObjects_.push_back(go);
  }
  // The parent is linked before Refresh, which reads the parent's active state.
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
  } else {
    roots_.push_back(go);
  }
  if (!go->pendingInit_) Refresh(*go);
  // Made under an object that is already gone: it goes with it.
  if (parent && parent->go_->destroyed_) Destroy(*go);
  return *go;
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  // Holding back the hooks lets build finish the whole tree, and SetParent place it, before the
  // first Awake runs.
  Hold();
  GameObject& root = CreateEmpty(prefab.name, nullptr);
  root.activeSelf_ = prefab.activeOnCreate;
  if (prefab.build) prefab.build(root, *this);
  if (parent) root.transform_.SetParent(parent, worldPositionStays);
  Release();
  return root;
}

void World::Release() {
  if (--holdDepth_ > 0) return;
  // Taken out first, so that hooks run below can start a new hold with an empty list.
  auto held = std::move(heldObjects_);
  heldObjects_.clear();
  std::vector<GameObject*> tops;
  for (auto* go : held) {
    Transform* p = go->transform_.parent_;
    // Only objects without a held parent are refreshed here, since Activate reaches the rest. With
    // A holding B, and C made under a live D, the tops are A and C.
    if (!p || !p->go_->pendingInit_) tops.push_back(go);
  }
  // Cleared for all before the first Refresh, which skips pending objects and would leave held
  // children inactive.
  for (auto* go : held) go->pendingInit_ = false;
  for (auto* go : tops)
    if (!go->destroyed_) Refresh(*go);
}

void World::OnAttach(GameObject& go, Component& c) {
  components_.push_back(&c);
  // The slot indexes both updaters_ and ready_, so the two must grow together.
  c.updateSlot_ = static_cast<std::uint32_t>(updaters_.size());
  updaters_.push_back(&c);
  ready_.push_back(0);
  if (go.pendingInit_ || go.destroyed_ || !go.activeInHierarchy_) return;
  c.awoken_ = true;
  c.createdFrame_ = time_.frameCount_;
  c.Awake();
  if (c.enabled_ && !c.live_ && go.activeInHierarchy_ && !go.destroyed_) EnableComponent(c);
}

void World::Refresh(GameObject& go) {
  if (go.destroyed_ || go.pendingInit_) return;
  Transform* p = go.transform_.parent_;
  bool desired = go.activeSelf_ && (!p || p->go_->activeInHierarchy_);
  if (desired && !go.activeInHierarchy_) {
    Activate(go);
  } else if (!desired && go.activeInHierarchy_) {
    Deactivate(go);
  }
}

void World::Activate(GameObject& go) {
  // Set before any hook, so a SetActive(false) made inside one is seen as a change and handled by
  // a nested Deactivate.
  go.activeInHierarchy_ = true;
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.createdFrame_ = time_.frameCount_;
      c.Awake();
      if (!go.activeInHierarchy_ || go.destroyed_) return;
    }
    // Awake may already have enabled the component through set_enabled; the live_ test prevents a
    // second OnEnable.
    if (c.enabled_ && !c.live_) {
      EnableComponent(c);
      if (!go.activeInHierarchy_ || go.destroyed_) return;
    }
  }
  for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) {
    GameObject& child = *go.transform_.children_[i]->go_;
    Refresh(child);
    if (!go.activeInHierarchy_ || go.destroyed_) return;
  }
}

void World::Deactivate(GameObject& go) {
  go.activeInHierarchy_ = false;
  CancelRoutines(go);
  // A handler may switch the object back on (that nested call re-enabled what was already
  // disabled) or destroy it: either way the rest is settled.
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.live_) DisableComponent(c);
    if (go.activeInHierarchy_ || go.destroyed_) return;
  }
  for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) {
    GameObject& child = *go.transform_.children_[i]->go_;
    // activeSelf_ of the child is left alone, so it comes back with its parent if it was on by
    // itself.
    if (child.activeInHierarchy_) Deactivate(child);
    if (go.activeInHierarchy_ || go.destroyed_) return;
  }
}

void World::EnableComponent(Component& c) {
  c.live_ = true;
  NoteReady(c);
  // Switching off and on again before Start must not queue the component twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  c.live_ = false;
  NoteReady(c);
  c.OnDisable();
}

void World::Destroy(GameObject& go) {
  if (go.destroyed_) return;
  std::vector<GameObject*> subtree;
  // The whole subtree is marked before any hook, so a hook that destroys one of these objects
  // again returns at once.
  MarkDestroyed(go, subtree);
  for (auto* o : subtree) {
    CancelRoutines(*o);
    for (auto& c : o->components_)
      if (c->live_) DisableComponent(*c);
    o->activeInHierarchy_ = false;
  }
  // Starts after every OnDisable in the subtree is done; components that never had Awake get no
  // OnDestroy.
  for (auto* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_) c->OnDestroy();
  Transform& t = go.transform_;
  if (t.parent_) {
    auto& sib = t.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
    t.parent_ = nullptr;
    t.Changed();
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &go), roots_.end());
  }
  for (auto* o : subtree) pendingFree_.push_back(o);
  componentsDirty_ = true;
}

void World::MarkDestroyed(GameObject& go, std::vector<GameObject*>& out) {
  go.destroyed_ = true;
  ++slots_[go.handle_.slot].generation;
  out.push_back(&go);
  for (auto* c : go.transform_.children_) MarkDestroyed(*c->go_, out);
}

void World::FreeDestroyed() {
  if (!componentsDirty_ && pendingFree_.empty()) return;
  // Reads the owning object, so the lists must be purged before the objects are freed below.
  auto gone = [](Component* c) { return c->go_->destroyed_; };
  components_.erase(std::remove_if(components_.begin(), components_.end(), gone),
                    components_.end());
  CompactUpdaters(+gone);
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), gone),
                    startQueue_.end());
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
      routines_.end());
  for (auto* go : pendingFree_) {
    std::uint32_t slot = go->handle_.slot;
    slots_[slot].obj.reset();
    freeSlots_.push_back(slot);
  }
  pendingFree_.clear();
  componentsDirty_ = false;
}

// The mark goes on the root, so a call on a child keeps its whole tree.
void World::DontDestroyOnLoad(GameObject& go) { go.transform_.root().go_->survivor_ = true; }

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto* r : roots_)
    if (!r->destroyed_) out.push_back(r);
  return out;
}

GameObject* World::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto* r : roots_) {
    if (r->destroyed_ || r->name != first) continue;
    if (slash == std::string_view::npos) return r;
    // For "A/B/C" the root is A and "B/C" is searched below it; if that fails, the next root of
    // the same name is tried.
    if (Transform* t = r->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  // Called every frame over every object: one look through each slot's pointer.
  for (const Slot& s : slots_) {
    GameObject* go = s.obj.get();
    if (go && !go->destroyed_ && go->activeInHierarchy_ && go->tag == tag) out.push_back(go);
  }
  // Callers take the first match or act on each in turn: a free slot's reuse must not decide.
  std::sort(out.begin(), out.end(),
            [](const GameObject* a, const GameObject* b) { return a->creation_ < b->creation_; });
  return out;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  return World::current().Instantiate(prefab, parent, worldPositionStays);
}
void Destroy(GameObject& go) { go.world().Destroy(go); }
void DontDestroyOnLoad(GameObject& go) { go.world().DontDestroyOnLoad(go); }

}  // namespace engine
