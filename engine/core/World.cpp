#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "engine/services/SettingsStore.h"

namespace engine {

namespace {
// Index = world serial; null once that world is gone. Serials are never reused.
std::vector<World*>& Worlds() {
  static std::vector<World*> worlds{nullptr};
  return worlds;
}
World* gCurrent = nullptr;

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool HandleAlive(const Handle& h) {
  auto& worlds = Worlds();
  if (h.world == 0 || h.world >= worlds.size() || !worlds[h.world]) return false;
  return worlds[h.world]->IsAlive(h);
}

double Time::realtimeSinceStartup() const {
  if (realtimeSource) return realtimeSource();
  return SteadySeconds() - realStart_;
}

// ---------------------------------------------------------------- Routine

Routine& Routine::Do(std::function<void()> f) {
  steps_.push_back({Step::Do, std::move(f), {}, {}, 0});
  return *this;
}
Routine& Routine::DoIf(std::function<bool()> f) {
  steps_.push_back({Step::DoIf, {}, std::move(f), {}, 0});
  return *this;
}
Routine& Routine::Wait(float seconds) {
  steps_.push_back({Step::Wait, {}, {}, {}, seconds});
  return *this;
}
Routine& Routine::Wait(std::function<float()> seconds) {
  steps_.push_back({Step::WaitFn, {}, {}, std::move(seconds), 0});
  return *this;
}
Routine& Routine::WaitFrame() {
  steps_.push_back({Step::WaitFrame, {}, {}, {}, 0});
  return *this;
}
Routine& Routine::WaitUntil(std::function<bool()> pred) {
  steps_.push_back({Step::WaitUntil, {}, std::move(pred), {}, 0});
  return *this;
}
Routine& Routine::Loop() {
  steps_.push_back({Step::Loop, {}, {}, {}, 0});
  return *this;
}

// ---------------------------------------------------------------- Component

Transform& Component::transform() const { return go_->transform(); }
World& Component::world() const { return go_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !go_->destroyed_ && go_->activeInHierarchy_;
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (go_->destroyed_ || go_->pendingInit_ || !go_->activeInHierarchy_ || !awoken_) return;
  if (on && !live_) {
    go_->world_->EnableComponent(*this);
  } else if (!on && live_) {
    go_->world_->DisableComponent(*this);
  }
}

RoutineId Component::Invoke(float seconds, std::function<void()> step) {
  return StartRoutine(Routine().Wait(seconds).Do(std::move(step)));
}

RoutineId Component::NextFrame(std::function<void()> step) {
  return StartRoutine(Routine().WaitFrame().Do(std::move(step)));
}

RoutineId Component::StartRoutine(Routine r) {
  return go_->world_->AddRoutine(*this, std::move(r));
}
void Component::StopRoutine(RoutineId id) { go_->world_->CancelRoutine(id); }
bool Component::IsRunning(RoutineId id) const { return go_->world_->RoutineRunning(id); }

void Component::StopAllRoutines() {
  if (routineCount_ == 0) return;
  for (auto& r : go_->world_->routines_) {
    if (!r->done && r->owner == this) {
      r->done = true;
      --routineCount_;
    }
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
  c->go_ = this;
  components_.push_back(std::move(c));
  world_->OnAttach(*this, ref);
}

bool GameObject::SendMessage(std::string_view message) {
  if (destroyed_) return false;
  bool handled = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i]->OnMessage(message)) handled = true;
    if (destroyed_) break;
  }
  return handled;
}

// ---------------------------------------------------------------- Transform

