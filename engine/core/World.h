#pragma once
// The world owns every scene object and runs the frame. One Step(dt) is, in order:
//   0 a scene load requested earlier   1 clock (time += dt, frameCount++)
//   2 app events (pause, resume, quit)  3 UI input
//   4 Start of every component enabled and not yet started (repeated until none is left)
//   5 physics          6 Update of started components, in creation order
//   7 routines due      8 navigation   9 animation   10 tweens
//   11 HTTP poll and web-view events    12 free destroyed objects
// Systems written later (physics, navigation, ...) hook into their phase.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/services/Services.h"

namespace engine {

enum class Phase { Physics = 5, Navigation = 8, Animation = 9, Tweens = 10, Network = 11 };

class Time {
 public:
  float time() const { return static_cast<float>(time_); }
  double timeAsDouble() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  int frameCount() const { return frameCount_; }
  // Wall-clock seconds since the world was made; independent of the game clock.
  double realtimeSinceStartup() const;
  int targetFrameRate = -1;
  // Tests may replace the real-time source.
  std::function<double()> realtimeSource;

 private:
  friend class World;
  double time_ = 0;
  float deltaTime_ = 0;
  int frameCount_ = 0;
  double realStart_ = 0;
};

// A template: a builder that fills a fresh root object.
struct Prefab {
  std::string name;
  bool activeOnCreate = true;
  std::function<void(GameObject& root, World& world)> build;
};

class World {
 public:
  explicit World(Services services = {}, std::uint32_t seed = 0x5eed);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // Tears everything down without callbacks; every Ref into this world reads empty after.
  ~World();

  // The most recently made world that still lives.
  static World& current();
  static World* currentOrNull();
  std::uint32_t serial() const { return serial_; }

  // ---- objects ----
  GameObject& CreateEmpty(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  void Destroy(GameObject& go);
  void DontDestroyOnLoad(GameObject& go);
  // Root objects in creation order (destroyed ones excluded).
  std::vector<GameObject*> roots() const;
  // The first object (depth first over roots) with this name or path, active or not.
  GameObject* Find(std::string_view path) const;
  // Active objects with this tag, in creation order.
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;

  // ---- scenes ----
  void RegisterScene(int buildIndex, std::function<void(World&)> builder);
  // Synchronous load: destroys everything that does not survive, then builds the scene.
  void LoadScene(int buildIndex);
  // Completes at the start of the next frame.
  void ReloadActiveSceneAsync();
  void LoadSceneAsync(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  int sceneLoadCount() const { return sceneLoads_; }

  // ---- frame ----
  void Step(float dt);
  void SendAppPause(bool paused);
  void SendAppQuit();
  // Queues a UI action (a click, a typed character) for the UI input phase.
  void QueueInput(std::function<void()> action);
  // Runs each frame in the given phase; returns an id for RemoveSystem.
  int AddSystem(Phase phase, std::function<void(World&)> system);
  void RemoveSystem(int id);

  // A per-world subsystem (physics, navigation, tweens, ...), made on first use with M(World&).
  template <class M>
  M& Module() {
    auto it = modules_.find(std::type_index(typeid(M)));
    if (it == modules_.end()) {
      it = modules_.emplace(std::type_index(typeid(M)), std::make_shared<M>(*this)).first;
    }
    return *static_cast<M*>(it->second.get());
  }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Services& services() { return services_; }

  // Object slots, for handle checks.
  bool IsAlive(const Handle& h) const;
  std::size_t objectCount() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  struct Slot {
    std::unique_ptr<GameObject> obj;
    std::uint32_t generation = 1;
  };
  struct ActiveRoutine {
    RoutineId id;
    Component* owner;
    Handle ownerHandle;
    Routine routine;
    std::size_t pc = 0;
    double due = 0;
    int waitFrame = 0;
    std::uint64_t order = 0;
    bool waitingUntil = false;
    bool done = false;
  };
  struct System {
    int id;
    Phase phase;
    std::function<void(World&)> run;
  };

  Handle Allocate(GameObject* go);
  void OnAttach(GameObject& go, Component& c);
  // Brings delivered lifecycle state in line with active-in-hierarchy for a subtree.
  void Refresh(GameObject& go);
  void Activate(GameObject& go);
  void Deactivate(GameObject& go);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void Hold() { ++holdDepth_; }
  void Release();
  void MarkDestroyed(GameObject& go, std::vector<GameObject*>& out);
  static constexpr int kTeardownRounds = 8;
  void FreeDestroyed();
  void DoLoadScene(int buildIndex);
  void RunStarts();
  void RunUpdates();
  void RunRoutines();
  void RunSystems(Phase phase);
  void DeliverAppEvents();
  RoutineId AddRoutine(Component& owner, Routine r);
  // Runs steps until a wait or the end; false when the routine finished.
  bool Advance(ActiveRoutine& r);
  void CancelRoutines(GameObject& go);
  void CancelRoutine(RoutineId id);
  bool RoutineRunning(RoutineId id) const;

  std::uint32_t serial_;
  Services services_;
  Time time_;
  Random random_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::uint64_t nextCreation_ = 1;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // creation order
  // The same, less those found to have no Update of their own (removed when stale), and
  // for each whether it is enabled and started, so the update phase reads only those.
  std::vector<Component*> updaters_;
  std::vector<char> ready_;
  bool updatersStale_ = false;
  void NoteReady(Component& c);
  void CompactUpdaters(bool (*drop)(Component*));
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> pendingFree_;
  std::vector<GameObject*> heldObjects_;  // made while callbacks were held back
  int holdDepth_ = 0;
  std::vector<std::unique_ptr<ActiveRoutine>> routines_;
  RoutineId nextRoutineId_ = 1;
  std::uint64_t nextRoutineOrder_ = 1;
  std::map<int, std::function<void(World&)>> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  int sceneLoads_ = 0;
  std::vector<std::function<void()>> pendingInput_;
  enum class AppEvent { Pause, Resume, Quit };
  std::vector<AppEvent> pendingApp_;
  std::vector<System> systems_;
  int nextSystemId_ = 1;
  bool componentsDirty_ = false;
  std::map<std::type_index, std::shared_ptr<void>> modules_;
};

// Shorthands on the current world.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                        bool worldPositionStays = false);
void Destroy(GameObject& go);
void DontDestroyOnLoad(GameObject& go);

}  // namespace engine
