#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {
using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

std::vector<std::string> Names(const std::vector<GameObject*>& found) {
  std::vector<std::string> out;
  for (const GameObject* go : found) out.push_back(go->name);
  return out;
}

GameObject& Tagged(World& w, const char* name) {
  GameObject& go = w.CreateEmpty(name);
  go.tag = "Shot";
  return go;
}

// One run of a small fight's object history: shots fired and spent while other objects come
// and go. `extra` objects are made and freed first, as a build with tools of its own would:
// they change which slots are free, never the order things were made in.
std::vector<std::string> ShotsInFlight(int extra) {
  World w;
  std::vector<GameObject*> scratch;
  for (int i = 0; i < extra; ++i) scratch.push_back(&w.CreateEmpty("tool" + std::to_string(i)));
  for (GameObject* go : scratch) w.Destroy(*go);
  w.Step(kDt);
  GameObject& first = Tagged(w, "first");
  GameObject& spark = w.CreateEmpty("spark");
  Tagged(w, "second");
  w.Destroy(spark);
  w.Destroy(first);
  w.Step(kDt);
  Tagged(w, "third");  // lands in a freed slot, below the second's
  Tagged(w, "fourth");
  w.CreateEmpty("untagged");
  return Names(w.FindWithTag("Shot"));
}

}  // namespace

// A caller that takes the first match (the nearest threat, the boss to show) must get the same
// one whatever slots happened to be free: the lookup keeps the order the objects were made in.
TEST(TagLookup, FindsTaggedObjectsInCreationOrderWhateverSlotsWereFreed) {
  const std::vector<std::string> made{"second", "third", "fourth"};
  for (int extra : {0, 1, 2, 5}) EXPECT_EQ(ShotsInFlight(extra), made) << extra << " extra objects";
}

TEST(TagLookup, LeavesOutInactiveAndDestroyedObjects) {
  World w;
  GameObject& hidden = Tagged(w, "hidden");
  GameObject& gone = Tagged(w, "gone");
  Tagged(w, "live");
  hidden.SetActive(false);
  w.Destroy(gone);
  EXPECT_EQ(Names(w.FindWithTag("Shot")), std::vector<std::string>{"live"});
  hidden.SetActive(true);
  EXPECT_EQ(Names(w.FindWithTag("Shot")), (std::vector<std::string>{"hidden", "live"}));
}
