/*
 * Tracks the worlds that exist, switches scenes and drives the frame. Each world registers itself
 * under a serial, through which handles are resolved, and a global points at the newest living
 * one. Step is the heartbeat: it takes work queued since the last frame (a scene load, app events,
 * input), runs Start calls, systems and updates in a fixed order, and frees destroyed objects
 * last. The update pass reads two parallel arrays, updaters_ and ready_, that must stay the same
 * length and order.
 */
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
  // Entry 0 is a permanent null, so the first world gets serial 1 and a handle with world 0 never
  // resolves.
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

World::World(Services services, std::uint32_t seed) : services_(services), random_(seed) {
  auto& worlds = Worlds();
  serial_ = static_cast<std::uint32_t>(worlds.size());
  worlds.push_back(this);
  gCurrent = this;
  time_.realStart_ = SteadySeconds();
}

World::~World() {
  auto& worlds = Worlds();
  // Unregistering comes first, so any handle checked while the members below are torn down already
  // reads as dead.
  worlds[serial_] = nullptr;
  if (gCurrent == this) {
    // The newest world that still lives becomes current again.
    gCurrent = nullptr;
    // Walks from the highest serial down to the first living world: with 1 alive, 2 gone and 3
    // being destroyed, world 1 becomes current.
    for (auto it = worlds.rbegin(); it != worlds.rend() && !gCurrent; ++it) gCurrent = *it;
  }
  // Modules go while the objects still exist. slots_ owns the objects and goes last, after the
  // lists of raw pointers into them are emptied.
  modules_.clear();
  routines_.clear();
  components_.clear();
  updaters_.clear();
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

// ---- scenes

void World::RegisterScene(int buildIndex, std::function<void(World&)> builder) {
  scenes_[buildIndex] = std::move(builder);
}

void World::LoadScene(int buildIndex) { DoLoadScene(buildIndex); }
// Before any scene has loaded this stores -1, which Step takes as no request.
void World::ReloadActiveSceneAsync() { pendingScene_ = activeScene_; }
void World::LoadSceneAsync(int buildIndex) { pendingScene_ = buildIndex; }

void World::DoLoadScene(int buildIndex) {
  // The iterator is kept across the teardown below; std::map keeps it valid even if a callback
  // registers another scene.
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
    // Collected before destroying, because Destroy changes the set of roots. Rounds repeat until
    // no root is left but the survivors.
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
  // Callbacks are held while the builder runs, so they don't meet a half-built scene.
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
    // Cleared before the load, so a request made by the new scene's builder is kept for the next
    // frame.
    pendingScene_ = -1;
    DoLoadScene(scene);
  }
  time_.time_ += dt;
  time_.deltaTime_ = dt;
  ++time_.frameCount_;
  DeliverAppEvents();
  // Taken out before running: an action that queues more input adds to the next frame, not to the
  // list being walked.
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
    // A Start may queue more components. They land in the emptied queue, and the outer loop takes
    // them in the same frame.
    auto batch = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : batch) {
      // Cleared even for a component skipped below, so it can be queued again once it is enabled.
      c->startQueued_ = false;
      if (c->started_ || !c->live_ || !c->enabled_ || c->go_->destroyed_ ||
          !c->go_->activeInHierarchy_) {
        continue;
      }
      c->started_ = true;
      NoteReady(*c);
      c->Start();
    }
  }
}

void World::NoteReady(Component& c) {
  // A component dropped from updaters_ has the slot ~0, which fails this range check and leaves
  // ready_ untouched.
  if (c.updateSlot_ < ready_.size()) ready_[c.updateSlot_] = c.live_ && c.started_;
}

// Squeezes both arrays in place and keeps their order. With slots 0, 1, 2 and 1 dropped, the
// component in slot 2 moves to slot 1 together with its ready flag.
void World::CompactUpdaters(bool (*drop)(Component*)) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (drop(c)) {
      c->updateSlot_ = ~std::uint32_t{0};
      continue;
    }
    c->updateSlot_ = static_cast<std::uint32_t>(kept);
    ready_[kept] = ready_[i];
    updaters_[kept++] = c;
  }
  updaters_.resize(kept);
  ready_.resize(kept);
}

void World::RunUpdates() {
  // Compaction waits until here because doing it inside the loop below would shift slots under the
  // running index.
  if (updatersStale_) {
    CompactUpdaters([](Component* c) { return c->noUpdate_; });
    updatersStale_ = false;
  }
  // The count is fixed up front, so components appended by an Update are not visited in this pass.
  std::size_t n = updaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!ready_[i]) continue;  // not enabled or not started
    Component* c = updaters_[i];
    // Created in this frame (by input or by a Start): its first Update is next frame.
    if (!c->started_ || !c->live_ || !c->enabled_ || c->go_->destroyed_ ||
        !c->go_->activeInHierarchy_ || c->createdFrame_ == time_.frameCount_) {
      continue;
    }
    c->Update();
    if (c->noUpdate_) updatersStale_ = true;
  }
}

}  // namespace engine
