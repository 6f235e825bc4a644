// The update phase skips components without an Update of their own; the rest keep their
// creation order through destroys, late additions and pooled reuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {
using namespace engine;

constexpr float kDt = 1.0f / 64.0f;

struct Ticker : Component {
  std::vector<std::string>* log;
  explicit Ticker(std::vector<std::string>* l) : log(l) {}
  void Update() override { log->push_back(gameObject().name); }
};

struct Quiet : Component {
  int* starts;
  explicit Quiet(int* s) : starts(s) {}
  void Start() override { ++*starts; }
};

// Updates only while armed: its first frames look like those of a component without one.
struct Sleeper : Component {
  std::vector<std::string>* log;
  bool armed = false;
  explicit Sleeper(std::vector<std::string>* l) : log(l) {}
  void Update() override {
    if (armed) log->push_back(gameObject().name);
  }
};

using Names = std::vector<std::string>;

TEST(UpdateList, ComponentsWithoutUpdateAreSkippedAndTheRestKeepTheirOrder) {
  World world;
  Names log;
  int starts = 0;
  std::vector<GameObject*> objects;
  for (const char* name : {"a", "b", "c", "d"}) {
    GameObject& go = world.CreateEmpty(name);
    go.AddComponent<Quiet>(&starts);
    go.AddComponent<Ticker>(&log);
    go.AddComponent<Quiet>(&starts);
    objects.push_back(&go);
  }
  Sleeper& sleeper = world.CreateEmpty("s").AddComponent<Sleeper>(&log);
  auto frame = [&] {
    log.clear();
    world.Step(kDt);
    return log;
  };
  frame();
  EXPECT_EQ(starts, 8);
  EXPECT_EQ(frame(), (Names{"a", "b", "c", "d"}));
  EXPECT_EQ(frame(), (Names{"a", "b", "c", "d"}));

  world.Destroy(*objects[1]);
  objects[2]->SetActive(false);
  EXPECT_EQ(frame(), (Names{"a", "d"}));
  // Added later to an early object: it updates after everything made before it.
  objects[0]->AddComponent<Ticker>(&log);
  sleeper.armed = true;
  frame();  // the new one was made this frame
  EXPECT_EQ(frame(), (Names{"a", "d", "s", "a"}));
  objects[2]->SetActive(true);
  EXPECT_EQ(frame(), (Names{"a", "c", "d", "s", "a"}));
  EXPECT_EQ(starts, 8);
}

TEST(UpdateList, UpdatesFollowEnableAndStartWhateverTurnsThemOnOrOff) {
  World world;
  Names log;
  GameObject& pool = world.CreateEmpty("pool");
  Ticker& first = world.CreateEmpty("first", &pool.transform()).AddComponent<Ticker>(&log);
  Ticker& off = world.CreateEmpty("off").AddComponent<Ticker>(&log);
  off.set_enabled(false);  // made switched off: it starts only once switched on
  auto frame = [&] {
    log.clear();
    world.Step(kDt);
    return log;
  };
  frame();
  EXPECT_EQ(frame(), Names{"first"});
  off.set_enabled(true);
  EXPECT_EQ(frame(), (Names{"first", "off"}));  // started and updated in the same frame
  first.set_enabled(false);
  EXPECT_EQ(frame(), Names{"off"});
  first.set_enabled(true);
  pool.SetActive(false);  // an ancestor takes it out
  EXPECT_EQ(frame(), Names{"off"});
  pool.SetActive(true);  // pooled reuse: no second Start, updates again
  EXPECT_EQ(frame(), (Names{"first", "off"}));
  world.Destroy(off.gameObject());
  EXPECT_EQ(frame(), Names{"first"});
  EXPECT_EQ(frame(), Names{"first"});
}

}  // namespace