Vec3 Transform::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::set_rotation(Quat q) {
  localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 d = rotation().inverse() * (world - position());
  Vec3 s = lossyScale();
  auto safe = [](float v, float by) { return by == 0.0f ? 0.0f : v / by; };
  return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

void Transform::Translate(Vec3 d, Space s) {
  set_position(position() + (s == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(Vec3 eulerDegrees, Space s) {
  Quat q = Quat::Euler(eulerDegrees);
  if (s == Space::Self) {
    localRotation_ = (localRotation_ * q).normalized();
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::LookAlong(Vec3 dir) {
  if (dir.magnitude() <= kNormalizeEpsilon) return;
  set_rotation(Quat::LookRotation(dir));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || go_->destroyed_) return;
  if (p && p->IsChildOf(*this)) return;  // would make a cycle
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  World& w = *go_->world_;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else {
    w.roots_.erase(std::remove(w.roots_.begin(), w.roots_.end(), go_), w.roots_.end());
  }
  parent_ = p;
  if (p) {
    p->children_.push_back(this);
  } else {
    w.roots_.push_back(go_);
  }
  if (worldPositionStays) {
    set_position(wp);
    set_rotation(wr);
    Vec3 ps = p ? p->lossyScale() : Vec3::one();
    auto safe = [](float v, float by) { return by == 0.0f ? v : v / by; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
  if (!go_->pendingInit_) w.Refresh(*go_);
}

int Transform::GetSiblingIndex() const {
  const World& w = *go_->world_;
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  auto it = std::find(w.roots_.begin(), w.roots_.end(), go_);
  return static_cast<int>(it - w.roots_.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [&](auto& list, auto* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else {
    move(go_->world_->roots_, go_);
  }
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (auto* c : cur->children_) {
      if (c->go_->name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
  auto kids = children_;
  for (auto* c : kids) c->SetParent(nullptr, true);
}

// ---------------------------------------------------------------- World

World::World(Services services, std::uint32_t seed) : services_(services), random_(seed) {
  auto& worlds = Worlds();
  serial_ = static_cast<std::uint32_t>(worlds.size());
  worlds.push_back(this);
  gCurrent = this;
  time_.realStart_ = SteadySeconds();
}

World::~World() {
  auto& worlds = Worlds();
  worlds[serial_] = nullptr;
  if (gCurrent == this) {
    // The newest world that still lives becomes current again.
    gCurrent = nullptr;
    for (auto it = worlds.rbegin(); it != worlds.rend() && !gCurrent; ++it) gCurrent = *it;
  }
  modules_.clear();
  routines_.clear();
  components_.clear();
  startQueue_.clear();
  roots_.clear();
  slots_.clear();
}

World& World::current() {
  if (!gCurrent) {
    std::fprintf(stderr, "engine: no world exists\n");
    std::abort();
  }
  return *gCurrent;
}

World* World::currentOrNull() { return gCurrent; }

bool World::IsAlive(const Handle& h) const {
  return h.world == serial_ && h.slot < slots_.size() &&
         slots_[h.slot].generation == h.generation && slots_[h.slot].obj != nullptr;
}

std::size_t World::objectCount() const {
  std::size_t n = 0;
  for (auto& s : slots_)
    if (s.obj && !s.obj->destroyed_) ++n;
  return n;
}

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
  return {serial_, slot, slots_[slot].generation};
}

GameObject& World::CreateEmpty(std::string name, Transform* parent) {
  auto* go = new GameObject(*this, std::move(name));
  go->handle_ = Allocate(go);
  if (holdDepth_ > 0) {
    go->pendingInit_ = true;
    heldObjects_.push_back(go);
  }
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
  auto held = std::move(heldObjects_);
  heldObjects_.clear();
  std::vector<GameObject*> tops;
  for (auto* go : held) {
    Transform* p = go->transform_.parent_;
    if (!p || !p->go_->pendingInit_) tops.push_back(go);
  }
  for (auto* go : held) go->pendingInit_ = false;
  for (auto* go : tops)
    if (!go->destroyed_) Refresh(*go);
}

void World::OnAttach(GameObject& go, Component& c) {
  components_.push_back(&c);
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
  go.activeInHierarchy_ = true;
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.createdFrame_ = time_.frameCount_;
      c.Awake();
      if (!go.activeInHierarchy_ || go.destroyed_) return;
    }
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
    if (child.activeInHierarchy_) Deactivate(child);
    if (go.activeInHierarchy_ || go.destroyed_) return;
  }
}

void World::EnableComponent(Component& c) {
  c.live_ = true;
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  c.live_ = false;
  c.OnDisable();
}

void World::Destroy(GameObject& go) {
  if (go.destroyed_) return;
  std::vector<GameObject*> subtree;
  MarkDestroyed(go, subtree);
  for (auto* o : subtree) {
    CancelRoutines(*o);
    for (auto& c : o->components_)
      if (c->live_) DisableComponent(*c);
    o->activeInHierarchy_ = false;
  }
  for (auto* o : subtree)
    for (auto& c : o->components_)
      if (c->awoken_) c->OnDestroy();
  Transform& t = go.transform_;
  if (t.parent_) {
    auto& sib = t.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
    t.parent_ = nullptr;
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
  auto gone = [](Component* c) { return c->go_->destroyed_; };
  components_.erase(std::remove_if(components_.begin(), components_.end(), gone),
                    components_.end());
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
    if (Transform* t = r->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& s : slots_)
    if (s.obj && !s.obj->destroyed_ && s.obj->activeInHierarchy_ && s.obj->tag == tag)
      out.push_back(s.obj.get());
  return out;
}

// ---- scenes

void World::RegisterScene(int buildIndex, std::function<void(World&)> builder) {
  scenes_[buildIndex] = std::move(builder);
}

void World::LoadScene(int buildIndex) { DoLoadScene(buildIndex); }
void World::ReloadActiveSceneAsync() { pendingScene_ = activeScene_; }
void World::LoadSceneAsync(int buildIndex) { pendingScene_ = buildIndex; }

void World::DoLoadScene(int buildIndex) {
  auto it = scenes_.find(buildIndex);
  if (it == scenes_.end()) {
    Log().Error("scene {} is not registered", buildIndex);
    return;
  }
  // The old scene is gone before anything of the new one exists, including what its own
  // teardown made. When a teardown keeps making objects, later ones are made inert (no
  // callbacks at all) and removed with it.
  bool inert = false;
  for (int round = 0;; ++round) {
    std::vector<GameObject*> doomed;
    for (auto* r : roots())
      if (!r->survivor_) doomed.push_back(r);
    if (doomed.empty()) break;
    if (round == kTeardownRounds) {
      Log().Error("scene teardown keeps making objects; the rest is removed unstarted");
      Hold();
      inert = true;
    }
    for (auto* r : doomed) Destroy(*r);
  }
  if (inert) Release();
  activeScene_ = buildIndex;
  ++sceneLoads_;
  Hold();
  it->second(*this);
  Release();
}

// ---- frame

void World::SendAppPause(bool paused) {
  pendingApp_.push_back(paused ? AppEvent::Pause : AppEvent::Resume);
}
void World::SendAppQuit() { pendingApp_.push_back(AppEvent::Quit); }
void World::QueueInput(std::function<void()> action) { pendingInput_.push_back(std::move(action)); }

int World::AddSystem(Phase phase, std::function<void(World&)> system) {
  systems_.push_back({nextSystemId_, phase, std::move(system)});
  return nextSystemId_++;
}

void World::RemoveSystem(int id) {
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                [id](const System& s) { return s.id == id; }),
                 systems_.end());
}

void World::Step(float dt) {
  if (pendingScene_ >= 0) {
    int scene = pendingScene_;
    pendingScene_ = -1;
    DoLoadScene(scene);
  }
  time_.time_ += dt;
  time_.deltaTime_ = dt;
  ++time_.frameCount_;
  DeliverAppEvents();
  auto input = std::move(pendingInput_);
  pendingInput_.clear();
  for (auto& action : input) action();
  RunStarts();
  RunSystems(Phase::Physics);
  RunUpdates();
  RunRoutines();
  RunSystems(Phase::Navigation);
  RunSystems(Phase::Animation);
  RunSystems(Phase::Tweens);
  if (services_.http) services_.http->Poll();
  RunSystems(Phase::Network);
  FreeDestroyed();
}

void World::DeliverAppEvents() {
  auto events = std::move(pendingApp_);
  pendingApp_.clear();
  for (AppEvent e : events) {
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c->go_->destroyed_ || !c->live_) continue;
      if (e == AppEvent::Quit) {
        c->OnApplicationQuit();
      } else {
        c->OnApplicationPause(e == AppEvent::Pause);
      }
    }
    // The store keeps whatever was set when the app goes to the background or ends.
    if (e != AppEvent::Resume && services_.store) services_.store->Save();
  }
}

void World::RunSystems(Phase phase) {
  for (std::size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].phase == phase) systems_[i].run(*this);
}

void World::RunStarts() {
  while (!startQueue_.empty()) {
    auto batch = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : batch) {
      c->startQueued_ = false;
      if (c->started_ || !c->live_ || !c->enabled_ || c->go_->destroyed_ ||
          !c->go_->activeInHierarchy_) {
        continue;
      }
      c->started_ = true;
      c->Start();
    }
  }
}

void World::RunUpdates() {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Created in this frame (by input or by a Start): its first Update is next frame.
    if (!c->started_ || !c->live_ || !c->enabled_ || c->go_->destroyed_ ||
        !c->go_->activeInHierarchy_ || c->createdFrame_ == time_.frameCount_) {
      continue;
    }
    c->Update();
  }
}

// ---- routines

RoutineId World::AddRoutine(Component& owner, Routine r) {
  if (owner.go_->destroyed_ || !owner.go_->activeInHierarchy_) {
    Log().Warning("routine not started: \"{}\" is not active", owner.go_->name);
    return 0;
  }
  auto ar = std::make_unique<ActiveRoutine>();
  ar->id = nextRoutineId_++;
  ar->owner = &owner;
  ar->ownerHandle = owner.go_->handle_;
  ar->routine = std::move(r);
  ar->order = nextRoutineOrder_++;
  ++owner.routineCount_;
  ActiveRoutine* raw = ar.get();
  routines_.push_back(std::move(ar));
  RoutineId id = raw->id;
  Advance(*raw);
  return id;
}

bool World::Advance(ActiveRoutine& r) {
  auto finish = [&] {
    if (!r.done) {
      r.done = true;
      --r.owner->routineCount_;
    }
    return false;
  };
  int loops = 0;
  auto& steps = r.routine.steps_;
  while (r.pc < steps.size()) {
    if (r.done) return false;
    if (!IsAlive(r.ownerHandle) || !r.owner->go_->activeInHierarchy_) return finish();
    auto& s = steps[r.pc++];
    switch (s.kind) {
      case Routine::Step::Do:
        if (s.action) s.action();
        break;
      case Routine::Step::DoIf:
        if (!s.pred || !s.pred()) return finish();
        break;
      case Routine::Step::Wait:
      case Routine::Step::WaitFn:
        r.due = time_.time_ + (s.kind == Routine::Step::Wait ? s.fixedSeconds : s.seconds());
        r.waitFrame = time_.frameCount_;
        r.waitingUntil = false;
        return true;
      case Routine::Step::WaitFrame:
        r.due = time_.time_;
        r.waitFrame = time_.frameCount_;
        r.waitingUntil = false;
        return true;
      case Routine::Step::WaitUntil:
        r.waitFrame = time_.frameCount_;
        r.waitingUntil = true;
        return true;
      case Routine::Step::Loop:
        if (++loops > 1) {
          Log().Error("routine of \"{}\" loops without waiting; stopped", r.owner->go_->name);
          return finish();
        }
        r.pc = 0;
        break;
    }
  }
  return finish();
}

void World::RunRoutines() {
  std::vector<ActiveRoutine*> due;
  for (auto& r : routines_) {
    if (r->done || r->waitFrame >= time_.frameCount_) continue;
    if (r->waitingUntil || r->due <= time_.time_) due.push_back(r.get());
  }
  std::stable_sort(due.begin(), due.end(), [](ActiveRoutine* a, ActiveRoutine* b) {
    double da = a->waitingUntil ? 0 : a->due, db = b->waitingUntil ? 0 : b->due;
    return da != db ? da < db : a->order < b->order;
  });
  for (ActiveRoutine* r : due) {
    if (r->done) continue;
    if (r->waitingUntil) {
      auto& pred = r->routine.steps_[r->pc - 1].pred;
      if (!IsAlive(r->ownerHandle) || !r->owner->go_->activeInHierarchy_) {
        r->done = true;
        --r->owner->routineCount_;
        continue;
      }
      if (pred && !pred()) continue;
      r->waitingUntil = false;
    }
    Advance(*r);
  }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
      routines_.end());
}

void World::CancelRoutines(GameObject& go) {
  bool any = false;
  for (auto& c : go.components_) any |= c->routineCount_ > 0;
  if (!any) return;
  for (auto& r : routines_) {
    if (!r->done && r->owner->go_ == &go) {
      r->done = true;
      --r->owner->routineCount_;
    }
  }
}

void World::CancelRoutine(RoutineId id) {
  for (auto& r : routines_) {
    if (r->id == id && !r->done) {
      r->done = true;
      --r->owner->routineCount_;
      return;
    }
  }
}

bool World::RoutineRunning(RoutineId id) const {
  for (auto& r : routines_)
    if (r->id == id) return !r->done;
  return false;
}

// ---- shorthands

GameObject& Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  return World::current().Instantiate(prefab, parent, worldPositionStays);
}
void Destroy(GameObject& go) { go.world().Destroy(go); }
void DontDestroyOnLoad(GameObject& go) { go.world().DontDestroyOnLoad(go); }

}  // namespace engine
