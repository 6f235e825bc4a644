/*
 * Runs small worlds frame by frame and checks when components wake, start, update, sleep and die,
 * and how routines, handles, scenes, singletons and app events follow. Probe components write
 * their callbacks to a journal that is compared whole, so a missing, extra or misplaced call fails
 * alike. Instantiate, AddComponent, SetActive and Destroy take effect inside the call, while
 * Start, Update, the end of a wait, app events and scene reloads need World::Step. Journals are
 * cleared between phases, so the position of a clear decides which calls a list covers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Instance.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"

namespace {
using namespace engine;

// A power of two, so adding up steps brings no rounding error and a wait ends on an exact frame:
// 0.25 s is 16 steps, never 17.
constexpr float kDt = 1.0f / 64.0f;

// Writes every lifecycle step it gets into a shared journal.
class Probe : public Component {
 public:
  explicit Probe(std::vector<std::string>* journal, std::string tag = "")
      : journal_(journal), tag_(std::move(tag)) {}
  // Starts at a place no test uses, so a Start that never ran cannot pass for one at the origin.
  Vec3 positionAtStart{-1, -1, -1};

 protected:
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override {
    positionAtStart = transform().position();
    Note("start");
  }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  // Without a tag the object's name is used, read at the time of the note. Tags are needed where
  // several probes share one object.
  void Note(const char* what) {
    journal_->push_back((tag_.empty() ? gameObject().name : tag_) + ":" + what);
  }
  std::vector<std::string>* journal_;
  std::string tag_;
};

TEST(Lifecycle, SpawnRunsAwakeAndEnableInsideTheCallAndStartNextFrameAfterPlacement) {
  World world;
  std::vector<std::string> log;
  Prefab bullet{"Bullet", true, [&](GameObject& root, World&) { root.AddComponent<Probe>(&log); }};

  GameObject& go = world.Instantiate(bullet);
  EXPECT_EQ(log, (std::vector<std::string>{"Bullet:awake", "Bullet:enable"}));
  go.transform().set_position({3, 0, 4});  // the spawner places it after the call

  log.clear();
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"Bullet:start", "Bullet:update"}));
  // Start was put off to the next Step, so it sees the position set after Instantiate returned.
  // Code that needs its final placement belongs in Start, as Awake runs too early for it.
  EXPECT_EQ(go.GetComponent<Probe>()->positionAtStart, (Vec3{3, 0, 4}));

  // Pooled reuse: enable and disable again, but never a second Start.
  log.clear();
  go.SetActive(false);
  go.SetActive(true);
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"Bullet:disable", "Bullet:enable", "Bullet:update"}));

  log.clear();
  // Both callbacks come inside Destroy, without a Step: first the disable, because the object was
  // active, then the destroy.
  world.Destroy(go);
  EXPECT_EQ(log, (std::vector<std::string>{"Bullet:disable", "Bullet:destroy"}));
}

TEST(Lifecycle, InactiveTemplateIsNotCreatedUntilActivatedAndAncestorsDriveEnable) {
  World world;
  std::vector<std::string> log;
  GameObject& parent = world.CreateEmpty("Parent");
  parent.SetActive(false);
  Prefab cell{"Cell", true, [&](GameObject& root, World&) { root.AddComponent<Probe>(&log); }};
  GameObject& child = world.Instantiate(cell, &parent.transform());
  EXPECT_TRUE(log.empty()) << "created under an inactive parent: no awake yet";
  // The child's own flag stays set and only the parent holds it down, which is why switching on
  // the parent alone is enough to wake it.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Cell:awake", "Cell:enable"}));

  // Re-parenting under an inactive object disables; SetActive(true) on the child alone
  // changes nothing while its parent is inactive.
  GameObject& shelf = world.CreateEmpty("Shelf");
  shelf.SetActive(false);
  log.clear();
  // Moving an active child under an inactive parent must send the disable inside the call, just as
  // SetActive would.
  child.transform().SetParent(&shelf.transform());
  child.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Cell:disable"}));
  shelf.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Cell:disable", "Cell:enable"}));
}

TEST(Lifecycle, ObjectThatHidesItselfWhenCreatedGetsNoEnable) {
  struct HidesOnAwake : Component {
    int enables = 0;
    // AddComponent on a live object runs Awake at once, so the object is already hidden when its
    // enable would be due.
    void Awake() override { gameObject().SetActive(false); }
    void OnEnable() override { ++enables; }
  };
  World world;
  GameObject& go = world.CreateEmpty("Panel");
  auto& c = go.AddComponent<HidesOnAwake>();
  EXPECT_FALSE(go.activeSelf());
  EXPECT_EQ(c.enables, 0);
  // The enable arrives now, but Awake is not repeated; if it were, the object would hide itself
  // again.
  go.SetActive(true);
  EXPECT_EQ(c.enables, 1);
}

TEST(Routines, CancelledForGoodWhenAnAncestorDeactivates) {
  World world;
  GameObject& parent = world.CreateEmpty("Parent");
  GameObject& effect = world.CreateEmpty("Effect", &parent.transform());
  struct Owner : Component {};
  auto& owner = effect.AddComponent<Owner>();
  int fired = 0;
  owner.Invoke(1.0f, [&] { ++fired; });
  // A component that is merely disabled keeps its routines.
  int kept = 0;
  owner.Invoke(0.5f, [&] { ++kept; });
  owner.set_enabled(false);
  // This passes the 0.5 s of `kept` but not the 1 s of `fired`, so one routine is done and the
  // other still pending when the parent goes off.
  for (int i = 0; i < 40; ++i) world.Step(kDt);  // 0.625 s
  EXPECT_EQ(kept, 1);

  // Off and on again with no frame between, so the cancel cannot be left to the next Step.
  parent.SetActive(false);
  parent.SetActive(true);
  for (int i = 0; i < 128; ++i) world.Step(kDt);
  EXPECT_EQ(fired, 0) << "re-enabling must not resume a cancelled routine";
  // The owner is still disabled from above and can start a routine all the same; only an inactive
  // object prevents that. A nonzero id means the routine was started.
  EXPECT_EQ(owner.Invoke(0, [&] { ++fired; }) != 0, true);
  world.Step(kDt);
  EXPECT_EQ(fired, 1) << "a wait of 0 ends on the next frame";
}

TEST(Routines, StepsBeforeTheFirstWaitRunAtOnceAndWaitsEndOnTheFirstDueFrame) {
  World world;
  struct Owner : Component {};
  auto& owner = world.CreateEmpty("Owner").AddComponent<Owner>();
  std::vector<int> frames;
  // The first step runs inside StartRoutine, before any Step, and so notes frame 0. The first wait
  // counts from there and ends at 16 x 1/64 = 0.25 s.
  owner.StartRoutine(Routine()
                         .Do([&] { frames.push_back(world.time().frameCount()); })
                         .Wait(0.25f)
                         .Do([&] { frames.push_back(world.time().frameCount()); })
                         .WaitFrame()
                         .Do([&] { frames.push_back(world.time().frameCount()); }));
  ASSERT_EQ(frames, (std::vector<int>{0}));
  for (int i = 0; i < 20; ++i) world.Step(kDt);
  // 0.25 s = 16 frames of 1/64 s; the frame after that for WaitFrame.
  EXPECT_EQ(frames, (std::vector<int>{0, 16, 17}));
}

TEST(Refs, ReadEmptyAfterDestroyAndAfterTheWorldIsGone) {
  // Declared outside the block so that it outlives the world it points into.
  Ref<GameObject> survivor;
  {
    World world;
    GameObject& a = world.CreateEmpty("A");
    GameObject& b = world.CreateEmpty("B", &a.transform());
    struct C : Component {};
    Ref<C> comp = RefTo(b.AddComponent<C>());
    Ref<GameObject> ra = a.ref();
    world.Destroy(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(comp) << "children are destroyed with their parent";
    world.Step(kDt);  // memory freed; the slot may be reused
    // If this object takes over the freed slot, the old handle must still read empty and not turn
    // into a handle to the newcomer.
    GameObject& reused = world.CreateEmpty("C");
    EXPECT_FALSE(ra);
    EXPECT_TRUE(reused.ref());
    survivor = reused.ref();
  }
  EXPECT_FALSE(survivor) << "a torn-down world leaves no live handles";
  World next;
  // The same check across worlds: a new object in a new world must not bring the old handle back
  // to life.
  next.CreateEmpty("D");
  EXPECT_FALSE(survivor);
}

// The three claiming rules, across a scene reload.
struct Controller : Component {
  void Awake() override { Instance<Controller>::ClaimFirst(*this); }
};
struct Music : Component {
  int beats = 0;
  void Awake() override {
    // Only the instance that wins the claim starts the beat, so a reloaded duplicate, which is
    // about to go, starts no second routine.
    if (Instance<Music>::ClaimFirstPersistent(*this)) {
      StartRoutine(Routine().Wait(0.5f).Do([this] { ++beats; }).Loop());
    }
  }
};
struct Pools : Component {
  void Awake() override { Instance<Pools>::ClaimLast(*this); }
};

TEST(Singletons, FirstWinsAcrossReloadAndSurvivorsKeepTheirRoutines) {
  World world;
  int builds = 0;
  // The builder runs inside LoadScene and again in the Step after a reload request; `builds`
  // counts both.
  world.RegisterScene(0, [&](World& w) {
    ++builds;
    w.CreateEmpty("GameControl").AddComponent<Controller>();
    w.CreateEmpty("SoundControl").AddComponent<Music>();
    w.CreateEmpty("PoolSpawn").AddComponent<Pools>();
  });
  world.LoadScene(0);
  Controller* firstController = Instance<Controller>::get();
  Music* music = Instance<Music>::get();
  ASSERT_TRUE(firstController && music);

  // A duplicate in the same scene loses to the live holder and removes its whole object.
  GameObject& dup = world.CreateEmpty("GameControl");
  // The claim is made in Awake, so the duplicate's object is already marked destroyed when
  // AddComponent returns.
  dup.AddComponent<Controller>();
  EXPECT_TRUE(dup.destroyed());
  EXPECT_EQ(Instance<Controller>::get(), firstController);

  for (int i = 0; i < 64; ++i) world.Step(kDt);  // 1 s: two beats
  EXPECT_EQ(music->beats, 2);

  Pools* oldPools = Instance<Pools>::get();
  // This only asks for the reload; the old scene is torn down and the new one built within the
  // following Step.
  world.ReloadActiveSceneAsync();
  world.Step(kDt);
  EXPECT_EQ(builds, 2);
  // The old controller was gone before the new one was created, so the new one wins.
  ASSERT_NE(Instance<Controller>::get(), nullptr);
  EXPECT_FALSE(Instance<Controller>::get()->gameObject().destroyed());
  // The surviving music object keeps the reference; the reloaded duplicate removed itself.
  EXPECT_EQ(Instance<Music>::get(), music);
  // Objects are made with this tag by default. A fourth one would mean that the reloaded music
  // object had stayed beside the survivor.
  EXPECT_EQ(world.FindWithTag("Untagged").size(), 3u) << "controller, pools, one music";
  EXPECT_NE(Instance<Pools>::get(), nullptr);
  EXPECT_NE(Instance<Pools>::get(), oldPools);

  // The reload took frame 65, so 63 more end at frame 128, which is 2 s: the beats at 1.5 s and 2
  // s bring the count to 4.
  for (int i = 0; i < 63; ++i) world.Step(kDt);
  EXPECT_EQ(music->beats, 4) << "the survivor's routine keeps beating through the reload";
}

TEST(AppEvents, PauseAndQuitReachActiveComponentsInTheAppPhase) {
  World world;
  struct Listener : Component {
    std::vector<std::string> got;
    void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { got.push_back("quit"); }
  };
  auto& on = world.CreateEmpty("On").AddComponent<Listener>();
  GameObject& offObj = world.CreateEmpty("Off");
  auto& off = offObj.AddComponent<Listener>();
  offObj.SetActive(false);
  // All three are sent before a single frame. They must arrive in this order, and a pause followed
  // by a resume must not cancel out.
  world.SendAppPause(true);
  world.SendAppPause(false);
  world.SendAppQuit();
  EXPECT_TRUE(on.got.empty()) << "delivered in the frame, not in the call";
  world.Step(kDt);
  EXPECT_EQ(on.got, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(off.got.empty());
}

TEST(Transforms, ParentingKeepsWorldPlacementAndFindSeesInactiveChildren) {
  World world;
  GameObject& root = world.CreateEmpty("Canvas");
  root.transform().set_position({10, 0, 0});
  root.transform().set_eulerAngles({0, 90, 0});
  GameObject& info = world.CreateEmpty("Info");
  info.transform().set_position({10, 0, 5});
  // Parenting recomputes the local position so that the world position stays. Info is 5 ahead of
  // the root along world z, and the root is turned by 90 degrees about y, hence local x -5.
  info.transform().SetParent(&root.transform());
  EXPECT_NEAR(info.transform().position().z, 5, 1e-5);
  EXPECT_NEAR(info.transform().localPosition().x, -5, 1e-5) << "+z of the world is -x locally";

  GameObject& main = world.CreateEmpty("No_Main", &root.transform());
  info.transform().SetParent(&main.transform());
  main.SetActive(false);
  EXPECT_EQ(root.transform().Find("No_Main/Info"), &info.transform());
  EXPECT_EQ(world.Find("Canvas/No_Main/Info"), &info);
  // Only No_Main is left directly under the root, because moving Info took it out of the root's
  // children.
  EXPECT_EQ(root.transform().childCount(), 1);

  info.transform().SetSiblingIndex(0);
  // New children go to the end, so Second has to be moved to get ahead of Info.
  GameObject& second = world.CreateEmpty("Second", &main.transform());
  second.transform().SetAsFirstSibling();
  EXPECT_EQ(&main.transform().GetChild(0), &second.transform());
}
}  // namespace

namespace {
TEST(Worlds, CurrentIsTheNewestLiveWorld) {
  engine::World outer;
  {
    engine::World inner;
    EXPECT_EQ(&engine::World::current(), &inner);
  }
  // The inner world's end must hand the role back to the outer one and not leave it empty.
  EXPECT_EQ(engine::World::currentOrNull(), &outer);
}
}  // namespace

namespace {
using namespace engine;

TEST(Lifecycle, OnDisableThatReactivatesItsObjectLeavesEveryComponentRunning) {
  struct Stubborn : Component {
    bool reopen = true;
    void OnDisable() override {
      // Disarms before switching on, so the object reopens once and a later hide, such as the one
      // at teardown, goes through.
      if (std::exchange(reopen, false)) gameObject().SetActive(true);
    }
  };
  World world;
  std::vector<std::string> log;
  GameObject& panel = world.CreateEmpty("Panel");
  panel.AddComponent<Stubborn>();
  panel.AddComponent<Probe>(&log, "a");
  GameObject& child = world.CreateEmpty("Child", &panel.transform());
  child.AddComponent<Probe>(&log, "child");
  panel.SetActive(false);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(panel.activeInHierarchy());
  EXPECT_TRUE(child.activeInHierarchy());
  log.clear();
  world.Step(kDt);
  // No frame has run before this one, so both Starts are still due after the off and on. All
  // Starts come before the first Update, even across parent and child.
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "child:start", "a:update", "child:update"}));
}

TEST(Lifecycle, ObjectsMadeWhileASceneIsTornDownGoWithIt) {
  // Each Smoke leaves another one when destroyed, so waiting for the objects to run out would
  // never end. The teardown has to finish regardless and let none of them into the new scene.
  struct LeavesSomething : Component {
    void OnDisable() override { world().CreateEmpty("Orphan"); }
    void OnDestroy() override {
      world().CreateEmpty("Debris", &transform());                   // under a dying parent
      world().CreateEmpty("Smoke").AddComponent<LeavesSomething>();  // and it leaves more
    }
  };
  World world;
  world.RegisterScene(0, [](World& w) { w.CreateEmpty("Enemy").AddComponent<LeavesSomething>(); });
  world.LoadScene(0);
  world.ReloadActiveSceneAsync();
  world.Step(kDt);
  std::vector<std::string> names;
  for (auto* r : world.roots()) names.push_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Enemy"})) << "only the new scene's objects live";
  // The roots alone would not show an object left under some parent, so the total is checked too.
  EXPECT_EQ(world.objectCount(), 1u);
  world.Step(kDt);  // the freed objects leave nothing dangling behind
}

TEST(Lifecycle, ObjectSpawnedInStartStartsThatFrameAndUpdatesFromTheNext) {
  World world;
  std::vector<std::string> log;
  struct Spawner : Component {
    std::vector<std::string>* log;
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    // The new object is added while the Start pass is running and is still picked up by it. It
    // misses this frame's Update, which the second Step shows.
    void Start() override { world().CreateEmpty("Spawned").AddComponent<Probe>(log); }
  };
  world.CreateEmpty("Spawner").AddComponent<Spawner>(&log);
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"Spawned:awake", "Spawned:enable", "Spawned:start"}));
  log.clear();
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"Spawned:update"}));
}

TEST(Lifecycle, DestroyedInactiveAndDisabledComponentsGetNoStartOrUpdate) {
  World world;
  std::vector<std::string> log;
  struct Case {
    const char* name;
    std::function<void(GameObject&, Component&)> act;
  } cases[] = {
      {"destroyed", [&](GameObject& go, Component&) { world.Destroy(go); }},
      {"inactive", [](GameObject& go, Component&) { go.SetActive(false); }},
      {"disabled", [](GameObject&, Component& c) { c.set_enabled(false); }},
  };
  // Switched off before its first frame, and after it has run once.
  for (auto& c : cases) {
    GameObject& early = world.CreateEmpty(std::string(c.name) + "-early");
    // The Start is still pending here, so switching off must also withdraw it.
    c.act(early, early.AddComponent<Probe>(&log));
  }
  std::vector<std::pair<GameObject*, Component*>> late;
  for (auto& c : cases) {
    GameObject& go = world.CreateEmpty(std::string(c.name) + "-late");
    late.emplace_back(&go, &go.AddComponent<Probe>(&log));
  }
  world.Step(kDt);
  // `late` was filled in the order of `cases`, so the index pairs each object with its own action.
  // The actions run before the next Step, while the destroyed object can still be reached.
  for (std::size_t i = 0; i < late.size(); ++i) cases[i].act(*late[i].first, *late[i].second);
  // Drops the disable and destroy notes the actions caused, as well as the first frame's calls;
  // only what the next three frames add counts.
  log.clear();
  for (int i = 0; i < 3; ++i) world.Step(kDt);
  EXPECT_EQ(log, std::vector<std::string>{});
}
}  // namespace

namespace {
using namespace engine;
TEST(Routines, AWaitStartedInAFrameNeverEndsInThatFrame) {
  World world;
  struct Owner : Component {
    std::vector<int>* frames;
    explicit Owner(std::vector<int>* f) : frames(f) {}
    void Update() override {
      // Limits the starts to frame 2, so that each of the three routines is begun once.
      if (world().time().frameCount() != 2) return;
      // Already due by the clock in the routine phase of this frame; still the next one.
      Invoke(0, [this] { frames->push_back(world().time().frameCount()); });
      // A negative delay acts like 0: it is due at once but still waits for the next frame.
      Invoke(-1, [this] { frames->push_back(world().time().frameCount()); });
      // A condition that already holds does not let the routine go on in the same frame either.
      StartRoutine(Routine().WaitUntil([] { return true; }).Do([this] {
        frames->push_back(world().time().frameCount());
      }));
    }
  };
  std::vector<int> frames;
  world.CreateEmpty("Owner").AddComponent<Owner>(&frames);
  for (int i = 0; i < 4; ++i) world.Step(kDt);
  EXPECT_EQ(frames, (std::vector<int>{3, 3, 3}));
}
}  // namespace

namespace {
using namespace engine;

struct Owner : Component {};

// Each way of stopping routines stops exactly its own ones.
TEST(Routines, StoppingOrHidingOneOwnerLeavesEveryOtherRoutineRunning) {
  // `fired` lists the routines that survive the stop. It serves twice: for what is still running
  // right after the stop and for what has fired in the end.
  struct Case {
    const char* what;
    std::function<void(World&, std::map<std::string, Owner*>&, std::map<std::string, RoutineId>&)>
        stop;
    std::set<std::string> fired;
  } cases[] = {
      {"nothing stopped", [](auto&, auto&, auto&) {}, {"a1", "a1+", "a2", "b1"}},
      {"object A hidden",
       [](auto&, auto& o, auto&) { o["a1"]->gameObject().SetActive(false); },
       {"b1"}},
      {"object B destroyed",
       [](World& w, auto& o, auto&) { w.Destroy(o["b1"]->gameObject()); },
       {"a1", "a1+", "a2"}},
      {"a1 stops all of its own",
       [](auto&, auto& o, auto&) { o["a1"]->StopAllRoutines(); },
       {"a2", "b1"}},
      {"a1+ stopped by its id",
       [](auto&, auto& o, auto& id) { o["a1"]->StopRoutine(id["a1+"]); },
       {"a1", "a2", "b1"}},
  };
  for (auto& c : cases) {
    World world;
    GameObject& a = world.CreateEmpty("A");
    GameObject& b = world.CreateEmpty("B");
    // a1 and a2 sit on the same object, which separates stopping by component from stopping by
    // object: StopAllRoutines on a1 spares a2, while hiding A stops both.
    std::map<std::string, Owner*> owners{{"a1", &a.AddComponent<Owner>()},
                                         {"a2", &a.AddComponent<Owner>()},
                                         {"b1", &b.AddComponent<Owner>()}};
    std::set<std::string> fired;
    std::map<std::string, RoutineId> ids;
    for (const char* name : {"a1", "a1+", "a2", "b1"}) {
      // The first two letters name the owner, so "a1" and "a1+" are two routines of one component.
      Owner* o = owners[std::string(name, 2)];
      ids[name] = o->Invoke(0.5f, [&fired, name] { fired.insert(name); });
      EXPECT_NE(ids[name], 0u) << c.what;
    }
    EXPECT_EQ(ids.size(), 4u);
    c.stop(world, owners, ids);
    bool bGone = b.destroyed();  // its memory goes at the end of the next frame
    for (auto& [name, id] : ids) {
      // Checked before any frame runs: a stopped routine must stop counting as running at once,
      // not only when it would have been due.
      EXPECT_EQ(owners[name.substr(0, 2)]->IsRunning(id), c.fired.count(name) == 1)
          << c.what << ": " << name;
    }
    // One second, twice the delay, so whatever was going to fire has done so.
    for (int i = 0; i < 64; ++i) world.Step(kDt);
    EXPECT_EQ(fired, c.fired) << c.what;
    for (auto& [name, id] : ids) {
      // B's components no longer exist by now, so their owner pointer must not be used.
      if (bGone && name[0] == 'b') continue;
      EXPECT_FALSE(owners[name.substr(0, 2)]->IsRunning(id)) << c.what << ": finished " << name;
    }
  }
}

TEST(Routines, RoutinesDueInTheSameFrameRunByDueTimeThenStartOrder) {
  World world;
  auto& owner = world.CreateEmpty("Owner").AddComponent<Owner>();
  std::vector<std::string> order;
  // Makes a callback that appends its label when it is run, not when it is created.
  auto note = [&](const char* what) { return [&order, what] { order.push_back(what); }; };
  owner.Invoke(0.2f, note("late"));
  owner.NextFrame(note("next frame"));
  owner.Invoke(0.1f, note("first of two"));
  owner.Invoke(0.1f, note("second of two"));
  // "late" was started first but is due last, at 0.2 s. The two at 0.1 s tie and keep the order
  // they were started in, and the next-frame one is due before them all.
  world.Step(0.25f);  // one long frame: all of them are due
  EXPECT_EQ(order,
            (std::vector<std::string>{"next frame", "first of two", "second of two", "late"}));
}

TEST(Routines, NothingStartsOnAnInactiveObject) {
  World world;
  GameObject& go = world.CreateEmpty("Hidden");
  auto& owner = go.AddComponent<Owner>();
  go.SetActive(false);
  bool ran = false;
  // The first step would normally run inside StartRoutine; on an inactive object even that is
  // skipped, and the id of 0 says that nothing was started.
  EXPECT_EQ(owner.StartRoutine(Routine().Do([&] { ran = true; })), 0u);
  EXPECT_EQ(owner.Invoke(0, [&] { ran = true; }), 0u);
  world.Step(kDt);
  EXPECT_FALSE(ran);
}

TEST(Routines, WaitUntilHoldsWhileFalseAndConditionalStepsEndTheRoutine) {
  World world;
  auto& owner = world.CreateEmpty("Owner").AddComponent<Owner>();
  bool open = false;
  // No frame has this number, so it means the wait has not passed yet.
  int passedAt = -1;
  owner.StartRoutine(
      Routine().WaitUntil([&] { return open; }).Do([&] { passedAt = world.time().frameCount(); }));
  std::vector<std::string> steps;
  // Both routines have the same shape and differ only in the condition, so the single entry shows
  // that a false DoIf drops the steps after it.
  for (bool go : {true, false}) {
    owner.StartRoutine(Routine().DoIf([go] { return go; }).Do([&steps, go] {
      steps.push_back(go ? "went on" : "did not stop");
    }));
  }
  // No Step has run so far: a routine without a wait finishes inside StartRoutine.
  EXPECT_EQ(steps, std::vector<std::string>{"went on"});
  for (int i = 0; i < 5; ++i) world.Step(kDt);
  EXPECT_EQ(passedAt, -1);
  open = true;
  world.Step(kDt);
  // Five frames went by with the condition false, and the sixth is the first to find it true.
  EXPECT_EQ(passedAt, 6);
}

TEST(Routines, ALoopWithoutAWaitIsStoppedInsteadOfHangingTheFrame) {
  World world;
  auto& owner = world.CreateEmpty("Owner").AddComponent<Owner>();
  int runs = 0;
  RoutineId id = owner.StartRoutine(Routine().Do([&] { ++runs; }).Loop());
  // The routine has to be ended before StartRoutine returns, since its steps would otherwise
  // repeat inside that call for ever. One extra pass is allowed, but no more may follow in later
  // frames.
  EXPECT_FALSE(owner.IsRunning(id));
  EXPECT_LE(runs, 2);
  world.Step(kDt);
  EXPECT_LE(runs, 2);
}
}  // namespace

namespace {
using namespace engine;

// Hides its own object once, when created or when enabled, and notes what it gets.
struct Hider : Component {
  enum When { OnCreate, OnEnabled } when;
  std::vector<std::string>* journal;
  // Cleared before the object is hidden, so showing it again later is not undone.
  bool armed = true;
  Hider(When w, std::vector<std::string>* j) : when(w), journal(j) {}
  void Awake() override {
    journal->push_back("hider:awake");
    if (when == OnCreate && std::exchange(armed, false)) gameObject().SetActive(false);
  }
  void OnEnable() override {
    journal->push_back("hider:enable");
    if (when == OnEnabled && std::exchange(armed, false)) gameObject().SetActive(false);
  }
  void OnDisable() override { journal->push_back("hider:disable"); }
};

TEST(Lifecycle, AHandlerThatHidesItsObjectWhileItWakesLeavesTheRestAsleep) {
  using Log = std::vector<std::string>;
  // Components wake one by one, each with its enable before the next one's Awake. Hidden in Awake,
  // the first gets neither enable nor disable; hidden in OnEnable, it gets the disable that
  // matches. Either way the second stays asleep until the object is shown, and the first does not
  // wake twice.
  struct Case {
    Hider::When when;
    Log spawned, shownAgain;
  } cases[] = {
      {Hider::OnCreate, {"hider:awake"}, {"hider:enable", "p:awake", "p:enable"}},
      {Hider::OnEnabled,
       {"hider:awake", "hider:enable", "hider:disable"},
       {"hider:enable", "p:awake", "p:enable"}},
  };
  for (auto& c : cases) {
    World world;
    Log log;
    Prefab panel{"Panel", true, [&](GameObject& root, World&) {
                   root.AddComponent<Hider>(c.when, &log);
                   root.AddComponent<Probe>(&log, "p");
                 }};
    GameObject& go = world.Instantiate(panel);
    EXPECT_EQ(log, c.spawned) << c.when;
    EXPECT_FALSE(go.activeInHierarchy());
    log.clear();
    go.SetActive(true);
    EXPECT_EQ(log, c.shownAgain) << c.when;
  }
}

TEST(Lifecycle, AComponentSwitchedOffGetsNoEnableOrDisableUntilSwitchedOn) {
  struct OffInAwake : Probe {
    using Probe::Probe;
    // Notes the call first, then switches itself off, so the journal shows the Awake but no enable
    // after it.
    void Awake() override {
      Probe::Awake();
      set_enabled(false);
    }
  };
  World world;
  std::vector<std::string> log;
  // Switched off while the template is built, and by itself when created.
  Prefab turret{"Turret", true, [&](GameObject& root, World&) {
                  // Switched off before the object goes live: it still gets its Awake, but no
                  // enable.
                  root.AddComponent<Probe>(&log, "off").set_enabled(false);
                  root.AddComponent<OffInAwake>(&log, "self");
                  root.AddComponent<Probe>(&log, "on");
                }};
  GameObject& go = world.Instantiate(turret);
  EXPECT_EQ(log, (std::vector<std::string>{"off:awake", "self:awake", "on:awake", "on:enable"}));
  // Added to a live object: the Awake that switches it off is all it gets.
  GameObject& other = world.CreateEmpty("Other");
  auto& late = other.AddComponent<OffInAwake>(&log, "late");
  log.clear();
  go.SetActive(false);
  go.SetActive(true);
  // Only "on" may answer to the toggle and the frame. "off", "self" and "late" are silent though
  // their objects are active.
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"on:disable", "on:enable", "on:start", "on:update"}));
  log.clear();
  // The enable comes inside the call, without waiting for a frame.
  late.set_enabled(true);
  EXPECT_EQ(log, std::vector<std::string>{"late:enable"});
  world.Step(kDt);
  // The first entry is left from the check above. The late Start comes ahead of all Updates, and
  // the Updates then follow the order in which the objects were made.
  EXPECT_EQ(log,
            (std::vector<std::string>{"late:enable", "late:start", "on:update", "late:update"}));
}

TEST(Lifecycle, EveryChildFollowsItsParentAndAChildThatReopensItKeepsAllRunning) {
  struct Reopener : Component {
    bool armed = false;
    void OnDisable() override {
      // Runs while the parent is still being hidden, so the children behind this one may not have
      // been visited yet. It disarms first, so it acts once for each arming.
      if (std::exchange(armed, false)) transform().parent()->gameObject().SetActive(true);
    }
  };
  World world;
  std::vector<std::string> log;
  GameObject& wave = world.CreateEmpty("Wave");
  std::vector<GameObject*> kids;
  for (const char* name : {"a", "b", "c"}) {
    kids.push_back(&world.CreateEmpty(name, &wave.transform()));
    kids.back()->AddComponent<Probe>(&log);
  }
  // Added after the first child's Probe, so that child's own disable is noted before the parent is
  // reopened.
  auto& reopener = kids[0]->AddComponent<Reopener>();
  log.clear();
  wave.SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "b:disable", "c:disable"}));
  for (auto* k : kids) EXPECT_FALSE(k->activeInHierarchy()) << k->name;
  log.clear();
  wave.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enable", "b:enable", "c:enable"}));

  // The first child's handler switches the parent back on while it is being hidden.
  reopener.armed = true;
  wave.SetActive(false);
  EXPECT_TRUE(wave.activeInHierarchy());
  for (auto* k : kids) EXPECT_TRUE(k->activeInHierarchy()) << k->name;
  log.clear();
  world.Step(kDt);
  // No frame has run before, so each Start is still due after all the switching, and each comes
  // exactly once.
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "c:start", "a:update", "b:update",
                                           "c:update"}));
}

TEST(Objects, SendMessageAsksEveryComponentUntilTheObjectIsGone) {
  struct Listener : Component {
    std::string name, handles;
    std::vector<std::string>* asked;
    Listener(std::string n, std::string h, std::vector<std::string>* a)
        : name(std::move(n)), handles(std::move(h)), asked(a) {}
    // The answer is true if any component handled the message, and a handler that returns true
    // does not stop the others from being asked.
    bool OnMessage(std::string_view m) override {
      asked->push_back(name);
      if (m == "Die") world().Destroy(gameObject());
      // Still reads its own member after destroying its object, which works because the memory is
      // only released in a later frame.
      return m == handles || m == "Die";
    }
  };
  // The cases share one object and depend on their order: after "Die" it stays destroyed, so the
  // last message reaches nobody.
  struct Case {
    const char* message;
    bool handled;
    std::vector<std::string> asked;
  } cases[] = {
      {"AttackDone", true, {"a", "b", "c"}},  // handled by the first and the last
      {"Skill1", true, {"a", "b", "c"}},      // by the middle one only
      {"Nobody", false, {"a", "b", "c"}},
      {"Die", true, {"a"}},       // the first handler destroys the object: nobody else is asked
      {"AttackDone", false, {}},  // gone
  };
  World world;
  GameObject& boss = world.CreateEmpty("Boss");
  std::vector<std::string> asked;
  boss.AddComponent<Listener>("a", "AttackDone", &asked);
  boss.AddComponent<Listener>("b", "Skill1", &asked);
  boss.AddComponent<Listener>("c", "AttackDone", &asked);
  for (auto& c : cases) {
    asked.clear();
    EXPECT_EQ(boss.SendMessage(c.message), c.handled) << c.message;
    EXPECT_EQ(asked, c.asked) << c.message;
  }
}

TEST(Objects, DestroyedObjectsReadInactiveAndFindLooksPastThem) {
  World world;
  GameObject& first = world.CreateEmpty("Pool");
  GameObject& child = world.CreateEmpty("Item", &first.transform());
  GameObject& second = world.CreateEmpty("Pool");
  GameObject& spare = world.CreateEmpty("Spare", &second.transform());
  GameObject& other = world.CreateEmpty("Other");
  EXPECT_EQ(world.Find("Pool"), &first);
  EXPECT_EQ(world.Find("Other"), &other);
  EXPECT_EQ(world.Find("Pool/Spare"), &spare) << "the first root of that name lacks it";
  EXPECT_EQ(world.Find("Nothing"), nullptr);
  // No Step follows, so the destroyed objects are still in memory and their references can be read
  // below.
  world.Destroy(first);
  EXPECT_TRUE(child.destroyed());
  EXPECT_FALSE(first.activeInHierarchy());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(world.Find("Pool"), &second);
  // The root still alive under that name has only Spare, so the destroyed branch must not answer.
  EXPECT_EQ(world.Find("Pool/Item"), nullptr);
}
}  // namespace

namespace {
using namespace engine;

TEST(Scenes, AfterATeardownThatKeepsMakingObjectsTheNewSceneStillWakes) {
  struct Endless : Component {
    // Each object destroyed leaves a new one that does the same, so the teardown can only end by a
    // limit of its own. Whatever cuts it short must not keep the next scene's objects from waking.
    void OnDestroy() override { world().CreateEmpty("Smoke").AddComponent<Endless>(); }
  };
  World world;
  std::vector<std::string> log;
  world.RegisterScene(0, [&](World& w) {
    GameObject& enemy = w.CreateEmpty("Enemy");
    enemy.AddComponent<Probe>(&log);
    enemy.AddComponent<Endless>();
  });
  world.LoadScene(0);
  EXPECT_EQ(world.sceneLoadCount(), 1);
  // Two rounds, so that something left behind by the first teardown would show in the second. The
  // count is 1 after loading, then 2 and 3.
  for (int reload = 0; reload < 2; ++reload) {
    log.clear();
    world.ReloadActiveSceneAsync();
    world.Step(kDt);
    EXPECT_EQ(world.sceneLoadCount(), reload + 2);
    // One Step does it all: the old scene goes, the new one wakes, and it gets its Start and
    // Update in the same frame. The Smoke objects carry no Probe and leave no trace here.
    EXPECT_EQ(log, (std::vector<std::string>{"Enemy:disable", "Enemy:destroy", "Enemy:awake",
                                             "Enemy:enable", "Enemy:start", "Enemy:update"}))
        << "reload " << reload;
    GameObject* made = world.Find("Enemy");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeInHierarchy());
  }
}

TEST(Worlds, ARemovedSystemStopsAndTheOthersRunOn) {
  World world;
  std::vector<std::string> ran;
  int nav = world.AddSystem(Phase::Navigation, [&](World&) { ran.push_back("nav"); });
  int anim = world.AddSystem(Phase::Animation, [&](World&) { ran.push_back("anim"); });
  // Added out of phase order on purpose: the run order has to come from the phase and not from the
  // order of adding.
  world.AddSystem(Phase::Network, [&](World&) { ran.push_back("network"); });
  world.AddSystem(Phase::Tweens, [&](World&) { ran.push_back("tweens"); });
  world.AddSystem(Phase::Physics, [&](World&) { ran.push_back("physics"); });
  EXPECT_NE(nav, anim);
  world.Step(kDt);
  EXPECT_EQ(ran, (std::vector<std::string>{"physics", "nav", "anim", "tweens", "network"}));
  ran.clear();
  // The id returned by AddSystem is the only way the test names a system, so it must differ for
  // each one.
  world.RemoveSystem(nav);
  world.Step(kDt);
  EXPECT_EQ(ran, (std::vector<std::string>{"physics", "anim", "tweens", "network"}));
}
}  // namespace

namespace {
using namespace engine;

TEST(AppEvents, EveryActiveComponentHearsThemAndTheStoreIsSavedOnPauseAndQuit) {
  struct Listener : Component {
    std::vector<std::string> got;
    void OnApplicationPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { got.push_back("quit"); }
  };
  // Declared before the world, so the store outlives the world that saves into it.
  MemorySettingsStore store;
  Services services;
  services.store = &store;
  World world(services);
  auto& first = world.CreateEmpty("First").AddComponent<Listener>();
  auto& second = world.CreateEmpty("Second").AddComponent<Listener>();
  // `heard` and `saves` add up over the cases, because neither the listeners nor the store are
  // reset. Pausing and quitting each add one save; resuming adds none, even though a change is
  // waiting.
  struct Case {
    std::function<void()> send;
    std::vector<std::string> heard;
    int saves;
  } cases[] = {
      {[&] { world.SendAppPause(true); }, {"pause"}, 1},
      {[&] { world.SendAppPause(false); }, {"pause", "resume"}, 1},
      {[&] { world.SendAppQuit(); }, {"pause", "resume", "quit"}, 2},
  };
  int spins = 0;
  for (auto& c : cases) {
    store.SetInt("timeSpin", ++spins);  // an unsaved change for the next save to write
    c.send();
    world.Step(kDt);
    EXPECT_EQ(first.got, c.heard);
    EXPECT_EQ(second.got, c.heard);
    EXPECT_EQ(store.saveCount(), c.saves) << c.heard.back();
  }
}
}  // namespace
